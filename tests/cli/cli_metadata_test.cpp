// The metadata of a picture through the real binary: EXIF, XMP and IPTC carried to the
// formats that hold them, the orientation made upright and the sizes the output's, and none
// of it with --strip.
#include <sys/wait.h>
#include <tiffio.h>
#include <vips/vips.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cli/shell_command.h"
#include "support/picture_fixtures.h"
#include "support/test_support.h"

namespace {

constexpr char camera[] = "Lumivert Test Camera";
constexpr char dateTaken[] = "2026:12:24 18:30:00";
constexpr char latitudeRef[] = "N";
// An IPTC block as JPEG files hold it: a Photoshop resource with one record (2:05, the title).
const std::string iptc("Photoshop 3.0\0" "8BIM\x04\x04\0\0\0\0\0\x0b\x1c\x02\x05\0\x05Title\0", 37);
constexpr char xmp[] = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
                       "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"/></x:xmpmeta>";

// A field as libvips reads it from the file at path; empty where it has none.
std::string Field(const std::string& path, const char* name) {
    VipsImage* image = vips_image_new_from_file(path.c_str(), nullptr);
    EXPECT_NE(image, nullptr) << path;
    if (!image) return {};
    std::string value;
    const char* text = nullptr;
    const void* data = nullptr;
    size_t length = 0;
    if (vips_image_get_typeof(image, name) == VIPS_TYPE_BLOB) {
        if (!vips_image_get_blob(image, name, &data, &length)) value.assign(static_cast<const char*>(data), length);
    } else if (vips_image_get_typeof(image, name) && !vips_image_get_as_string(image, name, const_cast<char**>(&text))) {
        value = text;
        g_free(const_cast<char*>(text));
    }
    g_object_unref(image);
    return value;
}

bool StartsWith(const std::string& text, const std::string& start) { return text.compare(0, start.size(), start) == 0; }

// What the tests look for in the EXIF fields, each empty where the file has none.
struct ExifSeen {
    std::string camera, dateTaken, pixelWidth, pixelHeight, latitudeRef;
};

ExifSeen ExifByVips(const std::string& path) {
    return {Field(path, "exif-ifd0-Make"), Field(path, "exif-ifd2-DateTimeOriginal"),
            Field(path, "exif-ifd2-PixelXDimension"), Field(path, "exif-ifd2-PixelYDimension"),
            Field(path, "exif-ifd3-GPSLatitudeRef")};
}

std::string TiffText(TIFF* tiff, uint32_t tag) {
    const char* text = nullptr;
    return TIFFGetField(tiff, tag, &text) == 1 && text ? text : "";
}

std::string TiffNumber(TIFF* tiff, uint32_t tag) {
    uint32_t value = 0;
    return TIFFGetField(tiff, tag, &value) == 1 ? std::to_string(value) : "";
}

// libvips reads no EXIF from a TIFF; libtiff, beneath most TIFF readers, does.
ExifSeen ExifByLibtiff(const std::string& path) {
    ExifSeen seen;
    TIFF* tiff = TIFFOpen(path.c_str(), "r");
    EXPECT_NE(tiff, nullptr) << path;
    if (!tiff) return seen;
    seen.camera = TiffText(tiff, TIFFTAG_MAKE);
    toff_t exif = 0, gps = 0;
    const bool hasGps = TIFFGetField(tiff, TIFFTAG_GPSIFD, &gps) == 1;
    if (TIFFGetField(tiff, TIFFTAG_EXIFIFD, &exif) == 1 && TIFFReadEXIFDirectory(tiff, exif)) {
        seen.dateTaken = TiffText(tiff, EXIFTAG_DATETIMEORIGINAL);
        seen.pixelWidth = TiffNumber(tiff, EXIFTAG_PIXELXDIMENSION);
        seen.pixelHeight = TiffNumber(tiff, EXIFTAG_PIXELYDIMENSION);
    }
    if (hasGps && TIFFReadGPSDirectory(tiff, gps)) seen.latitudeRef = TiffText(tiff, GPSTAG_LATITUDEREF);
    TIFFClose(tiff);
    return seen;
}

ExifSeen Exif(const std::string& path) { return path.ends_with(".tif") ? ExifByLibtiff(path) : ExifByVips(path); }

class CliMetadataTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_EQ(vips_init("lumivert-tests"), 0);
        FixturePicture picture = RgbFixture(48, 32, [](int x, int y) { return Rgb{uint8_t(5 * x), uint8_t(7 * y), 90}; });
        picture.orientation = 6;
        picture.metadata = {{"exif-ifd0-Make", camera},
                            {"exif-ifd2-DateTimeOriginal", dateTaken},
                            {"exif-ifd3-GPSLatitudeRef", latitudeRef},
                            {"xmp-data", xmp},
                            {"iptc-data", iptc}};
        input = ScratchPath("camera.jpg");
        SaveFixture(picture, input);
        ASSERT_TRUE(StartsWith(Field(input, "exif-ifd0-Make"), camera)) << "the fixture holds no camera";
        ASSERT_TRUE(StartsWith(Field(input, "exif-ifd3-GPSLatitudeRef"), latitudeRef)) << "the fixture holds no GPS";
    }

    std::string Written(const std::string& name, const std::string& options = "") {
        const std::string output = ScratchPath(name);
        const std::string command = std::string("'") + LUMIVERT_CLI_PATH + "' " + options + " '" + input + "' '" +
                                    output + "' 2>/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return output;
    }

    std::string input;
};

