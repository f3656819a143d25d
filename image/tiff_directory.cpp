/*
 * Reads selected tags of a TIFF's first directory straight from the file, in either byte order.
 * ForEachEntry checks the header and hands each 12-byte entry to a callback; ReadTiffDirectory
 * gathers numbers that way, and TiffMetadata copies out the XMP and IPTC blocks. Values that
 * cannot be read come back as 0 or empty, not as errors. The helpers seek freely in the shared
 * file, so both public readers note its position first and restore it at the end.
 */
#include "image/tiff_directory.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "image/stated_resolution.h"
#include "image/tiff_byte_order.h"
#include "image/tiff_types.h"

namespace {

constexpr size_t entryBytes = 12;
// Offsets stay within a 32-bit long with the largest directory past them.
constexpr uint32_t lastOffset = 0x7FF00000;

enum Tag : uint32_t {
    imageWidth = 256,
    imageLength = 257,
    bitsPerSampleTag = 258,
    orientationTag = 274,
    samplesPerPixelTag = 277,
    rowsPerStripTag = 278,
    tileWidthTag = 322,
    xResolutionTag = 282,
    yResolutionTag = 283,
    resolutionUnitTag = 296,
    tileLengthTag = 323,
    xmpTag = 700,
    iptcTag = 33723,
};
constexpr uint32_t inches = 2, centimetres = 3;
// Caps what ValueBytes allocates, because the count comes from the file and could declare up to 4
// GB.
constexpr uint32_t largestBlock = 8000000;

// A short read counts as failure, so callers never decode a partly filled buffer.
bool ReadAt(std::FILE* file, long offset, uint8_t* bytes, size_t count) {
    return offset >= 0 && std::fseek(file, offset, SEEK_SET) == 0 && std::fread(bytes, 1, count, file) == count;
}

// An entry's first value, SHORT or LONG, inline or where its offset points; 0 for any other.
uint32_t FirstValue(std::FILE* file, const TiffByteOrder& order, const uint8_t* entry) {
    const uint32_t type = order.U16(entry + 2), count = order.U32(entry + 4);
    const uint32_t size = type == tiffShort ? 2 : type == tiffLong ? 4 : 0;
    if (size == 0 || count == 0) return 0;
    const uint8_t* value = entry + 8;
    uint8_t stored[4];
    // The entry's last four bytes hold the values themselves if they fit, otherwise their offset:
    // two SHORTs or one LONG are inline, three SHORTs are not. Only the first value is fetched,
    // however large the count.
    if (count > 4 / size) {
        const uint32_t offset = order.U32(entry + 8);
        if (offset > lastOffset || !ReadAt(file, long(offset), stored, size)) return 0;
        value = stored;
    }
    return size == 2 ? order.U16(value) : order.U32(value);
}

void Take(TiffDirectory& directory, uint32_t tag, uint32_t value) {
    switch (tag) {
    case imageWidth: directory.width = value; break;
    case imageLength: directory.height = value; break;
    case bitsPerSampleTag: directory.bitsPerSample = value; break;
    // Values outside 1 to 8 fall back to 1, so users of the field need no range check.
    case orientationTag: directory.orientation = value >= 1 && value <= 8 ? int32_t(value) : 1; break;
    case samplesPerPixelTag: directory.samplesPerPixel = value; break;
    case rowsPerStripTag: directory.rowsPerStrip = value; break;
    case tileWidthTag: directory.tileWidth = value; break;
    case tileLengthTag: directory.tileLength = value; break;
    default: break;
    }
}

// Calls visit(order, entry) for each entry of the first directory; none for a BigTIFF or a
// file that is not a TIFF.
void ForEachEntry(std::FILE* file, const std::function<void(const TiffByteOrder&, const uint8_t*)>& visit) {
    uint8_t header[8];
    if (!ReadAt(file, 0, header, sizeof header)) return;
    const std::optional<TiffByteOrder> order = TiffHeaderOrder(header);
    if (!order) return;
    const uint32_t start = order->U32(header + 4);
    uint8_t countBytes[2];
    if (start > lastOffset || !ReadAt(file, long(start), countBytes, 2)) return;
    const uint32_t count = order->U16(countBytes);
    // Entries are read one by one: a declared count costs nothing past the file's end.
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t entry[entryBytes];
        // With the start capped at lastOffset, the furthest entry lies 2 + 65534 * 12 bytes later,
        // which still fits a 32-bit long. A failed read ends the walk but keeps the entries
        // already visited.
        if (!ReadAt(file, long(start) + 2 + long(i * entryBytes), entry, entryBytes)) break;
        visit(*order, entry);
    }
}

