#pragma once
// The program's own TIFF writer: uncompressed 8- or 16-bit RGB in one strip, the same bytes on every
// platform.
#include "core/results.h"
#include "image/picture_file.h"
#include "image/save_region.h"

// Writes the rows upright to path with the output's resolution (72 dpi where none is known:
// the format's readers expect one), its colour profile, its EXIF fields (ExifFields), its XMP
// packet and its IPTC records.
// Failures: WriteError::folderMissing, writeProtected, writeFailed.
Result WriteTiff(const char* path, const SaveRegion& rows, const PictureOutput& output);
