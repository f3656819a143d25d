#include "image/png_metadata.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "image/png_chunks.h"

namespace {

// libpng's own limit on an ancillary chunk and on what a compressed text inflates to.
constexpr uint32_t largestBlock = 8000000;
constexpr char xmpKeyword[] = "XML:com.adobe.xmp";

// The stream inflated, false where it is damaged or would pass largestBlock.
bool Inflated(const uint8_t* data, size_t size, std::vector<uint8_t>& out) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return false;
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = uInt(size);
    uint8_t piece[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = piece;
        stream.avail_out = sizeof piece;
        status = inflate(&stream, Z_NO_FLUSH);
        const size_t produced = sizeof piece - stream.avail_out;
        if ((status != Z_OK && status != Z_STREAM_END) || out.size() + produced > largestBlock) {
            status = Z_DATA_ERROR;
            break;
        }
        out.insert(out.end(), piece, piece + produced);
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END;
}

// The text after the keyword of a tEXt, zTXt or iTXt chunk, inflated where it is compressed;
// false for a chunk this cannot read.
bool TextOf(const uint8_t* type, const std::vector<uint8_t>& data, size_t at, std::vector<uint8_t>& text) {
    const auto end = data.end();
    if (std::memcmp(type, "tEXt", 4) == 0) {
        text.assign(data.begin() + std::ptrdiff_t(at), end);
        return true;
    }
    if (std::memcmp(type, "zTXt", 4) == 0)
        return at < data.size() && data[at] == 0 && Inflated(data.data() + at + 1, data.size() - at - 1, text);
    // iTXt: the compression flag and method, then a language tag and a translated keyword.
    if (at + 2 > data.size()) return false;
    const bool compressed = data[at] == 1;
    if (data[at] > 1 || (compressed && data[at + 1] != 0)) return false;
    auto field = data.begin() + std::ptrdiff_t(at + 2);
    for (int skipped = 0; skipped < 2; ++skipped) {
        field = std::find(field, end, uint8_t(0));
        if (field == end) return false;
        ++field;
    }
    const size_t start = size_t(field - data.begin());
    if (!compressed) {
        text.assign(field, end);
        return true;
    }
    return Inflated(data.data() + start, data.size() - start, text);
}

bool IsText(const uint8_t* type) {
    return std::memcmp(type, "tEXt", 4) == 0 || std::memcmp(type, "zTXt", 4) == 0 || std::memcmp(type, "iTXt", 4) == 0;
}

} // namespace

PictureMetadata PngMetadata(std::FILE* file) {
    PictureMetadata metadata;
    ForEachHeaderChunk(file, [&](const uint8_t* type, uint32_t length) {
        const bool exif = std::memcmp(type, "eXIf", 4) == 0 && metadata.exif.empty();
        if (!exif && !IsText(type)) return true;
        std::vector<uint8_t> data;
        if (!ReadCheckedChunk(file, type, length, largestBlock, data)) return true;
        if (exif) {
            // libpng drops one that does not start with a byte order: "II" or "MM".
            if (data.size() >= 2 && data[0] == data[1] && (data[0] == 'I' || data[0] == 'M'))
                metadata.exif = std::move(data);
            return true;
        }
        const std::vector<uint8_t> keyword(xmpKeyword, xmpKeyword + sizeof xmpKeyword);
        if (data.size() < keyword.size() || !std::equal(keyword.begin(), keyword.end(), data.begin())) return true;
        std::vector<uint8_t> text;
        if (!TextOf(type, data, keyword.size(), text)) return true;
        text.erase(std::find(text.begin(), text.end(), uint8_t(0)), text.end());
        metadata.xmp = std::move(text);
        return true;
    });
    return metadata;
}
