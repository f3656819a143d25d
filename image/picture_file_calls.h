#pragma once
// The picture seam as a table of calls, for a seam built as a module of its own: on Linux
// libvips and its hundred libraries are opened with the first picture that is not the
// program's own BMP, so a run on BMP files never maps them.
#include <cstdint>
#include <string>

#include "image/picture_file.h"

struct PictureFileCalls {
    Result (*open)(const InputFile& file, const std::string& path, OpenedPicture& picture);
    Result (*decodeRegion)(const OpenedPicture& picture, int32_t n, const PlacedPixels& destination);
    Result (*encode)(const std::string& path, const SaveRegion& rows, const PictureOutput& output);
    void (*close)(PlatformPicture* picture);
};

// The module's file name (found through the program's run path) and its one exported name.
inline constexpr char pictureFileModuleName[] = "liblumivert-picture-formats.so";
inline constexpr char pictureFileCallsName[] = "LumivertPictureFileCalls";
using PictureFileCallsEntry = const PictureFileCalls* (*)();
