#include "image/jpeg_segments.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "image/exif_upright.h"
#include "image/iptc_block.h"
#include "image/jpeg_profile.h"

namespace {

// The signatures with their terminators, as readers look for them.
const std::vector<uint8_t> exifSignature = {'E', 'x', 'i', 'f', 0, 0};
const std::vector<uint8_t> xmpSignature(std::begin("http://ns.adobe.com/xap/1.0/"),
                                        std::end("http://ns.adobe.com/xap/1.0/"));
const std::vector<uint8_t> iptcSignature(std::begin("Photoshop 3.0"), std::end("Photoshop 3.0"));

constexpr uint8_t app0 = 0xE0, app1 = 0xE1, app2 = 0xE2, app13 = 0xED;
// A segment's length counts its own two bytes and is 16 bits.
constexpr size_t largestPayload = 0xFFFF - 2;

struct Segment {
    uint8_t marker = 0;
    size_t start = 0; // its 0xFF
    size_t end = 0;
};

// The segment at offset `at` of the header, if one with a length lies wholly there; the
// image data (SOS) or any marker without a length ends the header.
bool SegmentAt(const uint8_t* stream, size_t size, size_t at, Segment& segment) {
    if (at + 4 > size || stream[at] != 0xFF) return false;
    const uint8_t marker = stream[at + 1];
    if (marker < 0xC0 || marker == 0xFF || marker == 0xDA || (marker >= 0xD0 && marker <= 0xD9)) return false;
    const size_t length = size_t(stream[at + 2]) << 8 | stream[at + 3];
    if (length < 2 || length > size - at - 2) return false;
    segment = {marker, at, at + 2 + length};
    return true;
}

bool Starts(const uint8_t* stream, const Segment& segment, const std::vector<uint8_t>& signature) {
    return segment.end - segment.start - 4 >= signature.size() &&
           std::memcmp(stream + segment.start + 4, signature.data(), signature.size()) == 0;
}

bool ReplacedKind(const uint8_t* stream, const Segment& segment) {
    return segment.marker == app0 ||
           (segment.marker == app1 &&
            (Starts(stream, segment, exifSignature) || Starts(stream, segment, xmpSignature))) ||
           (segment.marker == app2 && IsProfilePart(stream + segment.start + 4, segment.end - segment.start - 4)) ||
           (segment.marker == app13 && Starts(stream, segment, iptcSignature));
}

void Append(std::vector<uint8_t>& head, const uint8_t* from, size_t bytes) {
    const size_t at = head.size();
    head.resize(at + bytes);
    if (bytes) std::memcpy(head.data() + at, from, bytes);
}

// A block too large for one segment is left out rather than cut.
void AppendSegment(std::vector<uint8_t>& head, uint8_t marker, const std::vector<uint8_t>& signature,
                   const std::vector<uint8_t>& block) {
    const size_t payload = signature.size() + block.size();
    if (block.empty() || payload > largestPayload) return;
    const uint8_t start[] = {0xFF, marker, uint8_t((payload + 2) >> 8), uint8_t(payload + 2)};
    Append(head, start, sizeof start);
    Append(head, signature.data(), signature.size());
    Append(head, block.data(), block.size());
}

// JFIF 1.01: version, units (0: an aspect ratio only, 1: dots per inch), the two densities
// and no thumbnail.
void AppendJfif(std::vector<uint8_t>& head, double dpiX, double dpiY) {
    const bool known = dpiX > 0.0 && dpiY > 0.0;
    const auto density = [known](double dpi) {
        return known ? uint16_t(std::lround(std::clamp(dpi, 1.0, 65535.0))) : uint16_t(1);
    };
    const uint16_t x = density(dpiX), y = density(dpiY);
    const uint8_t segment[] = {0xFF, app0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, uint8_t(known ? 1 : 0),
                               uint8_t(x >> 8), uint8_t(x), uint8_t(y >> 8), uint8_t(y), 0, 0};
    Append(head, segment, sizeof segment);
}

} // namespace

JpegSplice SpliceMetadata(const uint8_t* stream, size_t size, const PictureMetadata& metadata,
                          const std::vector<uint8_t>& profile, double dpiX, double dpiY) {
    JpegSplice splice;
    if (size < 2 || stream[0] != 0xFF || stream[1] != 0xD8) return splice;
    Append(splice.head, stream, 2);
    // JFIF wants its segment right after SOI; libjpeg puts the metadata after it too.
    AppendJfif(splice.head, dpiX, dpiY);
    AppendSegment(splice.head, app1, exifSignature, ExifTiffStructure(metadata.exif));
    AppendSegment(splice.head, app1, xmpSignature, metadata.xmp);
    // The Photoshop segment's whole payload: a resource block, whatever form the input gave.
    AppendSegment(splice.head, app13, {}, PhotoshopIptc(metadata.iptc));
    // Where libjpeg put it when libvips wrote it, so those files keep their bytes.
    for (const std::vector<uint8_t>& part : ProfilePayloads(profile)) AppendSegment(splice.head, app2, {}, part);
    size_t at = 2;
    Segment segment;
    for (; SegmentAt(stream, size, at, segment); at = segment.end)
        if (!ReplacedKind(stream, segment))
            Append(splice.head, stream + segment.start, segment.end - segment.start);
    splice.restOffset = at;
    return splice;
}
