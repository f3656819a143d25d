#pragma once
// A PNG's metadata blocks read from the file itself, for a platform whose decoder does not
// give them (WIC).
#include <cstdio>

#include "image/picture_metadata.h"

// As libvips (through libpng) gives them: the EXIF of the first eXIf chunk that starts with a
// byte order, and the XMP packet of the last text chunk (tEXt, zTXt or iTXt, compressed or
// not) keyed "XML:com.adobe.xmp", up to its first zero byte; only chunks before the image
// data with a right CRC count, none holding more than 8 MB. PNG holds no IPTC block. Empty
// where the file has none or is no PNG; read from its start and left there.
PictureMetadata PngMetadata(std::FILE* file);
