#pragma once
// The columns of the terminal on standard error as the system reports them; 0 when it does not.

int ConsoleColumns();
