// A PNG's and a TIFF's metadata blocks as the program's own readers find them in the file,
// against what libvips gives for the same file: the blocks the Windows build carries are those
// the Linux build carries. Files cut short anywhere are read without reading past them.
#include "image/file_metadata.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "image/picture_file.h"
#include "support/picture_decoding.h"
#include "support/test_support.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A std::string built with an explicit length keeps its zero bytes here, which the keys and
// records below rely on.
Bytes Text(const std::string& text) { return {text.begin(), text.end()}; }
Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes joined;
    for (const Bytes& part : parts) joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}
Bytes BigEndian32(uint32_t v) { return {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)}; }
// Packs data as a zlib stream: compressBound gives the largest size it can need, compress sets
// size to what it used, and the resize trims the rest so that no stray bytes enter the chunk.
Bytes Compressed(const Bytes& data) {
    uLongf size = compressBound(uLong(data.size()));
    Bytes out(size);
    compress(out.data(), &size, data.data(), uLong(data.size()));
    out.resize(size);
    return out;
}

// Length, type, data and CRC, as PNG lays out a chunk. The CRC runs over type and data but not the
// length. With rightCrc false only its lowest bit is flipped, so the length stays true and a
// reader can still step over the chunk to the next one.
Bytes Chunk(const char* type, const Bytes& data, bool rightCrc = true) {
    const Bytes kind(type, type + 4);
    uLong crc = crc32(crc32(0, kind.data(), 4), data.data(), uInt(data.size()));
    return Join({BigEndian32(uint32_t(data.size())), kind, data, BigEndian32(uint32_t(crc) ^ (rightCrc ? 0 : 1))});
}

// A 2 x 2 RGB PNG with the given chunks before its image data and after it.
Bytes Png(const Bytes& before, const Bytes& after = {}) {
    // Width 2, height 2, 8 bits a sample, colour type 2 (RGB), then compression, filter and
    // interlace methods 0.
    const Bytes header = Join({BigEndian32(2), BigEndian32(2), {8, 2, 0, 0, 0}});
    // Each row starts with its filter byte, 0 for none, then two pixels of three samples: 2 x (1 +
    // 6) = 14 bytes.
    const Bytes rows = {0, 10, 20, 30, 40, 50, 60, 0, 70, 80, 90, 100, 110, 120};
    return Join({{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}, Chunk("IHDR", header), before,
                 Chunk("IDAT", Compressed(rows)), after, Chunk("IEND", {})});
}

