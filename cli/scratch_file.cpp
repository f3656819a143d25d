#include "cli/scratch_file.h"

#include <cerrno>

#include "cli/scratch_file_calls.h"
#include "cli/temporary_file.h"

std::string NewScratchFile(TemporaryRegistry& registry) {
    const std::string folder = ScratchFolder();
    if (folder.empty()) return {};
    // This process's names are tried until one is free; whatever is under the others stays.
    const std::string start = folder + "lumivert-" + std::to_string(OwnProcessId()) + "-";
    for (unsigned n = 0; n < 1000; ++n) {
        const std::string name = start + std::to_string(n) + ".tmp";
        const TemporaryRegistry::Creation creation(registry);
        registry.Register(name);
        if (CreateNewFile(name)) return name;
        const int reason = errno;
        registry.Unregister(name);
        errno = reason;
        if (reason != EEXIST) return {};
    }
    return {};
}
