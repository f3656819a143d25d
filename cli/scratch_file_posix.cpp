#include "cli/scratch_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

#include "cli/scratch_file_calls.h"

std::string ScratchFolder() {
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder && *folder ? folder : "/tmp") + "/";
}

bool CreateNewFile(const std::string& path) {
    // O_EXCL: never a file or a link that someone else put there.
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor < 0) return false;
    close(descriptor);
    return true;
}

void UseBinaryStandardStreams() {}
