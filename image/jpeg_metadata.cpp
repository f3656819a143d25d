#include "image/jpeg_metadata.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr char exifSignature[] = "Exif\0";            // with the terminator: "Exif\0\0"
constexpr char xmpSignature[] = "http://ns.adobe.com/xap/1.0/"; // and its terminator
constexpr char iptcSignature[] = "Photoshop 3.0";      // and its terminator

bool StartsWith(const std::vector<uint8_t>& payload, const char* signature, size_t length) {
    return payload.size() >= length && std::memcmp(payload.data(), signature, length) == 0;
}

PictureMetadata BlocksFromStart(std::FILE* file) {
    PictureMetadata metadata;
    uint8_t marker[2];
    if (std::fseek(file, 0, SEEK_SET) != 0 || std::fread(marker, 1, 2, file) != 2 || marker[0] != 0xFF || marker[1] != 0xD8) return metadata;
    for (;;) {
        int byte = std::fgetc(file);
        if (byte != 0xFF) return metadata;
        while (byte == 0xFF) byte = std::fgetc(file); // fill bytes
        // The image data, its end or a file cut short: nothing further is metadata.
        if (byte == EOF || byte == 0xDA || byte == 0xD9) return metadata;
        if (byte == 0x01 || (byte >= 0xD0 && byte <= 0xD7)) continue; // no length
        uint8_t length[2];
        if (std::fread(length, 1, 2, file) != 2) return metadata;
        const size_t bytes = size_t(length[0]) << 8 | length[1];
        if (bytes < 2) return metadata;
        std::vector<uint8_t> payload(bytes - 2);
        if (std::fread(payload.data(), 1, payload.size(), file) != payload.size()) return metadata;
        if (byte == 0xE1 && metadata.exif.empty() && StartsWith(payload, exifSignature, sizeof exifSignature)) {
            metadata.exif = std::move(payload);
        } else if (byte == 0xE1 && metadata.xmp.empty() && StartsWith(payload, xmpSignature, sizeof xmpSignature)) {
            metadata.xmp.assign(payload.begin() + sizeof xmpSignature, payload.end());
        } else if (byte == 0xED && metadata.iptc.empty() && StartsWith(payload, iptcSignature, sizeof iptcSignature)) {
            metadata.iptc = std::move(payload);
        }
    }
}

} // namespace

PictureMetadata JpegMetadata(std::FILE* file) {
    const long position = std::ftell(file);
    PictureMetadata metadata = BlocksFromStart(file);
    std::fseek(file, position, SEEK_SET);
    return metadata;
}
