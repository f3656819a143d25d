#pragma once
// How wide the terminal on standard error is, so a redrawn line never wraps.

// Its columns, or 80 when it does not say.
int TerminalColumns();
