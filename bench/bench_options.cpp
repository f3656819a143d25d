/*
 * Takes named options out of argv in place, shifting the later arguments down and shrinking argc.
 */
#include "bench_options.h"

#include <cstring>

std::string TakeOption(int& argc, char** argv, const char* name) {
    const std::string prefix = std::string("--") + name + "=";
    std::string value;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) != 0) continue;
        value = argv[i] + prefix.size();
        for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
        --argc;
        // The next argument now sits at i.
        --i;
    }
    return value;
}

