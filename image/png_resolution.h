#pragma once
// Whether a PNG declares its resolution: libvips reads 72 dpi and WIC 96 dpi into one that
// does not, so the programs ask the file itself.
#include <cstdio>

// True where the chunks before the image data hold a pHYs chunk in metres; false for a PNG
// without one (or with a unit-less one) and for a file that is not a PNG. file: the program's
// opening of the picture, read from its start and left there.
bool PngDeclaresResolution(std::FILE* file);
