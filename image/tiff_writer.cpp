/*
 * Builds everything before the pixels in memory, then writes that head and the rows, top row
 * first, in one pass. WriteTiff collects the fields, Place lays out the directory, its larger
 * values and any nested directories, and PointStripAtEnd fills in where the pixels begin. That
 * last step must follow Place, since only then is the head's size final. Offsets are positions in
 * the head, which starts at the file's first byte.
 */
#include "image/tiff_writer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/little_endian.h"
#include "image/exif_fields.h"
#include "image/iptc_block.h"
#include "image/output_file.h"
#include "image/tiff_field.h"
#include "image/upright_rows.h"

namespace {

constexpr uint16_t stripOffsetsTag = 273;
constexpr size_t entryBytes = 12;

// The buffer has four bytes even for a SHORT, whose value takes the first two and leaves the rest
// zero, as a little-endian entry needs.
TiffField Number(uint16_t tag, TiffType type, uint32_t value) {
    std::vector<uint8_t> bytes(4);
    if (type == tiffShort)
        WriteU16(bytes.data(), value);
    else
        WriteU32(bytes.data(), value);
    return {tag, type, 1, bytes, {}};
}

// A resolution as the fraction readers divide: whole numbers over 1, the rest in thousandths.
TiffField Resolution(uint16_t tag, double dpi) {
    const double known = dpi > 0.0 ? dpi : 72.0;
    // For example, 300 becomes 300/1 and 72.5 becomes 72500/1000. Zero or negative input has
    // already become 72.
    const bool whole = known == std::floor(known);
    std::vector<uint8_t> bytes(8);
    WriteU32(bytes.data(), uint32_t(whole ? known : std::lround(known * 1000.0)));
    WriteU32(bytes.data() + 4, whole ? 1 : 1000);
    return {tag, tiffRational, 1, bytes, {}};
}

TiffField Bytes(uint16_t tag, TiffType type, const std::vector<uint8_t>& bytes) {
    return {tag, type, uint32_t(bytes.size()), bytes, {}};
}

// The space a value takes outside its entry, rounded up to even: 4 bytes take 0 because they fit
// inline, 5 take 6.
size_t DataBytes(const TiffField& field) { return field.value.size() > 4 ? (field.value.size() + 1) & ~size_t(1) : 0; }

// Readers require ascending tags; of equal tags the first given is kept.
void Order(std::vector<TiffField>& fields) {
    // The sort must be stable: it keeps equal tags in the order given, so unique drops the later
    // ones.
    std::stable_sort(fields.begin(), fields.end(), [](const TiffField& a, const TiffField& b) { return a.tag < b.tag; });
    fields.erase(std::unique(fields.begin(), fields.end(),
                             [](const TiffField& a, const TiffField& b) { return a.tag == b.tag; }),
                 fields.end());
}

// Appends the directory, then the values that do not fit in their entries, then the
// directories it points to; every part starts at an even offset.
void Place(std::vector<uint8_t>& head, std::vector<TiffField>& fields) {
    Order(fields);
    const size_t start = head.size();
    // A directory is a 2-byte count, 12 bytes an entry and a 4-byte link to the next directory.
    // The link stays zero from the resize below, marking this as the last. With 2 entries, the
    // data begins 30 bytes after start.
    size_t data = start + 2 + entryBytes * fields.size() + 4;
    size_t end = data;
    for (const TiffField& field : fields) end += DataBytes(field);
    head.resize(end);
    WriteU16(&head[start], uint32_t(fields.size()));
    for (size_t i = 0; i < fields.size(); ++i) {
        const TiffField& field = fields[i];
        const size_t entry = start + 2 + entryBytes * i;
        WriteU16(&head[entry], field.tag);
        WriteU16(&head[entry + 2], field.type);
        WriteU32(&head[entry + 4], field.count);
        if (field.value.size() <= 4) {
            std::copy(field.value.begin(), field.value.end(), &head[entry + 8]);
        } else {
            WriteU32(&head[entry + 8], uint32_t(data));
            std::copy(field.value.begin(), field.value.end(), &head[data]);
            data += DataBytes(field);
        }
    }
    // Nested directories go after all of this one's data. The entry's offset is written before the
    // call, while the head's size is still where the child will start. Positions are kept as
    // indexes, not pointers, because the recursion resizes head and may move it.
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].directory.empty()) continue;
        WriteU32(&head[start + 2 + entryBytes * i + 8], uint32_t(head.size()));
        Place(head, fields[i].directory);
    }
}

