/*
 * Computes the width of the console's visible window, whose edges are inclusive: 0 to 79 makes 80.
 */
#include "cli/console_columns.h"

#include <windows.h>

int ConsoleColumns() {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(GetStdHandle(STD_ERROR_HANDLE), &info)) return 0;
    return info.srWindow.Right - info.srWindow.Left + 1;
}
