/*
 * Identifies a file by device and inode number; stat follows symbolic links, so a link equals its
 * target.
 */
#include "cli/file_identity.h"

#include <sys/stat.h>

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0) return std::nullopt;
    return FileIdentity{uint64_t(status.st_dev), uint64_t(status.st_ino)};
}
