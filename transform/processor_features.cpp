/*
 * Asks the running processor, through compiler built-ins, about its vector units; builds for
 * anything but x86 answer false to both questions.
 */
#include "transform/processor_features.h"

bool ProcessorHasAvx2() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init(); // may run before the library's own initialisation
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

bool ProcessorSplitsWideVectors() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    return __builtin_cpu_is("amdfam19h");
#else
    return false;
#endif
}
