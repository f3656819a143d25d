#include "image/plane_release.h"

// Windows keeps the plane's pages until it is freed: the C runtime's allocation cannot give
// back a part of itself.
PlaneRelease::PlaneRelease(float*, int32_t) {}
void PlaneRelease::RowRendered(int32_t) {}
