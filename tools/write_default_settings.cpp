// Writes the settings record of a first start, as the window program would, to the path given.
#include <cstdio>

#include "core/progress_reporter.h"
#include "engine/settings.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PATH\n", argv[0]);
        return 2;
    }
    return WriteSettingsFile(argv[1], DefaultSettings(), SilentReporter()).ok() ? 0 : 1;
}
