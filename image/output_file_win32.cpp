/*
 * Opens output files on Windows through OpenNamedFile, in binary mode.
 */
#include "image/output_file.h"

#include "core/named_file.h"

std::FILE* OpenForWriting(const char* path) { return OpenNamedFile(path, "wb"); }
