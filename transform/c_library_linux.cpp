/*
 * Settled at compile time by __GLIBC__, which glibc's own headers define.
 */
#include "transform/c_library.h"

#include <cstddef>

bool CLibraryIsGnu() {
#ifdef __GLIBC__
    return true;
#else
    return false;
#endif
}
