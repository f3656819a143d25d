#include "cli/atomic_output.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "cli/atomic_output_leftovers.h"
#include "cli/atomic_output_registry.h"

#ifdef _WIN32
#include <windows.h>

#include "image/cp932_path.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

std::atomic<unsigned> temporaryCount{0};

enum class Created { yes, nameTaken, failed };

struct OutputKind {
    bool exists = false;
    bool inPlace = false; // a FIFO or a device
    bool writable = true;
    std::string finalPath; // where a symbolic link leads
    int mode = -1; // the permissions of the file replaced; -1 for a new one
};

// The folder part of path, with its separator; empty for a name in the current folder.
std::string FolderOf(const std::string& path) {
    size_t length = 0;
#ifdef _WIN32
    // CP932: the scan skips trail bytes that equal a backslash; '/' and ':' are never one.
    const size_t backslash = LastBackslash(path);
    if (backslash > 0 || (!path.empty() && path[0] == '\\')) length = backslash + 1;
    const size_t other = path.find_last_of("/:");
    if (other != std::string::npos && other + 1 > length) length = other + 1;
#else
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos) length = slash + 1;
#endif
    return path.substr(0, length);
}

#ifdef _WIN32

// Links are not followed here: MoveFileEx replaces a link itself.
OutputKind Classify(const std::string& output) {
    OutputKind kind;
    kind.finalPath = output;
    const HANDLE file = CreateFileA(output.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return kind;
    kind.exists = true;
    kind.inPlace = GetFileType(file) != FILE_TYPE_DISK; // NUL, CON, a pipe
    CloseHandle(file);
    const DWORD attributes = GetFileAttributesA(output.c_str());
    kind.writable = kind.inPlace || attributes == INVALID_FILE_ATTRIBUTES ||
                    !(attributes & FILE_ATTRIBUTE_READONLY);
    return kind;
}

Created CreateEmpty(const std::string& path, int, int&) {
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return Created::yes;
    }
    return GetLastError() == ERROR_FILE_EXISTS ? Created::nameTaken : Created::failed;
}

// Windows' writers open the name itself.
std::string HeldPath(int, const std::string& name) { return name; }

bool MoveOnto(const std::string& temporary, const std::string& output) {
    // rename() on Windows refuses to replace an existing file.
    return MoveFileExA(temporary.c_str(), output.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

#else

// Where a symbolic link finally leads; path itself when it is none.
std::string FinalPath(const std::string& path) {
    struct stat link;
    if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
    char* resolved = realpath(path.c_str(), nullptr);
    if (!resolved) return path;
    std::string target = resolved;
    std::free(resolved);
    return target;
}

OutputKind Classify(const std::string& output) {
    OutputKind kind;
    kind.finalPath = output;
    struct stat target;
    if (stat(output.c_str(), &target) != 0) return kind;
    kind.exists = true;
    kind.inPlace = !S_ISREG(target.st_mode);
    kind.writable = faccessat(AT_FDCWD, output.c_str(), W_OK, AT_EACCESS) == 0;
    kind.finalPath = FinalPath(output);
    kind.mode = int(target.st_mode & 0777);
    return kind;
}

// With the mode of the file it replaces, so a private picture stays private; left open.
Created CreateEmpty(const std::string& path, int mode, int& descriptor) {
    descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) return errno == EEXIST ? Created::nameTaken : Created::failed;
    if (mode >= 0) fchmod(descriptor, mode_t(mode));
    return Created::yes;
}

// The open file itself, where the system shows its descriptors.
std::string HeldPath(int descriptor, const std::string& name) {
    const std::string held = "/proc/self/fd/" + std::to_string(descriptor);
    return access(held.c_str(), F_OK) == 0 ? held : name;
}

bool MoveOnto(const std::string& temporary, const std::string& output) {
    return std::rename(temporary.c_str(), FinalPath(output).c_str()) == 0;
}

#endif

} // namespace

TemporaryOutput::TemporaryOutput(const std::string& output) : output(output) {
    const OutputKind kind = Classify(output);
    if (kind.exists && !kind.writable) return;
    inPlace = kind.inPlace;
    replaces = kind.exists;
    if (inPlace) {
        name = writePath = output;
        return;
    }
    const std::string folder = FolderOf(kind.finalPath);
    RemoveLeftoverTemporaries(folder);
    for (;;) {
        const std::string candidate = TemporaryName(folder, temporaryCount++);
        Created created;
        {
            // Registered before it exists, so no moment passes with a file a signal would leave.
            const TemporaryCreation creation;
            RegisterTemporary(candidate);
            created = CreateEmpty(candidate, kind.mode, descriptor);
        }
        if (created == Created::nameTaken) {
            UnregisterTemporary(candidate);
            continue;
        }
        name = writePath = candidate;
        // A folder that takes no new file: the write reports it under the output's name.
        if (created == Created::failed) UnregisterTemporary(candidate);
        else writePath = HeldPath(descriptor, candidate);
        return;
    }
}

TemporaryOutput::~TemporaryOutput() {
    if (!settled && Usable()) Remove();
}

void TemporaryOutput::Close() {
#ifndef _WIN32
    if (descriptor >= 0) close(descriptor);
#endif
    descriptor = -1;
}

void TemporaryOutput::ReserveForNewOutput(uint64_t bytes) {
#ifdef __linux__
    // Beyond the end, so the writer finds the file empty; a failure shows in the writes.
    if (!replaces && descriptor >= 0 && bytes > 0) fallocate(descriptor, FALLOC_FL_KEEP_SIZE, 0, off_t(bytes));
#else
    (void)bytes;
#endif
}

bool TemporaryOutput::ReplaceOutput() {
    Close();
    if (!inPlace) {
        if (!MoveOnto(name, output)) return false;
        UnregisterTemporary(name);
    }
    settled = true;
    return true;
}

void TemporaryOutput::Remove() {
    Close();
    settled = true;
    if (inPlace) return;
    std::remove(name.c_str());
    UnregisterTemporary(name);
}
