/*
 * Converts through WidePath, so the path is built from wide characters.
 */
#include "cli/file_system_path.h"

#include "core/wide_path_win32.h"

std::filesystem::path FileSystemPath(const std::string& utf8) { return WidePath(utf8); }
