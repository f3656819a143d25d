/*
 * Takes the width from the terminal driver's window size for standard error.
 */
#include "cli/console_columns.h"

#include <sys/ioctl.h>
#include <unistd.h>

int ConsoleColumns() {
    winsize size{};
    return ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
}
