#include "transform/c_library.h"

// The maths come from Microsoft's runtime or MinGW's.
bool CLibraryIsGnu() { return false; }