// A single RATIONAL's value, where its offset points; 0 for any other or over 0.
double Rational(std::FILE* file, const TiffByteOrder& order, const uint8_t* entry) {
    uint8_t value[8];
    // Eight bytes never fit in an entry, so this field is always an offset for a RATIONAL. The
    // type and count are tested before anything is read there.
    const uint32_t offset = order.U32(entry + 8);
    if (order.U16(entry + 2) != tiffRational || order.U32(entry + 4) != 1 || offset > lastOffset ||
        !ReadAt(file, long(offset), value, sizeof value) || order.U32(value + 4) == 0)
        return 0.0;
    return double(order.U32(value)) / double(order.U32(value + 4));
}

TiffDirectory DirectoryFromStart(std::FILE* file) {
    TiffDirectory directory;
    double x = 0.0, y = 0.0;
    uint32_t unit = inches;
    ForEachEntry(file, [&](const TiffByteOrder& order, const uint8_t* entry) {
        const uint32_t tag = order.U16(entry);
        if (tag == xResolutionTag) x = Rational(file, order, entry);
        if (tag == yResolutionTag) y = Rational(file, order, entry);
        if (tag == resolutionUnitTag) unit = FirstValue(file, order, entry);
        // An orientation that is not a single SHORT is skipped here, leaving the field as it was,
        // instead of going through FirstValue, which would also accept a LONG.
        if (tag == orientationTag && (order.U16(entry + 2) != tiffShort || order.U32(entry + 4) != 1)) return;
        Take(directory, tag, FirstValue(file, order, entry));
    });
    // Done after the walk because the unit's tag, 296, sorts after the resolutions, 282 and 283.
    // If StatedDpi refuses the values, both dpi fields stay 0.
    if (unit == inches || unit == centimetres)
        StatedDpi(x, y, unit == centimetres, directory.dpiX, directory.dpiY);
    return directory;
}

// An entry's values as bytes, inline or where its offset points, for the types given; LONG
// values little-endian, as libtiff gives them. Empty for another type or more than largestBlock.
std::vector<uint8_t> ValueBytes(std::FILE* file, const TiffByteOrder& order, const uint8_t* entry, bool longs) {
    const uint32_t type = order.U16(entry + 2), count = order.U32(entry + 4);
    const uint32_t size = type == tiffByte || type == tiffUndefined ? 1 : type == tiffLong && longs ? 4 : 0;
    // Dividing the limit instead of multiplying the count avoids overflow: LONGs are refused above
    // 2000000, single bytes above 8000000.
    if (size == 0 || count == 0 || count > largestBlock / size) return {};
    std::vector<uint8_t> bytes(size_t(count) * size);
    if (bytes.size() <= 4) {
        std::copy(entry + 8, entry + 8 + bytes.size(), bytes.begin());
    } else {
        const uint32_t offset = order.U32(entry + 8);
        if (offset > lastOffset || !ReadAt(file, long(offset), bytes.data(), bytes.size())) return {};
    }
    // Only LONGs have an order to change: big-endian 00 00 01 02 becomes 02 01 00 00. The size is
    // a multiple of four here, so the steps land exactly on the end.
    if (size == 4 && order.bigEndian)
        for (auto at = bytes.begin(); at != bytes.end(); at += 4) std::reverse(at, at + 4);
    return bytes;
}

} // namespace

TiffDirectory ReadTiffDirectory(std::FILE* file) {
    const long position = std::ftell(file);
    const TiffDirectory directory = DirectoryFromStart(file);
    std::fseek(file, position, SEEK_SET);
    return directory;
}

int64_t TiffBlockBytes(const TiffDirectory& d) {
    // Each sample is rounded up to whole bytes: three samples of 16 bits take 6 bytes a pixel, and
    // one of 12 bits takes 2.
    const int64_t pixelBytes = int64_t(d.samplesPerPixel) * ((d.bitsPerSample + 7) / 8);
    if (d.tileWidth > 0 && d.tileLength > 0) return int64_t(d.tileWidth) * d.tileLength * pixelBytes;
    // A strip is never counted as taller than the picture, so a huge declared rowsPerStrip means
    // one strip of all rows.
    const uint32_t rows = d.rowsPerStrip == 0 ? d.height : std::min(d.rowsPerStrip, d.height);
    return int64_t(d.width) * rows * pixelBytes;
}

PictureMetadata TiffMetadata(std::FILE* file) {
    const long position = std::ftell(file);
    PictureMetadata metadata;
    ForEachEntry(file, [&](const TiffByteOrder& order, const uint8_t* entry) {
        const uint32_t tag = order.U16(entry);
        // The first entry that yields bytes wins; a repeated tag is read only while the result is
        // still empty. LONG values are accepted for IPTC but not for XMP.
        if (tag == xmpTag && metadata.xmp.empty()) metadata.xmp = ValueBytes(file, order, entry, false);
        if (tag == iptcTag && metadata.iptc.empty()) metadata.iptc = ValueBytes(file, order, entry, true);
    });
    std::fseek(file, position, SEEK_SET);
    return metadata;
}