// The smallest whole TIFF, used as an EXIF block: byte order, 42, directory at offset 8, zero
// entries and no next directory, 8 + 2 + 4 = 14 bytes. The two byte orders make the blocks differ,
// so a test can tell which one was taken.
const Bytes littleTiff = {'I', 'I', 42, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0};
const Bytes bigTiff = {'M', 'M', 0, 42, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0};
const Bytes xmp = Text("<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"/>");
// The length 18 takes in the zero byte that ends the 17-character keyword; without it the literal
// would stop before the zero.
const Bytes xmpKey = Text(std::string("XML:com.adobe.xmp\0", 18));
// One IPTC record, the caption, as TIFF holds it: a whole number of LONGs.
const Bytes iptc = Text(std::string("\x1c\x02\x78\x00\x0d" "Cross caption\0\0\0\0", 20));

// One directory entry without its count, which Tiff works out from the size of values and the
// type.
struct TiffEntry {
    uint16_t tag, type;
    Bytes values; // in the file's byte order
};

// Appends the low size bytes of value. For 0x0102 in two bytes, big-endian shifts by 8 and then 0
// and gives 01 02; little-endian shifts by 0 and then 8 and gives 02 01.
void Put(Bytes& bytes, uint32_t value, int size, bool bigEndian) {
    for (int i = 0; i < size; ++i) bytes.push_back(uint8_t(value >> 8 * (bigEndian ? size - 1 - i : i)));
}

// A 2 x 1 RGB TIFF of one strip with the picture's tags and the given ones.
Bytes Tiff(bool big, std::vector<TiffEntry> extra) {
    std::vector<TiffEntry> entries;
    const auto Short = [big](uint32_t v) { Bytes b; Put(b, v, 2, big); return b; };
    const auto Long = [big](uint32_t v) { Bytes b; Put(b, v, 4, big); return b; };
    const Bytes pixels = {10, 20, 30, 40, 50, 60};
    // The strip offset 8 holds only because the pixels are written straight after the 8-byte
    // header. BitsPerSample (258) is three SHORTs, 6 bytes, so it is stored outside its entry.
    entries = {{256, 3, Short(2)}, {257, 3, Short(1)}, {258, 3, Join({Short(8), Short(8), Short(8)})},
               {259, 3, Short(1)}, {262, 3, Short(2)}, {273, 4, Long(8)}, {277, 3, Short(3)},
               {278, 3, Short(1)}, {279, 4, Long(uint32_t(pixels.size()))}};
    entries.insert(entries.end(), extra.begin(), extra.end());
    // TIFF wants directory entries in ascending tag order, wherever the extra tags were given.
    std::sort(entries.begin(), entries.end(), [](const TiffEntry& a, const TiffEntry& b) { return a.tag < b.tag; });
    Bytes file = {uint8_t(big ? 'M' : 'I'), uint8_t(big ? 'M' : 'I')};
    Put(file, 42, 2, big);
    Put(file, 0, 4, big); // the directory's offset, set below
    file.insert(file.end(), pixels.begin(), pixels.end());
    // One offset for each entry, also for those whose value fits inline, so that at[i] belongs to
    // entries[i]; the inline ones go unused.
    std::vector<uint32_t> at;
    for (const TiffEntry& entry : entries) {
        at.push_back(uint32_t(file.size()));
        if (entry.values.size() > 4) file.insert(file.end(), entry.values.begin(), entry.values.end());
        // TIFF offsets must be even; the padding also puts the directory on an even offset.
        if (file.size() % 2) file.push_back(0);
    }
    const uint32_t directory = uint32_t(file.size());
    Put(file, uint32_t(entries.size()), 2, big);
    for (size_t i = 0; i < entries.size(); ++i) {
        const TiffEntry& e = entries[i];
        // Type 3 is SHORT and 4 is LONG; BYTE (1) and UNDEFINED (7) take one byte. The entry
        // stores a count of values, not bytes: the 20 bytes of iptc count 5 as LONGs and 20 as
        // UNDEFINED.
        const uint32_t size = e.type == 3 ? 2 : e.type == 4 ? 4 : 1;
        Put(file, e.tag, 2, big);
        Put(file, e.type, 2, big);
        Put(file, uint32_t(e.values.size() / size), 4, big);
        if (e.values.size() > 4) {
            Put(file, at[i], 4, big);
        } else {
            Bytes inline4 = e.values;
            // A value of up to four bytes stands in the entry itself, at the left of the field: a
            // big-endian SHORT 2 becomes 00 02 00 00.
            inline4.resize(4);
            file.insert(file.end(), inline4.begin(), inline4.end());
        }
    }
    Put(file, 0, 4, big);
    Bytes offset;
    Put(offset, directory, 4, big);
    // Only now is the directory's place known, so it overwrites the four zero bytes at offset 4.
    std::copy(offset.begin(), offset.end(), file.begin() + 4);
    return file;
}

// The LONGs of a big-endian file hold the same bytes in their order.
Bytes Swapped32(Bytes bytes) {
    // libtiff hands LONGs over in the machine's byte order, so on a little-endian machine 1c 02 78
    // 00 comes back as 00 78 02 1c. Fewer than four bytes at the end would stay as they are.
    for (auto at = bytes.begin(); at + 4 <= bytes.end(); at += 4) std::reverse(at, at + 4);
    return bytes;
}

class FileMetadataTest : public EngineTest {
protected:
    // Leaves the bytes in the scratch file "picture", which the libvips comparison opens
    // afterwards. The stream is put at offset 3, neither the start nor a chunk boundary, so the
    // reader has to seek for itself and then restore the position.
    PictureMetadata Read(const Bytes& bytes, const std::string& formatName) {
        const std::string path = ScratchPath("picture");
        WriteWholeFile(path, bytes);
        std::FILE* file = std::fopen(path.c_str(), "rb");
        EXPECT_NE(file, nullptr);
        if (!file) return {};
        std::fseek(file, 3, SEEK_SET);
        PictureMetadata metadata = FileMetadata(file, formatName);
        EXPECT_EQ(std::ftell(file), 3) << "left where it was";
        std::fclose(file);
        return metadata;
    }
};

TEST_F(FileMetadataTest, BlocksAsLibvipsGivesThem) {
    const Bytes exifChunk = Chunk("eXIf", littleTiff);
    // The expected blocks stand in the order EXIF, XMP, IPTC; an empty one means the file must
    // give none.
    const struct {
        const char* name;
        Bytes file;
        const char* formatName;
        PictureMetadata expected;
    } cases[] = {
        {"PNG: eXIf and an iTXt XMP", Png(Join({exifChunk, Chunk("iTXt", Join({xmpKey, {0, 0, 0, 0}, xmp}))})),
         "PNG", {littleTiff, xmp, {}}},
        {"PNG: a zTXt XMP", Png(Chunk("zTXt", Join({xmpKey, {0}, Compressed(xmp)}))), "PNG", {{}, xmp, {}}},
        {"PNG: a compressed iTXt XMP", Png(Chunk("iTXt", Join({xmpKey, {1, 0}, Text("en"), {0, 0}, Compressed(xmp)}))),
         "PNG", {{}, xmp, {}}},
        {"PNG: the first eXIf, the last XMP up to a zero byte",
         Png(Join({exifChunk, Chunk("eXIf", bigTiff), Chunk("tEXt", Join({xmpKey, Text("first")})),
                   Chunk("tEXt", Join({xmpKey, Text("last"), {0}, Text("tail")}))})),
         "PNG", {littleTiff, Text("last"), {}}},
        {"PNG: wrong CRCs and byte orders passed over",
         Png(Join({Chunk("eXIf", littleTiff, false), Chunk("eXIf", Text("XX*")), Chunk("eXIf", bigTiff),
                   Chunk("tEXt", Join({xmpKey, xmp})), Chunk("tEXt", Join({xmpKey, Text("damaged")}), false)})),
         "PNG", {bigTiff, xmp, {}}},
        {"PNG: other keys, and blocks after the image data",
         Png(Chunk("tEXt", Text(std::string("XML:com.adobe.xmpX\0other", 24))),
             Join({exifChunk, Chunk("tEXt", Join({xmpKey, xmp}))})),
         "PNG", {}},
        {"TIFF: XMP as BYTEs, IPTC as LONGs", Tiff(false, {{700, 1, xmp}, {33723, 4, iptc}}), "TIFF", {{}, xmp, iptc}},
        {"TIFF: big-endian, each LONG as libtiff gives it", Tiff(true, {{700, 7, xmp}, {33723, 4, iptc}}), "TIFF",
         {{}, xmp, Swapped32(iptc)}},
        {"TIFF: IPTC as UNDEFINED, XMP inline", Tiff(true, {{700, 7, Text("<x/>")}, {33723, 7, iptc}}), "TIFF",
         {{}, Text("<x/>"), iptc}},
        {"TIFF: an XMP of SHORTs is none", Tiff(false, {{700, 3, xmp}}), "TIFF", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureMetadata read = Read(c.file, c.formatName);
        EXPECT_EQ(read.exif, c.expected.exif);
        EXPECT_EQ(read.xmp, c.expected.xmp);
        EXPECT_EQ(read.iptc, c.expected.iptc);
        OpenedPictureFile opened;
        // Opens the file that Read has just written for this case, so Read must come first. A
        // failed opening ends the test, as there would be nothing to compare.
        ASSERT_TRUE(OpenPictureFile(ScratchPath("picture"), opened));
        EXPECT_EQ(opened.picture.info.formatName, c.formatName);
        EXPECT_EQ(opened.picture.info.metadata.exif, read.exif) << "libvips";
        EXPECT_EQ(opened.picture.info.metadata.xmp, read.xmp) << "libvips";
        EXPECT_EQ(opened.picture.info.metadata.iptc, read.iptc) << "libvips";
    }
}

// Cut anywhere, a file gives the blocks that lie whole before the cut or none; lengths and
// counts far past the file's end cost nothing.
TEST_F(FileMetadataTest, CutAndHostileFiles) {
    const Bytes png = Png(Join({Chunk("eXIf", littleTiff), Chunk("zTXt", Join({xmpKey, {0}, Compressed(xmp)}))}));
    const Bytes tiff = Tiff(true, {{700, 1, xmp}, {33723, 4, iptc}});
    for (const auto& [whole, formatName] : {std::pair{png, "PNG"}, std::pair{tiff, "TIFF"}}) {
        const PictureMetadata all = Read(whole, formatName);
        // Tries each length from 0 to one byte short of the whole. The PNG's blocks precede its
        // image data, so late cuts leave both chunks whole; the TIFF's directory is written last,
        // so no cut leaves it complete.
        for (size_t size = 0; size < whole.size(); ++size) {
            const PictureMetadata cut = Read(Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(size)), formatName);
            EXPECT_TRUE(cut.xmp.empty() || cut.xmp == all.xmp) << size;
            EXPECT_TRUE(cut.exif.empty() || cut.exif == all.exif) << size;
        }
    }
    // Claims nearly 2 GB of data while 14 bytes and the rest of the small PNG follow.
    const Bytes hugeChunk = Join({BigEndian32(0x7FFFFFF0), Text("eXIf"), littleTiff});
    // Nine million equal bytes shrink to a small chunk with a right CRC, so only the inflated
    // size, above 8 MB, can rule it out.
    const Bytes bomb = Chunk("zTXt", Join({xmpKey, {0}, Compressed(Bytes(9000000, 'x'))}));
    EXPECT_TRUE(Read(Png(Join({bomb, hugeChunk})), "PNG").xmp.empty()) << "past libpng's 8 MB";
    // One entry, tag 0x02BC = 700 (XMP) of type BYTE, with count 0x7FFFFFFF and offset 16. The
    // offset lies inside the 22-byte file, but the count runs far past its end.
    const Bytes hugeCount = {'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0xBC, 2, 1, 0, 0xFF, 0xFF, 0xFF, 0x7F, 16, 0, 0, 0};
    EXPECT_TRUE(Read(hugeCount, "TIFF").xmp.empty());
    // The format name passed in decides what is read: the PNG that carries an eXIf gives none as
    // "GIF".
    EXPECT_TRUE(Read(png, "GIF").exif.empty());
}

} // namespace
