#pragma once
// A file's size as the file system tells it now, by name.
#include <cstdint>

// -1 when path names nothing that can be asked.
int64_t FileSizeNow(const char* path);
