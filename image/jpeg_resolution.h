#pragma once
// The resolution a JPEG declares, read by the program on every platform: libvips makes up
// 72 dpi and WIC 96 dpi for a file without one, and Wine's WIC reads no EXIF resolution.
#include <cstdio>

// The JFIF segment's densities in dots per inch where its units are inches or centimetres,
// else the EXIF block's (see ExifResolution), else 0 and 0: none. file: the program's opening
// of the picture, left where it was.
void JpegResolution(std::FILE* file, double& dpiX, double& dpiY);
