#include "image/buffer_pages.h"

// Windows has no call that maps or gives back a part of an allocation the C runtime made.
void MapPagesForWriting(void*, size_t) {}
void GivePagesBackInParallel(void*, size_t) {}
void GiveAllocationBackInParallel(void*) {}
