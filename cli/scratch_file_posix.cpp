#include "cli/scratch_file.h"

#include <cstdlib>
#include <unistd.h>

std::string NewScratchFile() {
    const char* folder = std::getenv("TMPDIR");
    std::string name = std::string(folder && *folder ? folder : "/tmp") + "/lumivert-XXXXXX";
    const int descriptor = mkstemp(name.data());
    if (descriptor < 0) return {};
    close(descriptor);
    return name;
}

void UseBinaryStandardStreams() {}
