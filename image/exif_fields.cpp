#include "image/exif_fields.h"

#include <algorithm>

#include "image/exif_bytes.h"
#include "image/exif_upright.h"

namespace {

constexpr uint16_t exifPointer = 34665, gpsPointer = 34853, interoperabilityPointer = 40965;

enum class Level { first, exif, inner };

// The first directory's tags that tell of the picture's making rather than of its pixels,
// which the output's own fields describe.
bool TellsOfMaking(uint16_t tag) {
    switch (tag) {
    case 269: // document name
    case 270: // description
    case 271: // make
    case 272: // model
    case 285: // page name
    case 305: // software
    case 306: // date and time
    case 315: // artist
    case 316: // host computer
    case 18246: // rating
    case 18249: // rating percent
    case 33432: // copyright
    case 40091: case 40092: case 40093: case 40094: case 40095: // title, comment, author, keywords, subject
        return true;
    default:
        return false;
    }
}

// The EXIF directory's tags that EXIF gives to compressed pictures only: a TIFF's own fields
// say its sizes and its samples.
bool OnlyCompressed(uint16_t tag) {
    switch (tag) {
    case 0x9101: // components configuration
    case 0x9102: // compressed bits per pixel
    case 0xA002: // pixel width
    case 0xA003: // pixel height
        return true;
    default:
        return false;
    }
}

// The directory a pointer tag leads to from level, or none where the tag is no pointer there.
bool PointsFrom(Level level, uint16_t tag, Level& inner) {
    if (level == Level::first && (tag == exifPointer || tag == gpsPointer)) {
        inner = tag == exifPointer ? Level::exif : Level::inner;
        return true;
    }
    if (level == Level::exif && tag == interoperabilityPointer) {
        inner = Level::inner;
        return true;
    }
    return false;
}

struct TypeSize {
    size_t bytes; // one value's
    size_t unit;  // the part whose byte order turns: a rational is two longs
};

TypeSize SizeOf(uint32_t type) {
    switch (type) {
    case 1: case 2: case 6: case 7: return {1, 1};
    case 3: case 8: return {2, 2};
    case 4: case 9: case 11: return {4, 4};
    case 5: case 10: return {8, 4};
    case 12: return {8, 8};
    default: return {0, 0};
    }
}

class ExifReader {
public:
    explicit ExifReader(std::vector<uint8_t>& structure)
        : tiff(structure.data(), structure.size()), budget(structure.size()) {}

    std::vector<TiffField> Fields() { return tiff.Valid() ? Directory(tiff.U32(4), Level::first) : std::vector<TiffField>(); }

private:
    // The entries of the directory at offset. Pointers lead at most two levels down, so one
    // back to a directory already read cannot loop.
    std::vector<TiffField> Directory(size_t offset, Level level) {
        std::vector<TiffField> fields;
        tiff.ForEachEntry(offset, [&](uint16_t tag, size_t entry) {
            TiffField field{tag, uint16_t(tiff.U16(entry + 2)), tiff.U32(entry + 4), {}, {}};
            Level inner = Level::inner;
            if (PointsFrom(level, tag, inner)) {
                if (field.count != 1 || (field.type != tiffLong && field.type != tiffDirectory)) return;
                field.directory = Directory(tiff.U32(entry + 8), inner);
                if (field.directory.empty()) return;
                field.type = tiffLong;
                field.value.assign(4, 0);
            } else if (tag == exifPointer || tag == gpsPointer || tag == interoperabilityPointer ||
                       field.type == tiffDirectory || (level == Level::first && !TellsOfMaking(tag)) ||
                       (level == Level::exif && OnlyCompressed(tag)) || !Value(entry, field)) {
                return;
            }
            fields.push_back(std::move(field));
        });
        return fields;
    }

    // The entry's values, little-endian; false where they do not lie whole inside the block or
    // would take more than is left to copy.
    bool Value(size_t entry, TiffField& field) {
        const TypeSize size = SizeOf(field.type);
        if (size.bytes == 0 || field.count > budget / size.bytes) return false;
        const size_t bytes = field.count * size.bytes;
        const size_t at = bytes <= 4 ? entry + 8 : tiff.U32(entry + 8);
        if (!tiff.Holds(at, bytes)) return false;
        budget -= bytes;
        const uint8_t* from = tiff.At(at);
        field.value.assign(from, from + bytes);
        if (tiff.BigEndian())
            for (size_t i = 0; i < bytes; i += size.unit)
                std::reverse(field.value.begin() + std::ptrdiff_t(i), field.value.begin() + std::ptrdiff_t(i + size.unit));
        return true;
    }

    TiffBytes tiff;
    size_t budget;
};

} // namespace

std::vector<TiffField> ExifFields(const std::vector<uint8_t>& exif) {
    std::vector<uint8_t> structure = ExifTiffStructure(exif);
    return ExifReader(structure).Fields();
}
