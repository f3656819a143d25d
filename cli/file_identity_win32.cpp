/*
 * Opens the path just long enough to read the volume serial number and file index that together
 * identify the file.
 */
#include "cli/file_identity.h"

#include <windows.h>

#include "core/wide_path_win32.h"

// Asks for no read or write access and shares everything, so files in use can still be opened; the
// backup flag admits folders too.
std::optional<FileIdentity> IdentityOf(const std::string& path) {
    // stat() gives no file number on Windows.
    const HANDLE file = CreateFileW(WidePath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info;
    const bool known = GetFileInformationByHandle(file, &info) != 0;
    CloseHandle(file);
    if (!known) return std::nullopt;
    return FileIdentity{info.dwVolumeSerialNumber, uint64_t(info.nFileIndexHigh) << 32 | info.nFileIndexLow};
}
