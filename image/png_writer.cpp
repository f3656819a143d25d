/*
 * Writes a picture as an RGB PNG, chunk by chunk in one forward pass. WritePng builds the header,
 * profile and EXIF in memory first, so a profile that cannot be compressed fails before
 * WriteOutputFile is called. The callback then writes the chunks in file order, with profile and
 * resolution ahead of the image data as PNG requires, and the first failed write skips the rest
 * and returns false. Pixel rows are fetched and deflated one at a time.
 */
#include "image/png_writer.h"

#include <zlib.h>

#include <cmath>
#include <string>
#include <vector>

#include "image/exif_upright.h"
#include "image/output_file.h"
#include "image/upright_rows.h"

namespace {

constexpr size_t idatChunkBytes = 65536;
constexpr double metresPerInch = 0.0254;

// Most significant byte first: 65536 goes in as 0, 1, 0, 0.
void AppendU32(std::vector<uint8_t>& bytes, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(uint8_t(value >> shift));
}

// A keyword with its terminating zero, as the text chunks start.
template <size_t length> std::vector<uint8_t> Keyword(const char (&text)[length]) {
    // length counts the literal's closing zero, so "ICC Profile" gives 12 bytes.
    return std::vector<uint8_t>(text, text + length);
}

bool WriteChunk(std::FILE* file, const char (&type)[5], const uint8_t* data, size_t length) {
    std::vector<uint8_t> head;
    // The length field counts the data alone; the CRC covers type and data but not the length.
    AppendU32(head, uint32_t(length));
    head.insert(head.end(), type, type + 4);
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    // crc32 given a null pointer returns its starting value, so without this test IEND, which has
    // no data, would lose the CRC of its type.
    if (length) crc = crc32(crc, data, uInt(length));
    std::vector<uint8_t> tail;
    AppendU32(tail, uint32_t(crc));
    return std::fwrite(head.data(), 1, head.size(), file) == head.size() &&
           (length == 0 || std::fwrite(data, 1, length, file) == length) &&
           std::fwrite(tail.data(), 1, tail.size(), file) == tail.size();
}

bool WriteChunk(std::FILE* file, const char (&type)[5], const std::vector<uint8_t>& data) {
    return WriteChunk(file, type, data.data(), data.size());
}

// Keeps the first start bytes of chunk and replaces what follows, so it can run again on the same
// chunk. compress2 takes the room available in compressedBytes and leaves the size used there,
// hence the second resize.
bool CompressedAfter(const std::vector<uint8_t>& bytes, int level, std::vector<uint8_t>& chunk, size_t start) {
    uLongf compressedBytes = compressBound(uLong(bytes.size()));
    chunk.resize(start + compressedBytes);
    if (compress2(&chunk[start], &compressedBytes, bytes.data(), uLong(bytes.size()), level) != Z_OK) return false;
    chunk.resize(start + compressedBytes);
    return true;
}

// The colour profile as an iCCP chunk's data: its name, the method, the compressed bytes.
// libpng takes no iCCP chunk under 92 bytes (81 of name and method, 11 of deflate stream), so
// a small profile that compresses well is stored instead.
bool ProfileChunk(const std::vector<uint8_t>& profile, std::vector<uint8_t>& chunk) {
    constexpr size_t smallestTaken = 92;
    chunk = Keyword("ICC Profile");
    chunk.push_back(0);
    const size_t start = chunk.size();
    if (!CompressedAfter(profile, Z_DEFAULT_COMPRESSION, chunk, start)) return false;
    // start is 13 here, so a stream under 79 bytes falls short and the stored one overwrites it
    // from the same place.
    return chunk.size() >= smallestTaken || CompressedAfter(profile, Z_NO_COMPRESSION, chunk, start);
}

std::vector<uint8_t> PhysicalSize(double dpiX, double dpiY) {
    std::vector<uint8_t> chunk;
    // Rounded to the nearest: 72 dpi is 2834.6 per metre and goes in as 2835.
    AppendU32(chunk, uint32_t(std::lround(dpiX / metresPerInch)));
    AppendU32(chunk, uint32_t(std::lround(dpiY / metresPerInch)));
    chunk.push_back(1); // per metre
    return chunk;
}

// An iTXt chunk holding the XMP packet uncompressed, where XMP readers look for it in a PNG.
std::vector<uint8_t> XmpChunk(const std::vector<uint8_t>& xmp) {
    std::vector<uint8_t> chunk = Keyword("XML:com.adobe.xmp");
    chunk.insert(chunk.end(), {0, 0, 0, 0}); // no compression, method, no language, no translation
    chunk.insert(chunk.end(), xmp.begin(), xmp.end());
    return chunk;
}

// Each row after its filter byte (none) through one deflate stream, out in IDAT chunks.
bool WriteImageData(std::FILE* file, const SaveRegion& rows) {
    z_stream stream{};
    if (deflateInit(&stream, Z_DEFAULT_COMPRESSION) != Z_OK) return false;
    std::vector<uint8_t> row(1 + UprightRowBytes(rows)), out(idatChunkBytes);
    bool written = true;
    // One pass more than there are rows: at y == rows.height there is no input, and Z_FINISH draws
    // out what deflate still holds.
    for (int32_t y = 0; written && y <= rows.height; ++y) {
        const bool last = y == rows.height;
        if (!last) UprightRow(rows, y, row.data() + 1, SampleOrder::mostSignificantFirst);
        stream.next_in = row.data();
        stream.avail_in = last ? 0 : uInt(row.size());
        int status = Z_OK;
        // A full output buffer may mean more is waiting, so deflate runs again; if nothing was, it
        // returns Z_BUF_ERROR, which is no failure here. The last pass goes on until Z_STREAM_END.
        do {
            stream.next_out = out.data();
            stream.avail_out = uInt(out.size());
            status = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            // deflate may hold a row back and produce nothing; no empty IDAT is written then.
            const size_t produced = out.size() - stream.avail_out;
            if (status == Z_STREAM_ERROR || (produced && !WriteChunk(file, "IDAT", out.data(), produced))) {
                written = false;
                break;
            }
        } while (stream.avail_out == 0 || (last && status != Z_STREAM_END));
    }
    deflateEnd(&stream);
    return written;
}

} // namespace

