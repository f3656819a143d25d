#pragma once
// Finding the executable's directory in the process command line.
#include <cstddef>
#include <optional>
#include <string>

#include "window/window_texts.h"

struct ProgramDirectoryResult {
    // The directory with its trailing backslash; empty on failure.
    std::string directory;
    // The text of the message box on failure, none on success.
    std::optional<WindowText> failure;
};

// The program path is the first word of the command line (quoted or not, after leading
// blanks); the directory is that path (UTF-8) up to its last backslash. capacity is the size
// of the buffer the directory must fit into together with its terminating zero.
ProgramDirectoryResult ParseProgramDirectory(const char* commandLine, size_t capacity);

// Fills buffer from the process command line; 1 on success, 0 after an "Error" box.
int GetProgramDirectory(char* buffer, size_t capacity);
