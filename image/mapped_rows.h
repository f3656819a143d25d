#pragma once
// Rows of a file mapped in place of a buffer they would be copied into. The pages come from
// the system's cache of the file, so none of them is fresh memory to be cleared and filled:
// for a picture of 8192 x 8192 that is 192 MiB a run need not ask the system for.
//
// A file cut while it is mapped would stop the process at the first access past its new end.
// A guard catches that fault on a mapped page, maps zeros from that page on and notes the
// cut. Where the system keeps a cut page mapped, it reads as zeros without a fault; the file's
// size tells then. Either way the reader finds out afterwards (RowsCut). Linux only;
// elsewhere nothing is mapped.
#include <cstddef>
#include <cstdint>

#include "image/picture.h"

// bytes of the file open as descriptor from offset on, mapped writable for this process
// only; null (and mapping untouched) where that cannot be done.
uint8_t* MapRows(int descriptor, uint64_t offset, size_t bytes, PixelMapping& mapping);
void UnmapRows(PixelMapping& mapping);
// Whether the file was cut under the mapping, so part of it may have read as zeros.
bool RowsCut(const PixelMapping& mapping);
