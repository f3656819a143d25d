#include "support/header_only_pictures.h"

#include <string>

namespace {

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
}

uint32_t PngCrc(const std::vector<uint8_t>& bytes) {
    uint32_t crc = 0xFFFFFFFF;
    for (uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
    }
    return ~crc;
}

void PutPngChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    PutBigEndian(out, uint32_t(data.size()));
    std::vector<uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    PutBigEndian(out, PngCrc(typed));
}

// Bits from the lowest of each byte up, as WebP and JPEG XL store them.
class BitWriter {
public:
    void Put(uint32_t value, int count) {
        for (int i = 0; i < count; ++i, ++used) {
            if (used % 8 == 0) bytes.push_back(0);
            bytes.back() |= uint8_t(((value >> i) & 1) << (used % 8));
        }
    }
    std::vector<uint8_t> bytes;

private:
    int used = 0;
};

void PutLittleEndian(std::vector<uint8_t>& out, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

// JPEG XL's U32(1 + u(9), 1 + u(13), 1 + u(18), 1 + u(30)) of a size.
void PutJxlSize(BitWriter& bits, uint32_t size) {
    constexpr int widths[] = {9, 13, 18, 30};
    int selector = 0;
    while (size - 1 >= (uint32_t(1) << widths[selector])) ++selector;
    bits.Put(uint32_t(selector), 2);
    bits.Put(size - 1, widths[selector]);
}

} // namespace

std::vector<uint8_t> InterlacedPngHeader(uint32_t width, uint32_t height) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutBigEndian(header, width);
    PutBigEndian(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 1}); // 8 bits, RGBA, deflate, filter 0, Adam7
    PutPngChunk(png, "IHDR", header);
    PutPngChunk(png, "IDAT", {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
    PutPngChunk(png, "IEND", {});
    return png;
}

std::vector<uint8_t> LosslessWebpHeader(uint32_t width, uint32_t height) {
    BitWriter bits;
    bits.Put(0x2F, 8);
    bits.Put(width - 1, 14);
    bits.Put(height - 1, 14);
    bits.Put(1, 1); // alpha
    bits.Put(0, 3); // version
    bits.Put(0, 3); // no transform, no colour cache, no meta prefix codes
    for (int code = 0; code < 5; ++code) bits.Put(0b0001, 4); // simple, one symbol: 0
    std::vector<uint8_t> data = bits.bytes;
    if (data.size() % 2) data.push_back(0);
    std::vector<uint8_t> webp = {'R', 'I', 'F', 'F'};
    PutLittleEndian(webp, uint32_t(12 + data.size()), 4);
    for (char c : std::string("WEBPVP8L")) webp.push_back(uint8_t(c));
    PutLittleEndian(webp, uint32_t(data.size()), 4);
    webp.insert(webp.end(), data.begin(), data.end());
    return webp;
}

std::vector<uint8_t> JpegXlHeader(uint32_t width, uint32_t height) {
    BitWriter bits;
    bits.Put(0x0AFF, 16);
    bits.Put(0, 1); // not a small size
    PutJxlSize(bits, height);
    bits.Put(0, 3); // no ratio: the width follows
    PutJxlSize(bits, width);
    bits.Put(1, 1); // default metadata
    bits.Put(1, 1); // default transform data
    // libvips looks at 12 bytes before it takes a file for JPEG XL.
    bits.bytes.resize(32, 0);
    return bits.bytes;
}

std::vector<uint8_t> GifHeader(uint16_t width, uint16_t height) {
    const uint8_t wLow = uint8_t(width), wHigh = uint8_t(width >> 8);
    const uint8_t hLow = uint8_t(height), hHigh = uint8_t(height >> 8);
    return {'G', 'I', 'F', '8', '9', 'a', wLow, wHigh, hLow, hHigh, 0, 0, 0,
            0x2C, 0, 0, 0, 0, wLow, wHigh, hLow, hHigh, 0, 2, 1, 0x44, 0, 0x3B};
}
