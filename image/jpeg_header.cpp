/*
 * Walks a JPEG's header marker by marker with stdio reads, handing each segment's payload to a
 * callback. The public function notes the caller's file position, lets the walker seek to the
 * start, and puts the position back once the walker returns, wherever it stopped.
 */
#include "image/jpeg_header.h"

namespace {

void SegmentsFromStart(std::FILE* file, const std::function<bool(uint8_t, std::vector<uint8_t>&)>& visit) {
    uint8_t marker[2];
    if (std::fseek(file, 0, SEEK_SET) != 0 || std::fread(marker, 1, 2, file) != 2 || marker[0] != 0xFF ||
        marker[1] != 0xD8)
        return;
    for (;;) {
        int byte = std::fgetc(file);
        if (byte != 0xFF) return;
        while (byte == 0xFF) byte = std::fgetc(file); // fill bytes
        // The image data, its end or a file cut short: nothing further is header.
        if (byte == EOF || byte == 0xDA || byte == 0xD9) return;
        if (byte == 0x01 || (byte >= 0xD0 && byte <= 0xD7)) continue; // no length
        uint8_t length[2];
        if (std::fread(length, 1, 2, file) != 2) return;
        // Big-endian, and counting its own two bytes: 0x00 0x10 leaves a payload of 14, and a
        // length under 2 would wrap the subtraction below.
        const size_t bytes = size_t(length[0]) << 8 | length[1];
        if (bytes < 2) return;
        std::vector<uint8_t> payload(bytes - 2);
        if (std::fread(payload.data(), 1, payload.size(), file) != payload.size()) return;
        if (!visit(uint8_t(byte), payload)) return;
    }
}

} // namespace

void ForEachJpegSegment(std::FILE* file,
                        const std::function<bool(uint8_t marker, std::vector<uint8_t>& payload)>& visit) {
    const long position = std::ftell(file);
    SegmentsFromStart(file, visit);
    std::fseek(file, position, SEEK_SET);
}
