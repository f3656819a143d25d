#include "cli/temporary_file.h"

#include <windows.h>

#include "core/wide_path_win32.h"

namespace {

HANDLE HandleOf(HeldFile file) { return reinterpret_cast<HANDLE>(file); }

// A byte far past any picture's end: a lock there stops no writer, whose writes another
// handle's locks would refuse, yet it is the one every run tries.
bool LockAtOnce(HANDLE file) {
    OVERLAPPED at {};
    at.Offset = 0xFFFFFFFEu;
    at.OffsetHigh = 0x7FFFFFFFu;
    return LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at) != 0;
}

bool DeletePending(HANDLE file) {
    FILE_STANDARD_INFO standard {};
    return GetFileInformationByHandleEx(file, FileStandardInfo, &standard, sizeof standard) && standard.DeletePending;
}

} // namespace

// Links are not followed here: MoveFileEx replaces a link itself.
OutputKind ClassifyOutput(const std::string& output) {
    OutputKind kind;
    kind.finalPath = output;
    const HANDLE file = CreateFileW(WidePath(output).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return kind;
    kind.exists = true;
    kind.inPlace = GetFileType(file) != FILE_TYPE_DISK; // NUL, CON, a pipe
    CloseHandle(file);
    const DWORD attributes = GetFileAttributesW(WidePath(output).c_str());
    kind.writable = kind.inPlace || attributes == INVALID_FILE_ATTRIBUTES ||
                    !(attributes & FILE_ATTRIBUTE_READONLY);
    return kind;
}

HeldFile CreateUnnamed(const std::string&, const OutputKind&) { return noFile; }

// Held for reading only, so that the writers' own opens of the name share it.
Created CreateNamed(const std::string& path, const OutputKind&, HeldFile& held) {
    const HANDLE file = CreateFileW(WidePath(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_EXISTS ? Created::nameTaken : Created::failed;
    // A cleanup that found the file before the lock removes it: that name is lost, take another.
    if (!LockAtOnce(file) || DeletePending(file)) {
        CloseHandle(file);
        return Created::nameTaken;
    }
    held = reinterpret_cast<HeldFile>(file);
    return Created::yes;
}

Created NameHeldFile(HeldFile, const std::string&) { return Created::failed; }

// Windows' writers open the name itself.
std::string HeldPath(HeldFile, const std::string& name) { return name; }

void ReserveSpace(HeldFile, uint64_t) {}

void CloseHeld(HeldFile& file) {
    if (file != noFile) CloseHandle(HandleOf(file));
    file = noFile;
}

bool MoveOnto(const std::string& temporary, const std::string& output) {
    // rename() on Windows refuses to replace an existing file.
    return MoveFileExW(WidePath(temporary).c_str(), WidePath(output).c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

void RemoveIfUnheld(const std::string& folder, const std::string& name) {
    const HANDLE file = CreateFileW(WidePath(folder + name).c_str(), GENERIC_READ | DELETE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    BY_HANDLE_FILE_INFORMATION information {};
    // Deleted through the handle locked, so the file removed is the one found free.
    FILE_DISPOSITION_INFO dispose {TRUE};
    if (GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &information) &&
        !(information.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) &&
        LockAtOnce(file))
        SetFileInformationByHandle(file, FileDispositionInfo, &dispose, sizeof dispose);
    CloseHandle(file);
}

std::vector<std::string> NamesStartingWith(const std::string& folder, const char* prefix) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(WidePath(folder + prefix + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do names.push_back(Utf8FromWide(found.cFileName));
    while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

unsigned long OwnProcessId() { return GetCurrentProcessId(); }
