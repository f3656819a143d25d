/*
 * Writes UTF-16 to a console and the unchanged bytes to anything else, told apart by whether
 * GetConsoleMode succeeds.
 */
#include "cli/console_text.h"

#include <io.h>
#include <windows.h>

#include "core/wide_path_win32.h"

void WriteText(std::FILE* stream, std::string_view utf8) {
    // WriteConsoleW bypasses the stream's buffer, so text already buffered must go out first to
    // keep the order.
    std::fflush(stream);
    const HANDLE handle = HANDLE(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
        const std::wstring wide = WideText(utf8);
        DWORD written = 0;
        WriteConsoleW(handle, wide.data(), DWORD(wide.size()), &written, nullptr);
        return;
    }
    std::fwrite(utf8.data(), 1, utf8.size(), stream);
    std::fflush(stream);
}
