/*
 * Opens an input picture and decodes it, by the program's own BMP reader or by the platform's
 * decoders, as RoutePicture decides from the first bytes. Opening fills one PictureHeader
 * whichever reader took the file. Decoding then follows the reader that is open and closes the
 * input, so it can be done once for each opening.
 */
#include "image/picture_input.h"

#include "image/picture_route.h"
#include "image/picture_rules.h"
#include "image/jpeg_resolution.h"
#include "image/picture_signature.h"
#include "image/png_chunks.h"
#include "image/png_resolution.h"
#include "image/tiff_directory.h"

namespace {

constexpr double metresPerInch = 0.0254;
// Beyond this a resolution is taken for none: no scanner or printer comes near it, and the
// encoders' integer fields stay in range.
constexpr double largestDpi = 1.0e6;

// Zero means unknown. A NaN fails the first comparison and becomes zero as well.
double KnownDpi(double dpi) { return dpi > 0.0 && dpi <= largestDpi ? dpi : 0.0; }

PictureHeader HeaderOf(const BmpHeaderInfo& info) {
    PictureHeader header;
    header.width = info.width;
    header.height = info.height;
    header.xPelsPerMeter = info.xPelsPerMeter;
    header.yPelsPerMeter = info.yPelsPerMeter;
    // 2835 pixels per metre become about 72.009 dpi. The header keeps the file's own whole numbers
    // beside it, so they are not rounded a second time.
    header.dpiX = KnownDpi(info.xPelsPerMeter * metresPerInch);
    header.dpiY = KnownDpi(info.yPelsPerMeter * metresPerInch);
    return header;
}

// Adding 0.5 rounds to nearest: 72 dpi is 2834.65 and gives 2835. KnownDpi's limit keeps the
// result within int32_t.
int32_t PelsPerMeter(double dpi) { return int32_t(dpi / metresPerInch + 0.5); }

// Moves the profile and metadata out, so info no longer has them afterwards.
PictureHeader HeaderOf(PictureInfo& info) {
    PictureHeader header;
    header.width = info.width;
    header.height = info.height;
    header.deepSamples = info.deepSamples;
    header.dpiX = KnownDpi(info.dpiX);
    header.dpiY = KnownDpi(info.dpiY);
    header.xPelsPerMeter = PelsPerMeter(header.dpiX);
    header.yPelsPerMeter = PelsPerMeter(header.dpiY);
    header.iccProfile = std::move(info.iccProfile);
    header.metadata = std::move(info.metadata);
    return header;
}

} // namespace

Result OpenPictureInput(const char* path, PictureInput& input, ProgressReporter& reporter) {
    if (Result opened = OpenInputFile(path, input.file); !opened) return Failed(reporter, opened);
    const PictureRoute route = RoutePicture(input.file.Head(), input.file.HeadBytes());
    if (route == PictureRoute::damagedBitFields) return Failed(reporter, DamagedPicture(path, "BMP"));
    if (route != PictureRoute::ownBmp) {
        if (FormatBySignature(input.file.Head(), input.file.HeadBytes()) == "PNG" &&
            !PngChunksWithinFile(input.file.File()))
            return Failed(reporter, DamagedPicture(path, "PNG"));
        // Both platforms' decoders make up a resolution for a PNG, a JPEG or a TIFF without
        // one, and read a JPEG's differently; the file is asked before a decoder reads it.
        const bool declaresResolution = PngDeclaresResolution(input.file.File());
        double jpegDpiX = 0.0, jpegDpiY = 0.0;
        JpegResolution(input.file.File(), jpegDpiX, jpegDpiY);
        const TiffDirectory tiff = ReadTiffDirectory(input.file.File());
        const Result opened = OpenPicture(input.file, path, input.platform);
        if (opened) {
            PictureInfo& info = input.platform.info;
            // Told apart by the decoder's format name, and done before HeaderOf so that the header
            // gets the corrected values.
            if (info.formatName == "PNG" && !declaresResolution) info.dpiX = info.dpiY = 0.0;
            if (info.formatName == "JPEG") {
                info.dpiX = jpegDpiX;
                info.dpiY = jpegDpiY;
            }
            if (info.formatName == "TIFF") {
                info.dpiX = tiff.dpiX;
                info.dpiY = tiff.dpiY;
            }
            input.header = HeaderOf(info);
            return {};
        }
        // Only a file routed solely to the platform fails here; any other route goes on to the BMP
        // reader.
        if (route == PictureRoute::platform) return Failed(reporter, opened);
        // Drops whatever the failed attempt left, such as its path.
        input.platform = OpenedPicture();
    }
    // Returned without Failed, as OpenBmpFile was given the reporter itself.
    if (Result opened = OpenBmpFile(input.file, path, input.bmp, reporter); !opened) return opened;
    input.header = HeaderOf(input.bmp.info);
    return {};
}

Result DecodePictureInput(PictureInput& input, const char* path, int32_t n, const PlacedPixels& destination,
                          ProgressReporter& reporter) {
    Result decoded;
    if (input.bmp.IsOpen()) {
        decoded = DecodeBmpPixels(input.bmp, path, n, destination.bytes, reporter);
        input.bmp.Close();
    } else {
        decoded = DecodePictureRegion(input.platform, n, destination);
        // Released before the file is closed below, because a decoder may still be reading through
        // its handle.
        input.platform = OpenedPicture();
        if (!decoded) Failed(reporter, decoded);
    }
    // Written to while it was read, the file may have given old rows and new ones.
    const bool changed = decoded && input.file.ChangedSinceOpened();
    input.file.Close();
    if (changed) return Failed(reporter, Result(ReadError::changedWhileRead, path));
    return decoded;
}
