/*
 * Removes a file by its wide path and waits with one Win32 call each.
 */
#include "cli/signal_safe_calls.h"

#include <windows.h>

#include "core/wide_path_win32.h"

void RemoveFileNamed(const char* path) { DeleteFileW(WidePath(path).c_str()); }

void PauseMilliseconds(long milliseconds) { Sleep(DWORD(milliseconds)); }
