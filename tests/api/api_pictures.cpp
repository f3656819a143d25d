/*
 * Makes one computed test picture either as rows in memory or as a BMP file, and manages the
 * scratch folders that hold test files. Both forms take their pixels from the same function, so a
 * test can expect equal results from them.
 */
#include "api_pictures.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Pixel (x, y), y counted from the top, as B, G, R.
void SpotPixel(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t bgr[3]) {
    // The picture is split into 7 by 5 cells, and those whose column and row add up to a multiple
    // of 4 hold 2 x 2 spots. At 90 x 50, (9, 0) lies in cell 0 and is bright; (18, 0) lies in cell
    // 1 and is not.
    const bool spot = (x * 7 / width + y * 5 / height) % 4 == 0 && x % 9 < 2 && y % 7 < 2;
    bgr[0] = spot ? 255 : uint8_t(x * 255 / width);
    bgr[1] = spot ? 250 : uint8_t(y * 255 / height);
    bgr[2] = spot ? 240 : uint8_t((x + y) % 256 / 2);
}

} // namespace

Rows SpotPicture(int32_t width, int32_t height, lumivert_layout layout, size_t stride) {
    const size_t pixelBytes = layout == LUMIVERT_RGBA ? 4 : 3;
    Rows rows{width, height, stride ? stride : pixelBytes * size_t(width), layout, {}};
    rows.bytes.assign(rows.stride * size_t(height), 0xA5);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            uint8_t bgr[3];
            SpotPixel(x, y, width, height, bgr);
            uint8_t* p = rows.bytes.data() + size_t(y) * rows.stride + size_t(x) * pixelBytes;
            const bool bgrOrder = layout == LUMIVERT_BGR;
            p[0] = bgrOrder ? bgr[0] : bgr[2];
            p[1] = bgr[1];
            p[2] = bgrOrder ? bgr[2] : bgr[0];
            if (layout == LUMIVERT_RGBA) p[3] = 255;
        }
    return rows;
}

void WriteSpotBmp(const std::string& path, int32_t width, int32_t height) {
    // Rounds a row up to a multiple of 4 bytes: 90 pixels take 270, stored as 272.
    const uint32_t rowBytes = uint32_t(3 * width + 3) / 4 * 4;
    const uint32_t imageBytes = rowBytes * uint32_t(height);
    std::vector<uint8_t> file(54 + imageBytes, 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) file[at + i] = uint8_t(v >> (8 * i));
    };
    file[0] = 'B', file[1] = 'M';
    put32(2, 54 + imageBytes);
    // The pixels start after a 14-byte file header and a 40-byte info header. The positive height
    // below marks the rows as bottom first.
    put32(10, 54);
    put32(14, 40);
    put32(18, uint32_t(width));
    put32(22, uint32_t(height));
    file[26] = 1, file[28] = 24;
    put32(34, imageBytes);
    // File row 0 takes the picture's last row, hence the flipped y. SpotPixel's B, G, R order is
    // already that of the file.
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            SpotPixel(x, height - 1 - y, width, height, &file[54 + size_t(y) * rowBytes + 3 * size_t(x)]);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
}

std::vector<uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

ScratchFolder::ScratchFolder() : path((std::filesystem::temp_directory_path() / "lumivert-api-XXXXXX").string()) {
    // mkdtemp writes the real name over the X's in path itself, so the other methods see the
    // finished name.
    if (!mkdtemp(path.data())) std::abort();
}

ScratchFolder::~ScratchFolder() { std::filesystem::remove_all(path); }

std::vector<std::string> ScratchFolder::Names() const {
    std::vector<std::string> names;
    // The iterator promises no order, so sort before comparing more than one name.
    for (const auto& entry : std::filesystem::directory_iterator(path)) names.push_back(entry.path().filename());
    return names;
}
