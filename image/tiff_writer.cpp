#include "image/tiff_writer.h"

#include <cmath>
#include <vector>

#include "core/little_endian.h"
#include "image/output_file.h"
#include "image/upright_rows.h"

namespace {

enum FieldType : uint16_t { byteType = 1, shortType = 3, longType = 4, rationalType = 5, undefinedType = 7 };

struct Field {
    uint16_t tag;
    FieldType type;
    uint32_t count;
    std::vector<uint8_t> value; // the value's bytes, placed in the entry when they fit in four
};

Field Number(uint16_t tag, FieldType type, uint32_t value) {
    std::vector<uint8_t> bytes(4);
    if (type == shortType)
        WriteU16(bytes.data(), value);
    else
        WriteU32(bytes.data(), value);
    return {tag, type, 1, bytes};
}

// A resolution as the fraction readers divide: whole numbers over 1, the rest in thousandths.
Field Resolution(uint16_t tag, double dpi) {
    const double known = dpi > 0.0 ? dpi : 72.0;
    const bool whole = known == std::floor(known);
    std::vector<uint8_t> bytes(8);
    WriteU32(bytes.data(), uint32_t(whole ? known : std::lround(known * 1000.0)));
    WriteU32(bytes.data() + 4, whole ? 1 : 1000);
    return {tag, rationalType, 1, bytes};
}

Field Bytes(uint16_t tag, FieldType type, const std::vector<uint8_t>& bytes) {
    return {tag, type, uint32_t(bytes.size()), bytes};
}

size_t DataBytes(const Field& field) { return field.value.size() > 4 ? (field.value.size() + 1) & ~size_t(1) : 0; }

} // namespace

Result WriteTiff(const char* path, const SaveRegion& rows, const PictureOutput& output) {
    const uint32_t width = uint32_t(rows.width), height = uint32_t(rows.height);
    const uint64_t pixelBytes = uint64_t(UprightRowBytes(rows)) * height;
    std::vector<uint8_t> bitsPerSample(6);
    for (int i = 0; i < 3; ++i) WriteU16(bitsPerSample.data() + 2 * i, uint32_t(rows.bitsPerChannel));
    // The IPTC block is a count of LONGs, as the writers that made the tag write it.
    std::vector<uint8_t> iptc = output.metadata.iptc;
    iptc.resize((iptc.size() + 3) & ~size_t(3));

    constexpr uint16_t stripOffsetsTag = 273;
    std::vector<Field> fields = {
        Number(256, longType, width),
        Number(257, longType, height),
        {258, shortType, 3, bitsPerSample},
        Number(259, shortType, 1), // no compression
        Number(262, shortType, 2), // RGB
        Number(stripOffsetsTag, longType, 0),
        Number(274, shortType, 1), // upright
        Number(277, shortType, 3),
        Number(278, longType, height),
        Number(279, longType, uint32_t(pixelBytes)),
        Resolution(282, output.dpiX),
        Resolution(283, output.dpiY),
        Number(284, shortType, 1), // samples side by side
        Number(296, shortType, 2), // per inch
    };
    if (!output.metadata.xmp.empty()) fields.push_back(Bytes(700, byteType, output.metadata.xmp));
    if (!iptc.empty()) fields.push_back({33723, longType, uint32_t(iptc.size() / 4), iptc});
    if (!output.iccProfile.empty()) fields.push_back(Bytes(34675, undefinedType, output.iccProfile));

    // The header, the directory, the values that do not fit in their entries, then the pixels.
    const size_t directoryBytes = 2 + 12 * fields.size() + 4;
    size_t dataEnd = 8 + directoryBytes;
    for (const Field& field : fields) dataEnd += DataBytes(field);
    if (dataEnd + pixelBytes > UINT32_MAX) return Result(WriteError::writeFailed, path);
    std::vector<uint8_t> head(dataEnd);
    head[0] = head[1] = 'I';
    WriteU16(&head[2], 42);
    WriteU32(&head[4], 8);
    WriteU16(&head[8], uint32_t(fields.size()));
    size_t entry = 10, data = 8 + directoryBytes;
    for (Field& field : fields) {
        if (field.tag == stripOffsetsTag) WriteU32(field.value.data(), uint32_t(dataEnd));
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
        entry += 12;
    }
    return WriteOutputFile(path, [&](std::FILE* file) {
        if (std::fwrite(head.data(), 1, head.size(), file) != head.size()) return false;
        std::vector<uint8_t> row(UprightRowBytes(rows));
        for (int32_t y = 0; y < rows.height; ++y) {
            UprightRow(rows, y, row.data(), SampleOrder::leastSignificantFirst);
            if (std::fwrite(row.data(), 1, row.size(), file) != row.size()) return false;
        }
        return true;
    });
}
