#include "image/picture_rules.h"

#include <cstring>

#include "image/picture_signature.h"

bool IsRgbProfile(const uint8_t* bytes, size_t length) {
    return length >= 20 && std::memcmp(bytes + 16, "RGB ", 4) == 0;
}

PictureError UnrecognisedPicture(const std::string& path) {
    const std::string known = FormatBySignature(path);
    return {known.empty() ? PictureFailure::unknownFormat : PictureFailure::damaged, path, known};
}
