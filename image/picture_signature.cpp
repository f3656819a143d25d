/*
 * Names a file's format by comparing its first bytes with a table in order; the first entry that
 * fits wins.
 */
#include "image/picture_signature.h"

#include <cstring>

namespace {

struct Signature {
    size_t offset;
    const char* bytes;
    // Given rather than measured, since a signature may hold zero bytes, as TIFF's does.
    size_t length;
    const char* formatName;
};

constexpr Signature signatures[] = {
    {0, "\x89PNG\r\n\x1A\n", 8, "PNG"},
    {0, "\xFF\xD8\xFF", 3, "JPEG"},
    {0, "II*\0", 4, "TIFF"},
    {0, "MM\0*", 4, "TIFF"},
    {0, "GIF8", 4, "GIF"},
    {8, "WEBP", 4, "WebP"},
    {8, "avif", 4, "AVIF"},
    {8, "avis", 4, "AVIF"},
    {8, "heic", 4, "HEIF"},
    {8, "heix", 4, "HEIF"},
    {8, "mif1", 4, "HEIF"},
    {8, "msf1", 4, "HEIF"},
    {0, "\xFF\x0A", 2, "JPEG XL"},
    {0, "\0\0\0\x0CJXL \r\n\x87\n", 12, "JPEG XL"},
    {0, "BM", 2, "BMP"},
};

} // namespace

std::string FormatBySignature(const uint8_t* head, size_t got) {
    // WebP starts with RIFF, the HEIF family with a file-type box.
    const bool riff = got >= 12 && std::memcmp(head, "RIFF", 4) == 0;
    const bool fileType = got >= 12 && std::memcmp(head + 4, "ftyp", 4) == 0;
    for (const Signature& s : signatures) {
        if (s.offset + s.length > got || std::memcmp(head + s.offset, s.bytes, s.length) != 0) continue;
        // A match at offset 8 also needs its container's marker: RIFF at 0 for WebP, ftyp at 4 for
        // the others.
        if (s.offset == 8 && (std::strcmp(s.formatName, "WebP") == 0 ? !riff : !fileType)) continue;
        return s.formatName;
    }
    return "";
}
