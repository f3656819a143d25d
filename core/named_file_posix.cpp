/*
 * Names go to the C library byte for byte, with no conversion.
 */
#include "core/named_file.h"

std::FILE* OpenNamedFile(const char* path, const char* mode) { return std::fopen(path, mode); }
int RemoveNamedFile(const char* path) { return std::remove(path); }
