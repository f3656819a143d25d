#include "cli/signal_safe_calls.h"

#include <windows.h>

void RemoveFileNamed(const char* path) { DeleteFileA(path); }

void PauseMilliseconds(long milliseconds) { Sleep(DWORD(milliseconds)); }
