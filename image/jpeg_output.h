#pragma once
// A JPEG an encoder made in memory, written with the program's own header, so the resolution
// fields, metadata and profile segments are the same whichever platform encoded it.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "image/picture_file.h"

// The stream to file with output's resolution, metadata and profile (its EXIF made true of an upright
// picture of width x height); a stream that is no JPEG goes out as it is. False where a write
// fails.
bool WriteJpegStream(std::FILE* file, const uint8_t* stream, size_t size, const PictureOutput& output,
                     uint32_t width, uint32_t height);
