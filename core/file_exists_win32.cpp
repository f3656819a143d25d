/*
 * Opens the file for reading and closes it at once, reading nothing.
 */
#include "core/file_exists.h"

#include "core/named_file.h"

bool FileExists(const char* path) {
    std::FILE* file = OpenNamedFile(path, "rb");
    if (!file) return false;
    std::fclose(file);
    return true;
}
