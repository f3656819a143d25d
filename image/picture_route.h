#pragma once
// Which reader a picture goes to, by its content, never by its name.
#include <cstddef>
#include <cstdint>

enum class PictureRoute {
    ownBmp,     // a BMP (or a file too short to tell): the program's own reader
    bmpVariant, // a BMP the own reader refuses only for its variant: the platform decoder,
                // and the own reader (for its message) where the platform has none for it
    platform,   // anything else: the platform decoder
    damagedBitFields, // a bit-fields BMP whose masks describe no pixel: refused as a damaged
                      // BMP on every platform, whatever its decoder would make of it
};

// From the file's first bytes (InputFile's head).
PictureRoute RoutePicture(const uint8_t* head, size_t bytes);
