/*
 * Passes the bytes through, since POSIX paths are narrow already.
 */
#include "cli/file_system_path.h"

std::filesystem::path FileSystemPath(const std::string& utf8) { return utf8; }
