#pragma once
// Whether a file of that name can be opened for reading.
#include <cstdio>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

inline bool FileExists(const char* path) {
#ifdef _WIN32
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    std::fclose(file);
#else
    // Without waiting: an open of a FIFO for reading would wait for a writer.
    const int file = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) return false;
    close(file);
#endif
    return true;
}
