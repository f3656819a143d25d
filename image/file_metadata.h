#pragma once
// A picture's metadata blocks read from its file by the program's own bounded readers, for a
// platform whose decoder gives none of them (WIC).
#include <cstdio>
#include <string>

#include "image/picture_metadata.h"

// As libvips gives them for a JPEG, PNG or TIFF (formatName as FormatBySignature names it);
// none for another format. file is left where it was.
PictureMetadata FileMetadata(std::FILE* file, const std::string& formatName);
