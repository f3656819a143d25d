/*
 * Composes numbered tiles into one picture in memory. The constructor sizes the sheet from the
 * tile size and fills it with black; Place then copies a tile into the cell its number selects and
 * has DrawNumber paint that number in the strip above. Positions are reckoned from the top but
 * rows are stored from the bottom, so both methods flip the vertical position before writing.
 */
#include "cli/gallery_sheet.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "transform/effect_kernels.h"

namespace {

constexpr int32_t sheetColumns = 8;
// Rounded up so that a partly filled last row has its place: 33 to 40 effects give 5 rows.
constexpr int32_t sheetRows = (effectCount + sheetColumns - 1) / sheetColumns;

// Digits of three by five dots, a row a string from the top.
constexpr const char* digitDots[10][5] = {
    {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"}, {"###", "..#", "###", "#..", "###"},
    {"###", "..#", "###", "..#", "###"}, {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
    {"###", "#..", "###", "#.#", "###"}, {"###", "..#", ".#.", ".#.", ".#."}, {"###", "#.#", "###", "#.#", "###"},
    {"###", "#.#", "###", "..#", "###"},
};
constexpr int32_t digitWidth = 3, digitHeight = 5;
// The strip: a dot's margin above and below the digits.
constexpr int32_t stripDots = digitHeight + 2;

} // namespace

// Tiles of 256 pixels give a scale of 4, a strip of 7 * 4 = 28 and cells 284 high; below 192 the
// scale stays at 2.
GallerySheet::GallerySheet(int32_t tileSize)
    : tileSize(tileSize), scale(std::max(2, tileSize / 64)), cellHeight(stripDots * scale + tileSize),
      width(sheetColumns * tileSize), height(sheetRows * cellHeight),
      pixels(ViewRowBytes(width) * size_t(height), 0) {}

void GallerySheet::Place(const GalleryTile& tile) {
    // Numbers start at 1 and cells at 0: tile 10 goes to column 1 of row 1.
    const int32_t column = (tile.number - 1) % sheetColumns;
    const int32_t row = (tile.number - 1) / sheetColumns;
    const int32_t left = column * tileSize;
    const int32_t top = row * cellHeight; // counted from the sheet's top
    const size_t stride = ViewRowBytes(width);
    // The tile's bottom row is the cell's last.
    const int32_t bottomRow = height - 1 - (top + cellHeight - 1);
    for (int32_t y = 0; y < tileSize; ++y)
        std::memcpy(pixels.data() + size_t(bottomRow + y) * stride + size_t(3) * size_t(left),
                    tile.rows + size_t(y) * RenderStride(tile.size), size_t(3) * size_t(tileSize));
    DrawNumber(tile.number, left + scale, top + scale);
}

void GallerySheet::DrawNumber(int number, int32_t left, int32_t top) {
    const std::string digits = std::to_string(number);
    const size_t stride = ViewRowBytes(width);
    for (size_t i = 0; i < digits.size(); ++i) {
        // A digit and the gap after it take 4 dots, so at scale 4 the second digit starts 16
        // pixels further right.
        const int32_t digitLeft = left + int32_t(i) * (digitWidth + 1) * scale;
        for (int32_t dy = 0; dy < digitHeight; ++dy)
            for (int32_t dx = 0; dx < digitWidth; ++dx) {
                if (digitDots[digits[i] - '0'][dy][dx] != '#') continue;
                for (int32_t sy = 0; sy < scale; ++sy) {
                    const int32_t y = height - 1 - (top + dy * scale + sy);
                    uint8_t* dot = pixels.data() + size_t(y) * stride + size_t(3) * size_t(digitLeft + dx * scale);
                    // With all three bytes of a pixel at 255 the dot is white whatever the channel
                    // order.
                    std::memset(dot, 255, size_t(3) * size_t(scale));
                }
            }
    }
}
