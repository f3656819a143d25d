#pragma once
// The program's own PNG writer: 8- or 16-bit RGB through zlib with fixed settings, the same bytes on
// every platform.
#include "core/results.h"
#include "image/picture_file.h"
#include "image/save_region.h"

// Writes the rows upright to path with the output's resolution (no pHYs chunk where none is
// known), its colour profile, its EXIF (upright, at the output's size) and its XMP packet.
// Failures: WriteError::folderMissing, writeProtected, writeFailed; MemoryError::exhausted.
Result WritePng(const char* path, const SaveRegion& rows, const PictureOutput& output);
