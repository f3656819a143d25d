#pragma once
// The orientation tag of a TIFF's first directory, read with a bounded number of bytes
// whatever the directory declares.
#include <cstdint>
#include <cstdio>

// 1 to 8; 1 for a TIFF without a valid orientation, a BigTIFF or a file that is not a TIFF.
// file: the program's opening of the picture, left where it was.
int32_t TiffOrientation(std::FILE* file);
