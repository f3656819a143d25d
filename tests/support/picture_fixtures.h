#pragma once
// Small pictures of every format, made with libvips from samples given top row first.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct FixturePicture {
    int width = 1;
    int height = 1;
    int bands = 3;            // 1 grey, 2 grey + alpha, 3 RGB, 4 RGBA or CMYK
    int bytesPerSample = 1;   // 1, 2 (16-bit) or 4 (float)
    bool cmyk = false;
    std::vector<uint8_t> samples; // native-endian samples, top row first
    int orientation = 0;          // 0: no tag
    std::vector<uint8_t> icc;
    double dpi = 0.0;             // 0: the saver's default
    int pageHeight = 0;           // frames or pages of this height, stacked; 0: one
    // libvips' metadata fields, such as {"exif-ifd0-Make", "Camera"}: the savers write the
    // EXIF ones as tags; "xmp-data" and "iptc-data" are written as they are.
    std::vector<std::pair<std::string, std::string>> metadata;
};

// Saved at path by the saver of its extension, with libvips options such as "Q=100" or
// "palette"; the test fails where libvips refuses.
void SaveFixture(const FixturePicture& picture, const std::string& path,
                 const std::string& options = "");

// 8-bit RGB whose pixel (x, y) from the top is {r, g, b} = colour(x, y).
struct Rgb { uint8_t r, g, b; };
FixturePicture RgbFixture(int width, int height, Rgb (*colour)(int x, int y));
// 16-bit samples, one pixel after another.
FixturePicture Fixture16(int width, int height, int bands, const std::vector<uint16_t>& samples);
// RGB samples of a dark sky with a bright spot at (60..67, 40..47) from the top: most lie
// between two 8-bit steps.
std::vector<uint16_t> DeepSky(int width, int height);

// The picture at from turned upright by libvips' autorot, saved at to without its tag.
void SaveAutorotated(const std::string& from, const std::string& to);

// libvips' own sRGB profile.
std::vector<uint8_t> SrgbProfile();

// A JPEG header segment: 0xFF, the marker, the length (counting its own two bytes), payload.
std::vector<uint8_t> JpegSegment(uint8_t marker, const std::vector<uint8_t>& payload);
