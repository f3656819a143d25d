#pragma once
// Opening and decoding a picture through the seam, as the loading code does.
#include <cstdint>
#include <string>
#include <vector>

#include "image/bmp_reader.h"
#include "core/input_file.h"
#include "image/picture_file.h"
#include "support/test_support.h"

// A file opened as the loading code opens it, kept open beside what reads it.
struct OpenedPictureFile {
    InputFile file;
    OpenedPicture picture;
};
Result OpenPictureFile(const std::string& path, OpenedPictureFile& opened);

struct OpenedBmpFile {
    InputFile file;
    BmpFile bmp;
};
Result OpenBmpPath(const std::string& path, OpenedBmpFile& opened, ProgressReporter& reporter);

struct DecodedPicture {
    Result result;
    PictureInfo info;
    int32_t n = 0;
    std::vector<uint8_t> pixels; // N rows of 3N bytes, bottom row first
    std::vector<uint16_t> deep;  // the same as 16-bit samples

    // The colour of upright pixel (x, y from the top) as placed in the work area.
    Bgr At(int32_t x, int32_t y) const;
    // Its B, G, R samples as kept for 16-bit output.
    std::vector<uint16_t> DeepAt(int32_t x, int32_t y) const;
};

DecodedPicture DecodeFile(const std::string& path, int32_t n);