TEST_F(CliMetadataTest, ExifAndXmpSurviveAndStripRemovesThem) {
    // A TIFF holds the records alone, as a count of LONGs: read back padded to four bytes.
    const std::string records("\x1c\x02\x05\0\x05Title\0\0", 12);
    struct Case {
        const char* output;
        std::string iptcRead; // libvips' PNG and WebP savers write no IPTC
        bool exifSizes;       // EXIF keeps them for compressed pictures; a TIFF's own fields say them
    };
    for (const Case& c : {Case{"out.jpg", iptc, true}, Case{"out.png", "", true}, Case{"out.webp", "", true},
                          Case{"out.tif", records, false}}) {
        SCOPED_TRACE(c.output);
        const std::string kept = Written(c.output);
        const ExifSeen exif = Exif(kept);
        EXPECT_TRUE(StartsWith(exif.camera, camera)) << exif.camera;
        EXPECT_TRUE(StartsWith(exif.dateTaken, dateTaken)) << exif.dateTaken;
        EXPECT_TRUE(StartsWith(exif.latitudeRef, latitudeRef)) << exif.latitudeRef;
        // The sizes are the output's: the fixture's 48 x 32 turned upright.
        if (c.exifSizes) {
            EXPECT_TRUE(StartsWith(exif.pixelWidth, "32")) << exif.pixelWidth;
            EXPECT_TRUE(StartsWith(exif.pixelHeight, "48")) << exif.pixelHeight;
        } else {
            EXPECT_EQ(exif.pixelWidth + exif.pixelHeight, "");
        }
        const std::string orientation = Field(kept, "orientation");
        EXPECT_TRUE(orientation.empty() || orientation == "1") << "orientation " << orientation;
        EXPECT_EQ(Field(kept, "xmp-data"), xmp);
        EXPECT_EQ(Field(kept, "iptc-data"), c.iptcRead);

        const std::string stripped = Written(std::string("stripped-") + c.output, "--strip");
        const ExifSeen none = Exif(stripped);
        EXPECT_EQ(none.camera + none.dateTaken + none.latitudeRef, "");
        EXPECT_EQ(Field(stripped, "xmp-data"), "");
        EXPECT_EQ(Field(stripped, "iptc-data"), "");
    }
    // From the TIFF into a JPEG the records go back into a Photoshop resource block.
    input = ScratchPath("out.tif");
    const std::string again = Field(Written("again.jpg"), "iptc-data");
    EXPECT_TRUE(StartsWith(again, std::string("Photoshop 3.0\0" "8BIM\x04\x04", 20)) && again.ends_with(records))
        << again;
}

// A picture without metadata gives the TIFF it always gave, byte for byte.
TEST_F(CliMetadataTest, TiffWithoutMetadataKeepsItsBytes) {
    input = ScratchPath("plain.bmp");
    WriteWholeFile(input, Make24BitBmp(48, 32, [](int x, int y) { return Bgr{uint8_t(5 * x), uint8_t(7 * y), 90}; }));
    const std::pair<const char*, const char*> cases[] = {
        {"", "9389c9b09aebc215c7319ff47c04818a716d81a4e855fb1d4db049835821cd3f"},
        {"--effect 3", "3d0bf6aad03c06bd0eced11fe29fec1fe554ef0d8d383d810505e59857b0ff32"},
    };
    int n = 0;
    for (const auto& [options, sha256] : cases)
        EXPECT_EQ(Sha256Of(Written("plain" + std::to_string(n++) + ".tif", options)), sha256) << options;
}

} // namespace
