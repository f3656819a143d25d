#pragma once
// Which reader a picture goes to, by its content, never by its name.
#include <string>

enum class PictureRoute {
    ownBmp,     // a BMP (or a file that cannot be read): the program's own reader
    bmpVariant, // a BMP the own reader refuses only for its variant: the platform decoder,
                // and the own reader (for its message) where the platform has none for it
    platform,   // anything else: the platform decoder
};

PictureRoute RoutePicture(const std::string& path);
