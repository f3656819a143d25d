/*
 * Opens picture files, decodes them into an N x N work area and reads single pixels back from it.
 * DecodeFile stops at the first failure and leaves it in result; when the open fails, the buffers
 * stay empty. At and DeepAt check no range, so call them only after a successful decode and with
 * (x, y) inside the picture.
 */
#include "support/picture_decoding.h"

#include "image/picture.h"

namespace {

size_t SampleIndex(const DecodedPicture& d, int32_t x, int32_t y) {
    // Rows are stored bottom first, so y is flipped: with height 4 and a bottom of 2, y = 0 lands
    // in row 4 - 1 - 0 + 2 = 5.
    const int32_t row = d.info.height - 1 - y + PictureBottom(d.n, d.info.height);
    return 3 * (size_t(row) * d.n + size_t(x + PictureLeft(d.n, d.info.width)));
}

} // namespace

Bgr DecodedPicture::At(int32_t x, int32_t y) const {
    const uint8_t* p = pixels.data() + SampleIndex(*this, x, y);
    return {p[0], p[1], p[2]};
}

std::vector<uint16_t> DecodedPicture::DeepAt(int32_t x, int32_t y) const {
    const uint16_t* p = deep.data() + SampleIndex(*this, x, y);
    return {p[0], p[1], p[2]};
}

Result OpenPictureFile(const std::string& path, OpenedPictureFile& opened) {
    if (Result result = OpenInputFile(path.c_str(), opened.file); !result) return result;
    return OpenPicture(opened.file, path, opened.picture);
}

Result OpenBmpPath(const std::string& path, OpenedBmpFile& opened, ProgressReporter& reporter) {
    // OpenInputFile is given no reporter, so its failure is passed on to the reporter here.
    if (Result result = OpenInputFile(path.c_str(), opened.file); !result) return Failed(reporter, result);
    return OpenBmpFile(opened.file, path.c_str(), opened.bmp, reporter);
}

DecodedPicture DecodeFile(const std::string& path, int32_t n) {
    DecodedPicture decoded;
    decoded.n = n;
    OpenedPictureFile opened;
    decoded.result = OpenPictureFile(path, opened);
    if (!decoded.result) return decoded;
    const OpenedPicture& picture = opened.picture;
    decoded.info = picture.info;
    // Zeroed first, so what the decoder leaves unwritten around the picture reads as black.
    decoded.pixels.assign(3 * size_t(n) * n, 0);
    decoded.deep.assign(3 * size_t(n) * n, 0);
    decoded.result = DecodePictureRegion(picture, n, {decoded.pixels.data(), decoded.deep.data()});
    return decoded;
}
