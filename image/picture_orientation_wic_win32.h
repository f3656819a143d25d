#pragma once
// The EXIF orientation of a WIC frame.
#include <wincodec.h>

#include <cstdint>
#include <cstdio>

// 1 to 8; 1 where the frame holds no readable orientation. A TIFF's comes from the program's
// opening of the file: Wine's metadata reader of a damaged TIFF directory allocates what its counts declare
// (4 GB for one entry) and its query then follows a null reader.
int32_t OrientationOf(IWICBitmapDecoder* decoder, IWICBitmapFrameDecode* frame, std::FILE* file);
