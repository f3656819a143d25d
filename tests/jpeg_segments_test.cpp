// Metadata put into a finished JPEG stream's header, read back by libvips: each block where it
// fits one segment, the stream's own blocks and JFIF segment replaced, its pixels kept; the
// resolution in the program's own JFIF segment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/jpeg_profile.h"
#include "image/jpeg_segments.h"
#include "support/picture_decoding.h"
#include "support/picture_fixtures.h"
#include "support/test_support.h"

namespace {

// Adds nothing to EngineTest; it gives these tests a suite name of their own.
class JpegSegmentsTest : public EngineTest {};

// Copies the string's full length. Text with embedded zeros must therefore come as a std::string
// built with an explicit length, since a bare literal would end at its first zero.
std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Little-endian, IFD0 empty.
const std::vector<uint8_t> tiff = {'I', 'I', 42, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// Puts the six-byte EXIF signature before a TIFF structure, the form in which the block is
// expected back from the decoder.
std::vector<uint8_t> Exif(const std::vector<uint8_t>& structure) {
    std::vector<uint8_t> block = Bytes(std::string("Exif\0\0", 6));
    block.insert(block.end(), structure.begin(), structure.end());
    return block;
}
const std::vector<uint8_t> xmp = Bytes("<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"/>");
// The signature with its zero takes 14 bytes, followed by the 8BIM mark, the resource id 0x0404
// and zeros for an empty name and no data. Without the explicit length the conversion would stop
// after 13 characters.
const std::vector<uint8_t> iptc = Bytes(std::string("Photoshop 3.0\0" "8BIM\x04\x04\0\0\0\0\0\x00", 27));
// The 28 characters of the XMP namespace and the zero that ends them, which precede the packet in
// its segment.
const size_t xmpSignatureBytes = 29;

// Builds the whole file from a splice: the new head, then the stream from restOffset on. Whatever
// the stream held before that offset survives only if the head carries it.
std::vector<uint8_t> Spliced(const std::vector<uint8_t>& stream, const PictureMetadata& metadata,
                             double dpiX = 0.0, double dpiY = 0.0, const std::vector<uint8_t>& profile = {}) {
    const JpegSplice splice = SpliceMetadata(stream.data(), stream.size(), metadata, profile, dpiX, dpiY);
    std::vector<uint8_t> file = splice.head;
    file.insert(file.end(), stream.begin() + std::ptrdiff_t(splice.restOffset), stream.end());
    return file;
}

// Builds three streams from one encoded picture: without a JFIF segment, with one, and with
// metadata of its own. Each case is spliced, written, decoded and compared with the blocks
// expected and with the pixels of the untouched file.
TEST_F(JpegSegmentsTest, BlocksReadBackAsGiven) {
    const FixturePicture picture = RgbFixture(16, 8, [](int x, int y) { return Rgb{uint8_t(x * 16), uint8_t(y * 30), 90}; });
    const std::string plainPath = ScratchPath("plain.jpg");
    SaveFixture(picture, plainPath, "strip");
    const std::vector<uint8_t> withoutApp0 = ReadWholeFile(plainPath);
    // Bytes 0 and 1 are the start marker, so byte 3 names the first segment. If the encoder had
    // written an APP0 itself, the insertion below would make a second one and the case without
    // JFIF would test nothing.
    ASSERT_NE(withoutApp0[3], 0xE0);
    std::vector<uint8_t> withApp0 = withoutApp0;
    // The payload is 14 bytes: the name with its zero, version 1.1, unit 0, densities 1 and 1, and
    // no thumbnail.
    const std::vector<uint8_t> jfif = JpegSegment(0xE0, Bytes(std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14)));
    withApp0.insert(withApp0.begin() + 2, jfif.begin(), jfif.end());
    const size_t app0End = 2 + jfif.size();
    // An encoder's own blocks, which the given ones replace.
    std::vector<uint8_t> withOwnBlocks = withApp0;
    // Big-endian, unlike the structure the cases pass in, so an EXIF block left over from the
    // encoder cannot be mistaken for the given one.
    std::vector<uint8_t> own = JpegSegment(0xE1, Exif({'M', 'M', 0, 42, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0}));
    for (const std::vector<uint8_t>& extra : {JpegSegment(0xED, Bytes(std::string("Photoshop 3.0\0old", 17))),
                                               JpegSegment(0xE1, Bytes(std::string("http://ns.adobe.com/xap/1.0/\0old", 32)))})
        own.insert(own.end(), extra.begin(), extra.end());
    withOwnBlocks.insert(withOwnBlocks.begin() + std::ptrdiff_t(app0End), own.begin(), own.end());
    const DecodedPicture plain = DecodeFile(plainPath, 16);
    ASSERT_TRUE(plain.result);

    // A segment's length field has 16 bits and counts its own two bytes, so 65535 - 2 - 29 = 65504
    // bytes are left for the packet. The oversized one has a single byte more.
    const std::vector<uint8_t> largestXmp(0xFFFF - 2 - xmpSignatureBytes, 'x');
    const std::vector<uint8_t> oversizedXmp(largestXmp.size() + 1, 'x');
    // The given and read columns differ where the splice changes something: a bare TIFF structure
    // comes back with the EXIF signature, and an XMP packet too large is missing while its
    // neighbours stay. The streams are held by reference and must outlive the table.
    const struct {
        const char* name;
        const std::vector<uint8_t>& stream;
        PictureMetadata given;
        PictureMetadata read;
    } cases[] = {
        {"EXIF alone", withApp0, {Exif(tiff), {}, {}}, {Exif(tiff), {}, {}}},
        {"a bare TIFF structure", withApp0, {tiff, {}, {}}, {Exif(tiff), {}, {}}},
        {"XMP alone", withApp0, {{}, xmp, {}}, {{}, xmp, {}}},
        {"IPTC alone", withApp0, {{}, {}, iptc}, {{}, {}, iptc}},
        {"all three", withApp0, {Exif(tiff), xmp, iptc}, {Exif(tiff), xmp, iptc}},
        {"all three, no JFIF segment", withoutApp0, {Exif(tiff), xmp, iptc}, {Exif(tiff), xmp, iptc}},
        {"the encoder's own replaced", withOwnBlocks, {Exif(tiff), xmp, iptc}, {Exif(tiff), xmp, iptc}},
        {"the encoder's own dropped", withOwnBlocks, {}, {}},
        {"the largest XMP a segment holds", withApp0, {{}, largestXmp, {}}, {{}, largestXmp, {}}},
        {"an XMP too large left out", withApp0, {Exif(tiff), oversizedXmp, iptc}, {Exif(tiff), {}, iptc}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> file = Spliced(c.stream, c.given);
        // The JFIF segment comes first in each case, also where the stream had none.
        EXPECT_EQ(file[3], 0xE0);
        // The name of the first segment stands at offsets 6 to 9, after the start marker, the
        // segment marker and the length. A search from 10 therefore finds only a second one.
        EXPECT_EQ(std::string(file.begin(), file.end()).find("JFIF", 10), std::string::npos) << "one JFIF segment";
        const std::string path = ScratchPath("spliced.jpg");
        WriteWholeFile(path, file);
        const DecodedPicture decoded = DecodeFile(path, 16);
        ASSERT_TRUE(decoded.result);
        EXPECT_EQ(decoded.info.metadata.exif, c.read.exif);
        EXPECT_EQ(decoded.info.metadata.xmp, c.read.xmp);
        EXPECT_EQ(decoded.info.metadata.iptc, c.read.iptc);
        EXPECT_EQ(decoded.pixels, plain.pixels);
    }
}

// The JFIF segment says the resolution in dots per inch, which libvips reads back, or only an
// aspect ratio of 1:1 where none is known.
TEST_F(JpegSegmentsTest, ResolutionInTheJfifSegment) {
    const FixturePicture picture = RgbFixture(4, 4, [](int x, int y) { return Rgb{uint8_t(x * 60), uint8_t(y * 60), 9}; });
    const std::string plainPath = ScratchPath("plain.jpg");
    SaveFixture(picture, plainPath, "strip");
    const std::vector<uint8_t> plain = ReadWholeFile(plainPath);
    // Densities are 16-bit, high byte first: 300 is 0x012C, stored as 1 and 0x2C. 72.009 is stored
    // as 72, and 1e9 is held at 65535. When either direction is unknown, as in 96 by 0, both fall
    // back to unit 0 with densities 1 and 1.
    const struct {
        double dpiX, dpiY;
        std::vector<uint8_t> fields; // units, X and Y density
        double readX, readY; // 0: not checked
    } cases[] = {
        {0.0, 0.0, {0, 0, 1, 0, 1}, 0.0, 0.0},
        {300.0, 300.0, {1, 1, 0x2C, 1, 0x2C}, 300.0, 300.0},
        {72.009, 150.0, {1, 0, 72, 0, 150}, 72.0, 150.0},
        {96.0, 0.0, {0, 0, 1, 0, 1}, 0.0, 0.0},
        {1e9, 150.0, {1, 0xFF, 0xFF, 0, 150}, 65535.0, 150.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpiX);
        const std::vector<uint8_t> file = Spliced(plain, {}, c.dpiX, c.dpiY);
        ASSERT_GT(file.size(), 20u);
        // The length 16 counts itself and the 14 bytes of payload. Unit and densities follow at
        // offsets 13 to 17.
        EXPECT_EQ(std::vector<uint8_t>(file.begin() + 2, file.begin() + 13),
                  std::vector<uint8_t>({0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1}));
        EXPECT_EQ(std::vector<uint8_t>(file.begin() + 13, file.begin() + 18), c.fields);
        // With unit 0 the file states no dots per inch, so there is no resolution to compare.
        if (c.readX == 0.0) continue;
        const std::string path = ScratchPath("resolution.jpg");
        WriteWholeFile(path, file);
        const DecodedPicture decoded = DecodeFile(path, 4);
        ASSERT_TRUE(decoded.result);
        // libvips keeps the resolution in pixels per millimetre, so the value has been converted
        // and is compared with a tolerance.
        EXPECT_NEAR(decoded.info.dpiX, c.readX, 0.01);
        EXPECT_NEAR(decoded.info.dpiY, c.readY, 0.01);
    }
}

// Whatever a stream holds, the head and the rest offset stay inside it, and a stream that is
// no JPEG is left whole.
TEST_F(JpegSegmentsTest, StreamsCutShortOrForeign) {
    // A small stream with the segment kinds a splice meets: JFIF, EXIF, a table to keep and the
    // start of the scan. The loop then cuts it at each length from 0 to the full size, so cuts
    // fall inside markers, lengths and payloads too.
    std::vector<uint8_t> stream = {0xFF, 0xD8};
    for (const std::vector<uint8_t>& segment : {JpegSegment(0xE0, Bytes("JFIF")), JpegSegment(0xE1, Exif(tiff)),
                                                JpegSegment(0xDB, std::vector<uint8_t>(65, 1)), JpegSegment(0xDA, {0, 1})})
        stream.insert(stream.end(), segment.begin(), segment.end());
    for (size_t size = 0; size <= stream.size(); ++size) {
        SCOPED_TRACE(size);
        // A copy of exactly this size, not a pointer into the longer stream, so the bytes after
        // the cut are not there to be read by mistake.
        const std::vector<uint8_t> cut(stream.begin(), stream.begin() + std::ptrdiff_t(size));
        const JpegSplice splice = SpliceMetadata(cut.data(), cut.size(), {{}, xmp, {}}, xmp, 300.0, 300.0);
        EXPECT_LE(splice.restOffset, size);
        // The two bytes of the start marker are enough to count as a JPEG: sizes 0 and 1 give an
        // empty head, and from size 2 on there is one.
        EXPECT_EQ(splice.head.empty(), size < 2);
    }
    const std::vector<uint8_t> png = {0x89, 'P', 'N', 'G'};
    const JpegSplice foreign = SpliceMetadata(png.data(), png.size(), {{}, xmp, {}}, xmp, 0.0, 0.0);
    // An empty head with offset 0 means that head plus rest is the input again, unchanged.
    EXPECT_TRUE(foreign.head.empty());
    EXPECT_EQ(foreign.restOffset, 0u);
}

// The profile goes out in APP2 segments of at most 65519 of its bytes after the IPTC one, in
// place of the encoder's own, and libvips and the program's reader join it back.
TEST_F(JpegSegmentsTest, ProfileInItsSegments) {
    const FixturePicture picture = RgbFixture(8, 8, [](int x, int y) { return Rgb{uint8_t(x * 30), uint8_t(y * 30), 9}; });
    const std::string encodedPath = ScratchPath("encoded.jpg");
    const std::vector<uint8_t> srgb = SrgbProfile();
    ASSERT_FALSE(srgb.empty());
    // The encoder's own profile, which the given one replaces.
    FixturePicture profiled = picture;
    profiled.icc = srgb;
    // One flipped bit makes the encoder's profile differ from the given one, so the comparison
    // below shows which of the two was read back.
    profiled.icc.back() ^= 1;
    SaveFixture(profiled, encodedPath);
    const std::vector<uint8_t> withOwnProfile = ReadWholeFile(encodedPath);
    // Guards the setup: without a profile in the encoded file, its replacement and its removal
    // would pass untested.
    ASSERT_NE(std::string(withOwnProfile.begin(), withOwnProfile.end()).find("ICC_PROFILE"), std::string::npos);
    // 70000 bytes exceed one segment's 65519, so the profile splits into 65519 and 4481. The added
    // bytes are filler.
    std::vector<uint8_t> large = srgb;
    large.resize(70000, 7);
    const struct {
        const char* name;
        std::vector<uint8_t> profile;
        std::vector<size_t> parts; // bytes of the profile in each segment
    } cases[] = {
        {"sRGB", srgb, {srgb.size()}},
        {"two segments", large, {65519, 70000 - 65519}},
        {"none: the encoder's own dropped", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> file = Spliced(withOwnProfile, {{}, {}, iptc}, 0.0, 0.0, c.profile);
        const std::string path = ScratchPath("profiled.jpg");
        WriteWholeFile(path, file);
        const DecodedPicture decoded = DecodeFile(path, 8);
        ASSERT_TRUE(decoded.result);
        EXPECT_EQ(decoded.info.iccProfile, c.profile);
        std::FILE* opened = std::fopen(path.c_str(), "rb");
        ASSERT_NE(opened, nullptr);
        // The program's reader must agree with libvips on the same file. It leaves the file open,
        // so the test closes it.
        EXPECT_EQ(JpegProfile(opened), c.profile);
        std::fclose(opened);
        // After SOI, JFIF and the IPTC segment.
        size_t at = 2 + 18 + 4 + iptc.size();
        // Walks the APP2 segments one after another, with at on each marker. Without a profile
        // there is no part to visit, and the search after the loop covers the whole rest of the
        // file.
        for (size_t part = 0; part < c.parts.size(); ++part) {
            ASSERT_LT(at + 18, file.size());
            EXPECT_EQ(file[at + 1], 0xE2);
            // The length counts its own 2 bytes, the 12 of the signature, and one each for number
            // and count: 16 besides the data. A full part gives 65519 + 16 = 65535, the most the
            // field can hold.
            EXPECT_EQ(size_t(file[at + 2]) << 8 | file[at + 3], c.parts[part] + 16);
            // Part numbers start at 1; the byte after holds the number of parts.
            EXPECT_EQ(file[at + 16], part + 1);
            EXPECT_EQ(file[at + 17], c.parts.size());
            at += 4 + 14 + c.parts[part];
        }
        // From the end of the last part on, no profile may follow, or one of the encoder's own
        // segments was left in.
        EXPECT_EQ(std::string(file.begin() + std::ptrdiff_t(at), file.end()).find("ICC_PROFILE"), std::string::npos);
    }
}

// Parts join in their numbers' order whatever the file's, up to the first number missing, as
// libvips joins them.
TEST_F(JpegSegmentsTest, ProfilePartsJoined) {
    // Builds an APP2 payload as it stands after the length field: signature with its zero, number,
    // count, data. Number and count are free, so the cases can make them contradict each other.
    const auto part = [](int number, int count, const std::string& bytes) {
        std::vector<uint8_t> payload = Bytes(std::string("ICC_PROFILE\0", 12));
        payload.push_back(uint8_t(number));
        payload.push_back(uint8_t(count));
        payload.insert(payload.end(), bytes.begin(), bytes.end());
        return payload;
    };
    const std::vector<uint8_t> other = Bytes("FPXR\0 other APP2");
    std::vector<std::vector<uint8_t>> hundredAndOne;
    // The first 100 parts hold "a" and the last holds "b", so a result of 100 times "a" shows that
    // part 101 was left out.
    for (int number = 1; number <= 101; ++number) hundredAndOne.push_back(part(number, 101, number <= 100 ? "a" : "b"));
    // Each payload list is in file order. Parts 1 and 3 without 2 give "ab"; a missing first part
    // gives nothing. For a number that comes twice the later data counts, so "xy" takes the place
    // of "ab". The signature is compared without its closing byte, and a payload of 13 bytes is
    // one short of the 14 that precede the data.
    const struct {
        const char* name;
        std::vector<std::vector<uint8_t>> payloads;
        std::string joined;
    } cases[] = {
        {"one part", {part(1, 1, "abc")}, "abc"},
        {"in order", {part(1, 2, "ab"), part(2, 2, "cd")}, "abcd"},
        {"last part first, among others", {other, part(2, 2, "cd"), other, part(1, 2, "ab")}, "abcd"},
        {"up to a part missing", {part(1, 3, "ab"), part(3, 3, "cd")}, "ab"},
        {"the first part missing", {part(2, 2, "cd")}, ""},
        {"a number given again replaces", {part(1, 2, "ab"), part(1, 2, "xy"), part(2, 2, "cd")}, "xycd"},
        {"counts not looked at", {part(1, 2, "ab"), part(2, 7, "cd"), part(3, 0, "ef")}, "abcdef"},
        {"number 0 passed over", {part(0, 1, "zz"), part(1, 1, "ab")}, "ab"},
        {"no part past 100", hundredAndOne, std::string(100, 'a')},
        {"up to an empty part", {part(1, 3, "ab"), part(2, 3, ""), part(3, 3, "cd")}, "ab"},
        {"any byte after the signature", {Bytes(std::string("ICC_PROFILEX\1\1abc", 17))}, "abc"},
        {"a signature alone", {Bytes(std::string("ICC_PROFILE\0\1", 13))}, ""},
        {"none", {other}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JoinedProfile(c.payloads), Bytes(c.joined));
    }
    // Number and count are one byte each, so 255 parts are the limit: 255 * 65519 = 16707345 bytes
    // still fit. One byte more yields no payloads at all, not a profile cut short.
    EXPECT_TRUE(ProfilePayloads({}).empty());
    EXPECT_EQ(ProfilePayloads(std::vector<uint8_t>(255 * 65519, 1)).size(), 255u);
    EXPECT_TRUE(ProfilePayloads(std::vector<uint8_t>(255 * 65519 + 1, 1)).empty());
}

} // namespace
