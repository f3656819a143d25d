/*
 * Checks a colour profile's data space and builds the errors for refused pictures, naming the
 * format when the first bytes reveal one.
 */
#include "image/picture_rules.h"

#include <cstring>

#include "image/picture_signature.h"

// An ICC header holds its colour space at bytes 16 to 19, so shorter data cannot qualify.
bool IsRgbProfile(const uint8_t* bytes, size_t length) {
    return length >= 20 && std::memcmp(bytes + 16, "RGB ", 4) == 0;
}

Result UnrecognisedPicture(const std::string& path, const uint8_t* head, size_t bytes) {
    const std::string known = FormatBySignature(head, bytes);
    return known.empty() ? Result(ReadError::unknownFormat, path) : DamagedPicture(path, known);
}

Result DamagedPicture(const std::string& path, const std::string& formatName) {
    return Result(ReadError::damagedPicture, path, FormatNameNumber(formatName));
}