// The pixels follow everything else: the first directory's strip offset is the head's size.
void PointStripAtEnd(std::vector<uint8_t>& head, size_t directory) {
    const uint32_t count = ReadU16(&head[directory]);
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t* entry = &head[directory + 2 + entryBytes * i];
        // The strip offset is a LONG held inline, so it can be overwritten in place without
        // changing the layout.
        if (ReadU16(entry) == stripOffsetsTag) WriteU32(entry + 8, uint32_t(head.size()));
    }
}

} // namespace

Result WriteTiff(const char* path, const SaveRegion& rows, const PictureOutput& output) {
    const uint32_t width = uint32_t(rows.width), height = uint32_t(rows.height);
    const uint64_t pixelBytes = uint64_t(UprightRowBytes(rows)) * height;
    std::vector<uint8_t> bitsPerSample(6);
    for (int i = 0; i < 3; ++i) WriteU16(bitsPerSample.data() + 2 * i, uint32_t(rows.bitsPerChannel));

    std::vector<TiffField> fields = {
        Number(256, tiffLong, width),
        Number(257, tiffLong, height),
        {258, tiffShort, 3, bitsPerSample, {}},
        Number(259, tiffShort, 1), // no compression
        Number(262, tiffShort, 2), // RGB
        Number(stripOffsetsTag, tiffLong, 0),
        Number(274, tiffShort, 1), // upright
        Number(277, tiffShort, 3),
        Number(278, tiffLong, height),
        Number(279, tiffLong, uint32_t(pixelBytes)),
        Resolution(282, output.dpiX),
        Resolution(283, output.dpiY),
        Number(284, tiffShort, 1), // samples side by side
        Number(296, tiffShort, 2), // per inch
    };
    if (!output.metadata.xmp.empty()) fields.push_back(Bytes(700, tiffByte, output.metadata.xmp));
    // The records alone, as a count of LONGs: as the writers that made the tag write them and
    // its readers expect.
    std::vector<uint8_t> iptc = IptcRecords(output.metadata.iptc);
    // Pads with zeros to whole LONGs: 5 bytes become 8, stored as a count of 2.
    iptc.resize((iptc.size() + 3) & ~size_t(3));
    if (!iptc.empty()) fields.push_back({33723, tiffLong, uint32_t(iptc.size() / 4), iptc, {}});
    if (!output.iccProfile.empty()) fields.push_back(Bytes(34675, tiffUndefined, output.iccProfile));
    // Added last, so where an EXIF field repeats a tag set above, Order keeps the one above.
    if (!output.metadata.exif.empty())
        for (TiffField& field : ExifFields(output.metadata.exif))
            fields.push_back(std::move(field));

    // Little-endian mark, 42, and the first directory's offset, 8, which is this header's own
    // length and so where Place starts.
    std::vector<uint8_t> head = {'I', 'I', 42, 0, 8, 0, 0, 0};
    Place(head, fields);
    // Offsets and the strip's byte count are 32-bit. Refusing here, before the file is opened,
    // keeps a count narrowed above from being written: 40000 x 40000 pixels at 8 bits need 4.8
    // billion bytes and fail.
    if (head.size() + pixelBytes > UINT32_MAX) return Result(WriteError::writeFailed, path);
    PointStripAtEnd(head, 8);
    return WriteOutputFile(path, [&](std::FILE* file) {
        if (std::fwrite(head.data(), 1, head.size(), file) != head.size()) return false;
        std::vector<uint8_t> row(UprightRowBytes(rows));
        for (int32_t y = 0; y < rows.height; ++y) {
            // Samples go out low byte first to match the II header.
            UprightRow(rows, y, row.data(), SampleOrder::leastSignificantFirst);
            if (std::fwrite(row.data(), 1, row.size(), file) != row.size()) return false;
        }
        return true;
    });
}
