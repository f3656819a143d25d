/*
 * Any reported width under 20 columns, zero included, is replaced by 80; 20 itself stands.
 */
#include "cli/terminal_width.h"

#include "cli/console_columns.h"

namespace {
constexpr int fallbackColumns = 80;
constexpr int narrowestColumns = 20;
}

int TerminalColumns() {
    const int columns = ConsoleColumns();
    return columns >= narrowestColumns ? columns : fallbackColumns;
}
