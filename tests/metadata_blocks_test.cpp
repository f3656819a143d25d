// The EXIF block made true of an upright output, a JPEG's blocks, a PNG's and a JPEG's
// resolution and a PNG's chunk lengths as the files say them: the fields changed in place,
// the blocks as libvips reads them, and damaged or hostile bytes passed over without reading
// past them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "image/exif_fields.h"
#include "image/exif_orientation.h"
#include "image/exif_upright.h"
#include "image/iptc_block.h"
#include "image/jpeg_metadata.h"
#include "image/jpeg_resolution.h"
#include "image/picture_file.h"
#include "image/png_chunks.h"
#include "image/png_resolution.h"
#include "support/picture_decoding.h"
#include "support/picture_fixtures.h"
#include "support/test_support.h"

namespace {

// A TIFF structure of either byte order: IFD0 with the orientation and the EXIF directory's
// offset, then that directory with the pixel sizes as SHORTs.
class TiffBuilder {
public:
    explicit TiffBuilder(bool bigEndian) : big(bigEndian) {
        bytes.assign(2, uint8_t(big ? 'M' : 'I'));
        U16(42);
        U32(8);
    }
    void U16(uint32_t v) {
        bytes.push_back(uint8_t(big ? v >> 8 : v));
        bytes.push_back(uint8_t(big ? v : v >> 8));
    }
    void U32(uint32_t v) {
        if (big) { U16(v >> 16); U16(v & 0xFFFF); }
        else { U16(v & 0xFFFF); U16(v >> 16); }
    }
    void Entry(uint16_t tag, uint16_t type, uint32_t value) {
        U16(tag);
        U16(type);
        U32(1);
        if (type == 3) { U16(value); U16(0); }
        else U32(value);
    }
    std::vector<uint8_t> Camera(uint32_t orientation, uint32_t width, uint32_t height) {
        U16(2);
        Entry(0x0112, 3, orientation);
        Entry(0x8769, 4, 8 + 2 + 24 + 4);
        U32(0);
        U16(2);
        Entry(0xA002, 3, width);
        Entry(0xA003, 3, height);
        U32(0);
        return bytes;
    }
    // IFD0 with XResolution and YResolution (x and y over denominator) and, unless unit is
    // negative, ResolutionUnit.
    std::vector<uint8_t> Resolution(uint32_t x, uint32_t y, int unit, uint32_t denominator = 1) {
        const uint32_t entries = unit < 0 ? 2 : 3;
        const uint32_t values = 8 + 2 + 12 * entries + 4;
        U16(entries);
        Entry(0x011A, 5, values);
        Entry(0x011B, 5, values + 8);
        if (unit >= 0) Entry(0x0128, 3, uint32_t(unit));
        U32(0);
        for (uint32_t numerator : {x, y}) {
            U32(numerator);
            U32(denominator);
        }
        return bytes;
    }
    uint32_t Read16(const std::vector<uint8_t>& b, size_t at) const {
        return big ? uint32_t(b[at]) << 8 | b[at + 1] : uint32_t(b[at + 1]) << 8 | b[at];
    }
    uint32_t Read32(const std::vector<uint8_t>& b, size_t at) const {
        return big ? Read16(b, at) << 16 | Read16(b, at + 2) : Read16(b, at + 2) << 16 | Read16(b, at);
    }
    bool big;
    std::vector<uint8_t> bytes;
};

std::vector<uint8_t> WithHeader(const std::vector<uint8_t>& tiff) {
    std::vector<uint8_t> block(6 + tiff.size());
    const char header[] = "Exif";
    std::copy(header, header + 4, block.begin());
    std::copy(tiff.begin(), tiff.end(), block.begin() + 6);
    return block;
}

TEST(ExifUprightTest, OrientationAndSizesChangedInPlace) {
    for (const bool big : {false, true}) {
        SCOPED_TRACE(big ? "big-endian" : "little-endian");
        TiffBuilder tiff(big);
        const std::vector<uint8_t> block = WithHeader(tiff.Camera(6, 4000, 3000));
        // A side beyond a SHORT turns its entry into a LONG.
        const std::vector<uint8_t> upright = UprightExif(block, 90000, 120);
        ASSERT_EQ(upright.size(), block.size());
        const std::vector<uint8_t> t = ExifTiffStructure(upright);
        EXPECT_EQ(tiff.Read16(t, 10 + 8), 1u);                   // orientation
        EXPECT_EQ(tiff.Read16(t, 40 + 2), 4u);                   // width now a LONG
        EXPECT_EQ(tiff.Read32(t, 40 + 8), 90000u);
        EXPECT_EQ(tiff.Read16(t, 52 + 2), 3u);                   // height still a SHORT
        EXPECT_EQ(tiff.Read16(t, 52 + 8), 120u);
    }
}

// Each block is given back as it is: nothing this cannot follow is changed or read past.
TEST(ExifUprightTest, DamagedBlocksComeBackUnchanged) {
    TiffBuilder tiff(false);
    const std::vector<uint8_t> whole = tiff.Camera(6, 10, 20);
    std::vector<uint8_t> hugeCount = whole, farDirectory = whole, exifBeyond = whole, lowExif = whole;
    hugeCount[8] = hugeCount[9] = 0xFF;                          // 65535 entries in IFD0
    farDirectory[4] = farDirectory[7] = 0x7F;                    // IFD0 past the end
    exifBeyond[10 + 12 + 8] = 0xF0;                              // EXIF directory past the end
    lowExif[10 + 12 + 8] = 2;                                    // EXIF directory inside the header
    lowExif[10 + 12 + 9] = 0;
    const std::vector<std::vector<uint8_t>> blocks = {
        {}, {'E', 'x', 'i', 'f', 0, 0}, {'I', 'I', 42}, std::vector<uint8_t>(whole.begin(), whole.begin() + 20),
        hugeCount, farDirectory, {'M', 'M', 0, 43, 0, 0, 0, 8},
    };
    for (size_t i = 0; i < blocks.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(UprightExif(blocks[i], 1, 1), blocks[i]);
    }
    // A directory that cannot be followed leaves the one before it changed.
    for (const std::vector<uint8_t>& block : {exifBeyond, lowExif}) {
        const std::vector<uint8_t> upright = UprightExif(block, 1, 1);
        EXPECT_EQ(tiff.Read16(upright, 10 + 8), 1u);
        EXPECT_EQ(std::vector<uint8_t>(upright.begin() + 40, upright.end()),
                  std::vector<uint8_t>(block.begin() + 40, block.end()));
    }
}

// The orientation a block gives, in either byte order, with or without its header; none for
// a value out of range, another type or a block that is no TIFF structure.
TEST(ExifOrientationTest, TheTagOfTheFirstDirectory) {
    std::vector<uint8_t> asLong = TiffBuilder(false).Camera(6, 1, 1);
    asLong[10 + 2] = 4; // the orientation entry's type
    const struct {
        const char* name;
        std::vector<uint8_t> block;
        int32_t orientation;
    } cases[] = {
        {"little-endian", TiffBuilder(false).Camera(6, 4, 2), 6},
        {"big-endian, with its header", WithHeader(TiffBuilder(true).Camera(8, 4, 2)), 8},
        {"out of range", TiffBuilder(false).Camera(9, 4, 2), 0},
        {"a LONG", asLong, 0},
        {"no orientation", TiffBuilder(false).Resolution(72, 72, 2), 0},
        {"cut inside the directory", std::vector<uint8_t>(asLong.begin(), asLong.begin() + 20), 0},
        {"no TIFF structure", {'E', 'x', 'i', 'f', 0, 0}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ExifOrientation(c.block), c.orientation) << c.name;
}

// A camera's block: IFD0 with the make, the orientation and the EXIF directory; that with an
// exposure time (a RATIONAL), a date whose value lies past the end, an interoperability
// directory past the end and the pixel width.
std::vector<uint8_t> CameraBlock(bool big) {
    TiffBuilder tiff(big);
    tiff.U16(3);
    tiff.U16(0x010F), tiff.U16(2), tiff.U32(6), tiff.U32(50);
    tiff.Entry(0x0112, 3, 6);
    tiff.Entry(0x8769, 4, 56);
    tiff.U32(0);
    for (char c : std::string("Canon", 6)) tiff.bytes.push_back(uint8_t(c));
    tiff.U16(4);
    tiff.U16(0x829A), tiff.U16(5), tiff.U32(1), tiff.U32(110);
    tiff.U16(0x9003), tiff.U16(2), tiff.U32(20), tiff.U32(0x7FFFFFF0);
    tiff.Entry(0xA005, 4, 4000);
    tiff.Entry(0xA002, 3, 4000);
    tiff.U32(0);
    tiff.U32(1), tiff.U32(250);
    return tiff.bytes;
}

// Of IFD0 only what tells of the making, of the EXIF directory nothing kept for compressed
// pictures; values little-endian whatever the block's order; nothing that lies outside the
// block.
TEST(ExifFieldsTest, TheMakingAndTheExifDirectoryInTheOutputsOrder) {
    for (const bool big : {false, true}) {
        SCOPED_TRACE(big ? "big-endian" : "little-endian");
        const std::vector<TiffField> fields = ExifFields(WithHeader(CameraBlock(big)));
        ASSERT_EQ(fields.size(), 2u);
        EXPECT_EQ(fields[0].tag, 0x010F);
        EXPECT_EQ(fields[0].type, tiffAscii);
        EXPECT_EQ(fields[0].value, std::vector<uint8_t>({'C', 'a', 'n', 'o', 'n', 0}));
        EXPECT_EQ(fields[1].tag, 0x8769);
        ASSERT_EQ(fields[1].directory.size(), 1u);
        const TiffField& exposure = fields[1].directory[0];
        EXPECT_EQ(exposure.tag, 0x829A);
        EXPECT_EQ(exposure.type, tiffRational);
        EXPECT_EQ(exposure.value, std::vector<uint8_t>({1, 0, 0, 0, 250, 0, 0, 0}));
    }
}

TEST(ExifFieldsTest, HostileBlocksGiveNoMoreThanTheyHold) {
    const std::vector<uint8_t> camera = CameraBlock(false);
    struct Case {
        std::vector<uint8_t> block;
        std::vector<uint16_t> tags;
    };
    const Case cases[] = {
        {{}, {}},
        {{'I', 'I', 42, 0, 0xFF, 0xFF, 0xFF, 0x7F}, {}}, // IFD0 past the end
        {std::vector<uint8_t>(camera.begin(), camera.begin() + 60), {0x010F}}, // the EXIF directory cut
    };
    for (const Case& c : cases) {
        std::vector<uint16_t> tags;
        for (const TiffField& field : ExifFields(c.block)) tags.push_back(field.tag);
        EXPECT_EQ(tags, c.tags);
    }
    // Ten thousand entries all naming the same long value copy it no more than the block's size.
    TiffBuilder tiff(false);
    const uint32_t entries = 10000, valueAt = 8 + 2 + 12 * entries + 4;
    tiff.U16(entries);
    for (uint32_t i = 0; i < entries; ++i) tiff.U16(0x010F), tiff.U16(7), tiff.U32(1000), tiff.U32(valueAt);
    tiff.U32(0);
    tiff.bytes.resize(valueAt + 1000, 'x');
    size_t copied = 0;
    for (const TiffField& field : ExifFields(tiff.bytes)) copied += field.value.size();
    EXPECT_GT(copied, 0u);
    EXPECT_LE(copied, tiff.bytes.size());
}

// The parts as one file at path, opened at offset.
std::FILE* OpenParts(const std::string& path, const std::vector<std::vector<uint8_t>>& parts, long offset) {
    std::vector<uint8_t> file;
    for (const auto& part : parts) file.insert(file.end(), part.begin(), part.end());
    WriteWholeFile(path, file);
    std::FILE* opened = std::fopen(path.c_str(), "rb");
    if (opened) std::fseek(opened, offset, SEEK_SET);
    return opened;
}

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// The records out of a Photoshop resource block, past other resources with odd names and
// sizes; bare records as they are, and nothing of a block that cannot be followed.
TEST(IptcBlockTest, RecordsOutOfAResourceBlockAndBack) {
    const std::string photoshop("Photoshop 3.0\0", 14), records("\x1c\x02\x05\0\x03Sky", 8);
    const std::string resolution = std::string("8BIM\x03\xed\x01x\0\0\0\x03", 12) + "abc" + std::string(1, '\0');
    const std::string iptcResource = std::string("8BIM\x04\x04\0\0\0\0\0\x08", 12) + records;
    struct Case {
        const char* what;
        std::string block, records;
    };
    const Case cases[] = {
        {"records alone", records, records},
        {"the IPTC resource", photoshop + iptcResource, records},
        {"after another resource", photoshop + resolution + iptcResource, records},
        {"no IPTC resource", photoshop + resolution, ""},
        {"the IPTC resource cut", photoshop + iptcResource.substr(0, 15), ""},
        {"a size past the end", photoshop + std::string("8BIM\x04\x04\0\0\x7f\xff\xff\xff", 12) + records, ""},
        {"no resource signature", photoshop + "8BIX" + iptcResource.substr(4), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(IptcRecords(Bytes(c.block)), Bytes(c.records)) << c.what;
    EXPECT_EQ(PhotoshopIptc(Bytes(records)), Bytes(photoshop + iptcResource));
    EXPECT_EQ(PhotoshopIptc(Bytes(photoshop + resolution)), Bytes(photoshop + resolution));
    // An odd count of record bytes is padded to even inside the block.
    const std::vector<uint8_t> odd = PhotoshopIptc(Bytes(records + "!"));
    EXPECT_EQ(odd.size() % 2, 0u);
    EXPECT_EQ(IptcRecords(odd), Bytes(records + "!"));
}

class PngResolutionTest : public EngineTest {};

std::vector<uint8_t> Chunk(const char* type, std::vector<uint8_t> data, uint32_t declared) {
    std::vector<uint8_t> c;
    for (int shift = 24; shift >= 0; shift -= 8) c.push_back(uint8_t(declared >> shift));
    for (int i = 0; i < 4; ++i) c.push_back(uint8_t(type[i]));
    for (uint8_t byte : data) c.push_back(byte);
    c.resize(c.size() + 4); // the CRC is not read
    return c;
}

// Only a pHYs chunk in metres before the image data declares a resolution; a chunk there that
// declares more bytes than the file holds is found before any decoder reserves them.
TEST_F(PngResolutionTest, OnlyAPhysChunkInMetresBeforeTheDataCounts) {
    const std::vector<uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const std::vector<uint8_t> header = Chunk("IHDR", std::vector<uint8_t>(13), 13);
    const std::vector<uint8_t> metres = Chunk("pHYs", {0, 0, 0x0B, 0x13, 0, 0, 0x0B, 0x13, 1}, 9);
    const std::vector<uint8_t> noUnit = Chunk("pHYs", {0, 0, 0x0B, 0x13, 0, 0, 0x0B, 0x13, 0}, 9);
    const std::vector<uint8_t> zero = Chunk("pHYs", {0, 0, 0, 0, 0, 0, 0x0B, 0x13, 1}, 9);
    const std::vector<uint8_t> data = Chunk("IDAT", {1, 2}, 2);
    const std::vector<uint8_t> huge = Chunk("tEXt", {}, 0xFFFFFFF0);
    const std::vector<uint8_t> flipped = Chunk("iTXt", std::vector<uint8_t>(59), 0x4000003B);
    struct Case {
        const char* name;
        std::vector<std::vector<uint8_t>> parts;
        bool declared;
        bool within = true; // PngChunksWithinFile
    } cases[] = {
        {"pHYs before IDAT", {signature, header, metres, data}, true},
        {"none", {signature, header, data}, false},
        {"pHYs after IDAT", {signature, header, data, metres}, false},
        {"pHYs without a unit", {signature, header, noUnit, data}, false},
        {"pHYs of 0 pixels", {signature, header, zero, data}, false},
        // Past PNG's largest length: libpng refuses it unread.
        {"a chunk declaring 4 GB", {signature, header, huge, metres}, false},
        {"a text chunk declaring 1 GB", {signature, header, flipped, data}, false, false},
        {"image data declaring more than the file", {signature, header, Chunk("IDAT", {1, 2}, 1000)}, false},
        {"cut inside pHYs", {signature, header, std::vector<uint8_t>(metres.begin(), metres.begin() + 12)}, false,
         false},
        {"not a PNG", {{'B', 'M'}, metres}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::FILE* opened = OpenParts(ScratchPath("resolution.png"), c.parts, 3);
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(PngDeclaresResolution(opened), c.declared);
        EXPECT_EQ(std::ftell(opened), 0) << "left at the start";
        EXPECT_EQ(PngChunksWithinFile(opened), c.within);
        EXPECT_EQ(std::ftell(opened), 0) << "left at the start";
        std::fclose(opened);
    }
}

class JpegMetadataTest : public EngineTest {};

PictureMetadata JpegMetadataOf(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    EXPECT_NE(file, nullptr) << path;
    if (!file) return {};
    PictureMetadata metadata = JpegMetadata(file);
    std::fclose(file);
    return metadata;
}

// The blocks as libvips gives them on Linux, so both platforms carry the same bytes; a file cut
// inside a segment keeps the blocks before it.
TEST_F(JpegMetadataTest, BlocksAsLibvipsReadsThem) {
    FixturePicture picture = RgbFixture(8, 8, [](int x, int y) { return Rgb{uint8_t(x), uint8_t(y), 9}; });
    picture.metadata = {{"exif-ifd0-Make", "Camera"},
                        {"xmp-data", "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"/>"},
                        {"iptc-data", std::string("Photoshop 3.0\0" "8BIM\x04\x04\0\0\0\0\0\x00", 27)}};
    const std::string path = ScratchPath("camera.jpg");
    SaveFixture(picture, path);
    OpenedPictureFile opened;
    ASSERT_TRUE(OpenPictureFile(path, opened));
    const PictureMetadata read = JpegMetadataOf(path);
    ASSERT_FALSE(read.exif.empty());
    EXPECT_EQ(read.exif, opened.picture.info.metadata.exif);
    EXPECT_EQ(read.xmp, opened.picture.info.metadata.xmp);
    EXPECT_EQ(read.iptc, opened.picture.info.metadata.iptc);

    std::vector<uint8_t> file = ReadWholeFile(path);
    const size_t xmpAt = std::string(file.begin(), file.end()).find("http://ns.adobe.com/xap/1.0/");
    ASSERT_NE(xmpAt, std::string::npos);
    file.resize(xmpAt + 10);
    WriteWholeFile(path, file);
    const PictureMetadata cut = JpegMetadataOf(path);
    EXPECT_EQ(cut.exif, read.exif);
    EXPECT_TRUE(cut.xmp.empty());
}

std::vector<uint8_t> Jfif(uint8_t units, uint16_t x, uint16_t y) {
    return JpegSegment(0xE0, {'J', 'F', 'I', 'F', 0, 1, 1, units, uint8_t(x >> 8), uint8_t(x), uint8_t(y >> 8),
                              uint8_t(y), 0, 0});
}

std::vector<uint8_t> ExifSegment(const std::vector<uint8_t>& tiff) { return JpegSegment(0xE1, WithHeader(tiff)); }

class JpegResolutionTest : public EngineTest {};

// The JFIF densities where their unit is one, else the first EXIF block's resolution, else
// none; whatever the decoders make up for a file without one.
TEST_F(JpegResolutionTest, JfifThenExifElseNone) {
    const std::vector<uint8_t> start = {0xFF, 0xD8}, imageData = {0xFF, 0xDA, 0, 2};
    const std::vector<uint8_t> exif200 = ExifSegment(TiffBuilder(false).Resolution(200, 200, 2));
    const std::vector<uint8_t> jfif300 = Jfif(1, 300, 300);
    std::vector<uint8_t> cutExif = TiffBuilder(false).Resolution(72, 72, 2);
    cutExif.resize(cutExif.size() - 12);
    const struct {
        const char* name;
        std::vector<std::vector<uint8_t>> parts;
        double dpiX, dpiY;
    } cases[] = {
        {"JFIF in inches", {start, Jfif(1, 300, 150), imageData}, 300.0, 150.0},
        {"JFIF in centimetres", {start, Jfif(2, 118, 118), imageData}, 299.72, 299.72},
        {"JFIF of no unit", {start, Jfif(0, 1, 1), imageData}, 0.0, 0.0},
        {"JFIF of one pixel per millimetre, libvips' none", {start, Jfif(2, 10, 10), imageData}, 0.0, 0.0},
        {"JFIF of a zero density", {start, Jfif(1, 0, 300), imageData}, 0.0, 0.0},
        {"EXIF alone", {start, exif200, imageData}, 200.0, 200.0},
        {"EXIF after a JFIF of no unit", {start, Jfif(0, 1, 1), exif200, imageData}, 200.0, 200.0},
        {"JFIF before the EXIF", {start, jfif300, exif200, imageData}, 300.0, 300.0},
        {"EXIF in centimetres, big-endian", {start, ExifSegment(TiffBuilder(true).Resolution(100, 50, 3)), imageData},
         254.0, 127.0},
        {"EXIF without a unit: inches", {start, ExifSegment(TiffBuilder(false).Resolution(300, 300, -1, 2)), imageData},
         150.0, 150.0},
        {"EXIF of no unit", {start, ExifSegment(TiffBuilder(false).Resolution(72, 72, 1)), imageData}, 0.0, 0.0},
        {"EXIF of a zero denominator", {start, ExifSegment(TiffBuilder(false).Resolution(72, 72, 2, 0)), imageData},
         0.0, 0.0},
        {"EXIF cut before its values", {start, ExifSegment(cutExif), imageData}, 0.0, 0.0},
        {"only the first EXIF", {start, ExifSegment(TiffBuilder(false).Camera(1, 2, 2)), exif200, imageData}, 0.0, 0.0},
        {"after the image data", {start, imageData, jfif300}, 0.0, 0.0},
        {"JFIF cut short", {start, std::vector<uint8_t>(jfif300.begin(), jfif300.begin() + 10)}, 0.0, 0.0},
        {"not a JPEG", {{'B', 'M'}, jfif300}, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::FILE* opened = OpenParts(ScratchPath("resolution.jpg"), c.parts, 1);
        ASSERT_NE(opened, nullptr);
        double dpiX = -1.0, dpiY = -1.0;
        JpegResolution(opened, dpiX, dpiY);
        EXPECT_NEAR(dpiX, c.dpiX, 1e-9);
        EXPECT_NEAR(dpiY, c.dpiY, 1e-9);
        EXPECT_EQ(std::ftell(opened), 1) << "left where it was";
        std::fclose(opened);
    }
}

} // namespace
