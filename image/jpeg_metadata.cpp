/*
 * Collects a JPEG's EXIF, XMP and IPTC blocks in one pass over its header segments. The callback
 * sorts payloads by marker and signature, and a field once filled turns later blocks of its kind
 * away.
 */
#include "image/jpeg_metadata.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "image/jpeg_header.h"

namespace {

constexpr char exifSignature[] = "Exif\0";            // with the terminator: "Exif\0\0"
constexpr char xmpSignature[] = "http://ns.adobe.com/xap/1.0/"; // and its terminator
constexpr char iptcSignature[] = "Photoshop 3.0";      // and its terminator

bool StartsWith(const std::vector<uint8_t>& payload, const char* signature, size_t length) {
    return payload.size() >= length && std::memcmp(payload.data(), signature, length) == 0;
}

} // namespace

PictureMetadata JpegMetadata(std::FILE* file) {
    PictureMetadata metadata;
    ForEachJpegSegment(file, [&](uint8_t marker, std::vector<uint8_t>& payload) {
        if (marker == 0xE1 && metadata.exif.empty() && StartsWith(payload, exifSignature, sizeof exifSignature)) {
            // Kept whole, signature included; the walker makes a new vector for each segment, so
            // this one may be emptied.
            metadata.exif = std::move(payload);
        } else if (marker == 0xE1 && metadata.xmp.empty() && StartsWith(payload, xmpSignature, sizeof xmpSignature)) {
            // Here the signature is dropped: 28 characters and the terminator, 29 bytes.
            metadata.xmp.assign(payload.begin() + sizeof xmpSignature, payload.end());
        } else if (marker == 0xED && metadata.iptc.empty() && StartsWith(payload, iptcSignature, sizeof iptcSignature)) {
            metadata.iptc = std::move(payload);
        }
        return true;
    });
    return metadata;
}
