/*
 * Asks the terminal on standard error for its width, falling back when the query fails or the
 * answer is too narrow.
 */
#include "cli/terminal_width.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace {
constexpr int fallbackColumns = 80;
constexpr int narrowestColumns = 20;
}

int TerminalColumns() {
    int columns = 0;
#ifdef _WIN32
    CONSOLE_SCREEN_BUFFER_INFO info;
    // Both edges are inclusive: 0 to 79 makes 80 columns.
    if (GetConsoleScreenBufferInfo(GetStdHandle(STD_ERROR_HANDLE), &info))
        columns = info.srWindow.Right - info.srWindow.Left + 1;
#else
    winsize size{};
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0) columns = size.ws_col;
#endif
    return columns >= narrowestColumns ? columns : fallbackColumns;
}
