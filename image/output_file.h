#pragma once
// The files the program's own writers make.
#include <cstdio>
#include <functional>

#include "core/results.h"

// path opened to be written from its start; null where it cannot be.
std::FILE* OpenForWriting(const char* path);

// Opens path, lets write fill it and closes it. Failures: WriteError::folderMissing,
// writeProtected (the open) and writeFailed (a write or the close), with the system's error.
Result WriteOutputFile(const char* path, const std::function<bool(std::FILE*)>& write);
