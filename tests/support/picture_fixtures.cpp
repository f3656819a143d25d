/*
 * Builds small pictures in memory and has libvips save them, so that tests get real files with a
 * chosen format, depth, orientation, profile and metadata. RgbFixture, Fixture16 and DeepSky
 * supply samples, a test may add tags to the FixturePicture, and SaveFixture turns it into a file.
 * SaveFixture and SrgbProfile call vips_init themselves; SaveAutorotated does not and counts on an
 * earlier call. Failures are reported through gtest, so the functions that save return nothing to
 * check.
 */
#include "support/picture_fixtures.h"

#include <gtest/gtest.h>
#include <vips/vips.h>

#include <algorithm>
#include <cstring>

namespace {

VipsBandFormat BandFormat(int bytesPerSample) {
    return bytesPerSample == 1 ? VIPS_FORMAT_UCHAR
           : bytesPerSample == 2 ? VIPS_FORMAT_USHORT
                                 : VIPS_FORMAT_FLOAT;
}

VipsInterpretation Interpretation(const FixturePicture& p) {
    // Tested before the band count, because four bands can also mean RGBA.
    if (p.cmyk) return VIPS_INTERPRETATION_CMYK;
    if (p.bands < 3) return p.bytesPerSample == 2 ? VIPS_INTERPRETATION_GREY16 : VIPS_INTERPRETATION_B_W;
    if (p.bytesPerSample == 2) return VIPS_INTERPRETATION_RGB16;
    // Float samples of three or more bands come here as well as 8-bit ones.
    return VIPS_INTERPRETATION_sRGB;
}

} // namespace

void SaveFixture(const FixturePicture& p, const std::string& path, const std::string& options) {
    ASSERT_EQ(vips_init("lumivert-tests"), 0);
    // The samples must fill the picture exactly: 2 x 2 RGB of 16 bits takes 2 * 2 * 3 * 2 = 24
    // bytes.
    ASSERT_EQ(p.samples.size(), size_t(p.width) * p.height * p.bands * p.bytesPerSample);
    VipsImage* image = vips_image_new_from_memory_copy(p.samples.data(), p.samples.size(), p.width,
                                                       p.height, p.bands, BandFormat(p.bytesPerSample));
    ASSERT_NE(image, nullptr) << vips_error_buffer();
    image->Type = Interpretation(p);
    // 0 writes no tag at all, which differs from a tag saying the picture is upright.
    if (p.orientation) vips_image_set_int(image, VIPS_META_ORIENTATION, p.orientation);
    if (!p.icc.empty()) vips_image_set_blob_copy(image, VIPS_META_ICC_NAME, p.icc.data(), p.icc.size());
    // libvips keeps resolution in pixels per millimetre, so 254 dpi becomes 10.
    if (p.dpi > 0.0) image->Xres = image->Yres = p.dpi / 25.4;
    if (p.pageHeight) vips_image_set_int(image, VIPS_META_PAGE_HEIGHT, p.pageHeight);
    for (const auto& [name, value] : p.metadata) {
        // EXIF fields are set as strings, the form in which the savers look for them; other fields
        // go in as raw bytes, which may hold zeros.
        if (name.starts_with("exif-"))
            vips_image_set_string(image, name.c_str(), value.c_str());
        else
            vips_image_set_blob_copy(image, name.c_str(), value.data(), value.size());
    }
    // libvips reads saver options from brackets after the file name, as in "a.jpg[Q=100]".
    const std::string target = options.empty() ? path : path + "[" + options + "]";
    // The outcome is kept until the image is released, since a failing ASSERT returns from the
    // function at once.
    const int failed = vips_image_write_to_file(image, target.c_str(), nullptr);
    g_object_unref(image);
    ASSERT_EQ(failed, 0) << path << ": " << vips_error_buffer();
}

FixturePicture RgbFixture(int width, int height, Rgb (*colour)(int x, int y)) {
    FixturePicture p;
    p.width = width;
    p.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgb c = colour(x, y);
            p.samples.insert(p.samples.end(), {c.r, c.g, c.b});
        }
    return p;
}

FixturePicture Fixture16(int width, int height, int bands, const std::vector<uint16_t>& samples) {
    FixturePicture p;
    p.width = width;
    p.height = height;
    p.bands = bands;
    p.bytesPerSample = 2;
    p.samples.resize(samples.size() * 2);
    // Copied byte for byte, which keeps the native byte order that samples calls for.
    std::memcpy(p.samples.data(), samples.data(), p.samples.size());
    return p;
}

void SaveAutorotated(const std::string& from, const std::string& to) {
    // From a source: the program leaves libvips only its loaders of sources.
    VipsSource* source = vips_source_new_from_file(from.c_str());
    ASSERT_NE(source, nullptr) << vips_error_buffer();
    VipsImage* in = vips_image_new_from_source(source, "", nullptr);
    // The image holds its own reference to the source, so ours can go before any pixel is read.
    g_object_unref(source);
    ASSERT_NE(in, nullptr) << vips_error_buffer();
    VipsImage* upright = nullptr;
    ASSERT_EQ(vips_autorot(in, &upright, nullptr), 0) << vips_error_buffer();
    g_object_unref(in);
    // With the tag left in, a reader would turn the already upright pixels a second time.
    vips_image_remove(upright, VIPS_META_ORIENTATION);
    const int failed = vips_image_write_to_file(upright, to.c_str(), nullptr);
    g_object_unref(upright);
    ASSERT_EQ(failed, 0) << vips_error_buffer();
}

std::vector<uint8_t> SrgbProfile() {
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(vips_init("lumivert-tests"), 0);
    VipsBlob* blob = nullptr;
    EXPECT_EQ(vips_profile_load("srgb", &blob, nullptr), 0) << vips_error_buffer();
    if (!blob) return {};
    size_t length = 0;
    const auto* data = static_cast<const uint8_t*>(vips_blob_get(blob, &length));
    // The blob owns the data, so the bytes are copied out before it is released.
    std::vector<uint8_t> bytes(data, data + length);
    vips_area_unref(VIPS_AREA(blob));
    return bytes;
}

std::vector<uint8_t> JpegSegment(uint8_t marker, const std::vector<uint8_t>& payload) {
    std::vector<uint8_t> segment(4 + payload.size());
    segment[0] = 0xFF;
    segment[1] = marker;
    // The length is big-endian and counts itself: a payload of 300 bytes gives 302, stored as 0x01
    // 0x2E. It has 16 bits, so the payload can be 65533 bytes at most.
    segment[2] = uint8_t((payload.size() + 2) >> 8);
    segment[3] = uint8_t(payload.size() + 2);
    std::copy(payload.begin(), payload.end(), segment.begin() + 4);
    return segment;
}

std::vector<uint16_t> DeepSky(int width, int height) {
    std::vector<uint16_t> samples;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Pictures narrower than 61 or lower than 41 pixels get no spot.
            const bool spot = x >= 60 && x < 68 && y >= 40 && y < 48;
            if (spot)
                samples.insert(samples.end(), {65535, 64250, 61690});
            else
                samples.insert(samples.end(), {uint16_t(2000 + 29 * x + 3 * y), uint16_t(1400 + 11 * y + 7 * (x % 5)),
                                               uint16_t(3100 + 17 * y)});
        }
    return samples;
}
