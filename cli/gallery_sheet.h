#pragma once
// The gallery's tiles laid out as one picture: eight columns, five rows, in list order, each
// tile under a black strip holding its number in white.
#include <cstdint>
#include <vector>

#include "engine/effect_gallery.h"

class GallerySheet {
public:
    explicit GallerySheet(int32_t tileSize);
    // Copies the tile into its cell.
    void Place(const GalleryTile& tile);
    int32_t Width() const { return width; }
    int32_t Height() const { return height; }
    // Height rows of ViewRowBytes(Width()) bytes, the bottom row first, as a view holds them.
    uint8_t* Rows() { return pixels.data(); }

private:
    int32_t tileSize;
    int32_t scale;      // pixels a side of one dot of the digits
    int32_t cellHeight; // the strip and the tile
    int32_t width, height;
    std::vector<uint8_t> pixels;
    void DrawNumber(int number, int32_t left, int32_t top);
};