Result WritePng(const char* path, const SaveRegion& rows, const PictureOutput& output) {
    std::vector<uint8_t> header;
    AppendU32(header, uint32_t(rows.width));
    AppendU32(header, uint32_t(rows.height));
    // RGB, deflate, no filter choice, no interlace
    header.insert(header.end(), {uint8_t(rows.bitsPerChannel), 2, 0, 0, 0});
    std::vector<uint8_t> profile;
    if (!output.iccProfile.empty() && !ProfileChunk(output.iccProfile, profile)) return Result(MemoryError::exhausted);
    const std::vector<uint8_t> exif =
        output.metadata.exif.empty()
            ? std::vector<uint8_t>()
            : ExifTiffStructure(UprightExif(output.metadata.exif, uint32_t(rows.width), uint32_t(rows.height)));
    return WriteOutputFile(path, [&](std::FILE* file) {
        constexpr uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        return std::fwrite(signature, 1, sizeof signature, file) == sizeof signature &&
               WriteChunk(file, "IHDR", header) && (profile.empty() || WriteChunk(file, "iCCP", profile)) &&
               (output.dpiX <= 0.0 || output.dpiY <= 0.0 ||
                WriteChunk(file, "pHYs", PhysicalSize(output.dpiX, output.dpiY))) &&
               (exif.empty() || WriteChunk(file, "eXIf", exif)) &&
               (output.metadata.xmp.empty() || WriteChunk(file, "iTXt", XmpChunk(output.metadata.xmp))) &&
               WriteImageData(file, rows) && WriteChunk(file, "IEND", nullptr, 0);
    });
}
