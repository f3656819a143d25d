#pragma once
// The transparent key of the button pictures: pure blue in the colour table.
#include <cstddef>
#include <cstdint>

constexpr size_t buttonPaletteEntries = 16;

// Replaces every entry of exactly 255, 0, 0, 0 (blue, green, red, reserved) among the first
// 16 of colourTable with the face colour, given as a Win32 colour value 0x00BBGGRR.
inline void KeyButtonPalette(uint8_t* colourTable, uint32_t faceColour) {
    for (size_t entry = 0; entry < buttonPaletteEntries; ++entry) {
        uint8_t* quad = colourTable + 4 * entry;
        if (quad[0] != 255 || quad[1] != 0 || quad[2] != 0 || quad[3] != 0) continue;
        quad[0] = uint8_t(faceColour >> 16);
        quad[1] = uint8_t(faceColour >> 8);
        quad[2] = uint8_t(faceColour);
        quad[3] = 0;
    }
}
