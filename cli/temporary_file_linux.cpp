#include "cli/temporary_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

// The whole file for writing, as an open file's own lock: it ends when the last descriptor of
// that open goes, so a killed run's temporary is free to take. Record locks rather than flock:
// they are what Wine's LockFileEx sets (a read lock where its handle only reads, which a write
// lock meets too), and what NFS carries to other machines.
bool LockAtOnce(int descriptor) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return fcntl(descriptor, F_OFD_SETLK, &lock) == 0;
}

bool HeldByOther() { return errno == EAGAIN || errno == EACCES; }

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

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

std::string ProcPath(int descriptor) { return "/proc/self/fd/" + std::to_string(descriptor); }

// Root may give a file its owner and group, others only a group they belong to; false when
// neither is allowed.
bool GiveOwner(int descriptor, long owner, long group) {
    return fchown(descriptor, uid_t(owner), gid_t(group)) == 0 || fchown(descriptor, uid_t(-1), gid_t(group)) == 0;
}

// The replaced file's owner where this process may give it, then its permissions, so that a
// private picture stays private.
void MakeLike(int descriptor, const OutputKind& kind) {
    struct stat made {};
    if (kind.owner >= 0 && fstat(descriptor, &made) == 0 &&
        (long(made.st_uid) != kind.owner || long(made.st_gid) != kind.group))
        GiveOwner(descriptor, kind.owner, kind.group);
    if (kind.mode >= 0) fchmod(descriptor, mode_t(kind.mode));
}

} // namespace

OutputKind ClassifyOutput(const std::string& output) {
    OutputKind kind;
    kind.finalPath = output;
    struct stat target;
    if (stat(output.c_str(), &target) != 0) return kind;
    kind.exists = true;
    kind.inPlace = !S_ISREG(target.st_mode);
    kind.writable = faccessat(AT_FDCWD, output.c_str(), W_OK, AT_EACCESS) == 0;
    kind.finalPath = FinalPath(output);
    kind.mode = int(target.st_mode & 0777);
    kind.owner = long(target.st_uid);
    kind.group = long(target.st_gid);
    return kind;
}

HeldFile CreateUnnamed(const std::string& folder, const OutputKind& kind) {
    const int descriptor = open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (descriptor < 0) return noFile;
    // Without /proc nothing can give it a name.
    if (access(ProcPath(descriptor).c_str(), F_OK) != 0) {
        close(descriptor);
        return noFile;
    }
    LockAtOnce(descriptor);
    MakeLike(descriptor, kind);
    return descriptor;
}

Created CreateNamed(const std::string& path, const OutputKind& kind, HeldFile& file) {
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) return errno == EEXIST ? Created::nameTaken : Created::failed;
    // A cleanup that found the file before the lock removes it: that name is lost, take another.
    struct stat held {}, named {};
    const bool locked = LockAtOnce(descriptor) || !HeldByOther();
    if (!locked || fstat(descriptor, &held) != 0 || lstat(path.c_str(), &named) != 0 || !SameFile(held, named)) {
        close(descriptor);
        return Created::nameTaken;
    }
    MakeLike(descriptor, kind);
    file = descriptor;
    return Created::yes;
}

Created NameHeldFile(HeldFile file, const std::string& path) {
    if (linkat(AT_FDCWD, ProcPath(int(file)).c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return Created::yes;
    return errno == EEXIST ? Created::nameTaken : Created::failed;
}

std::string HeldPath(HeldFile file, const std::string& name) {
    const std::string held = ProcPath(int(file));
    return access(held.c_str(), F_OK) == 0 ? held : name;
}

void ReserveSpace(HeldFile file, uint64_t bytes) {
    // Beyond the end, so the writer finds the file empty; a failure shows in the writes.
    fallocate(int(file), FALLOC_FL_KEEP_SIZE, 0, off_t(bytes));
}

void CloseHeld(HeldFile& file) {
    if (file != noFile) close(int(file));
    file = noFile;
}

bool MoveOnto(const std::string& temporary, const std::string& output) {
    return std::rename(temporary.c_str(), FinalPath(output).c_str()) == 0;
}

void RemoveIfUnheld(const std::string& folder, const std::string& name) {
    const std::string path = folder + name;
    struct stat named {}, held {};
    // Only plain files are opened: opening a device can act on it.
    if (lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) return;
    // Opened for writing, as the lock needs, but nothing written; one this user may not write stays.
    const int descriptor = open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) return;
    if (fstat(descriptor, &held) == 0 && SameFile(held, named) && LockAtOnce(descriptor))
        unlink(path.c_str());
    close(descriptor);
}

std::vector<std::string> NamesStartingWith(const std::string& folder, const char* prefix) {
    std::vector<std::string> names;
    DIR* directory = opendir(folder.empty() ? "." : folder.c_str());
    if (!directory) return names;
    const std::string start = prefix;
    while (const dirent* entry = readdir(directory))
        if (std::string_view(entry->d_name).starts_with(start)) names.push_back(entry->d_name);
    closedir(directory);
    return names;
}

unsigned long OwnProcessId() { return static_cast<unsigned long>(getpid()); }
