#include "support/picture_decoding.h"

#include "image/picture.h"

Bgr DecodedPicture::At(int32_t x, int32_t y) const {
    const int32_t row = info.height - 1 - y + PictureBottom(n, info.height);
    const uint8_t* p = pixels.data() + 3 * (size_t(row) * n + size_t(x + PictureLeft(n, info.width)));
    return {p[0], p[1], p[2]};
}

DecodedPicture DecodeFile(const std::string& path, int32_t n) {
    DecodedPicture decoded;
    decoded.n = n;
    PictureOpening opening = OpenPicture(path);
    decoded.error = opening.error;
    if (decoded.error) return decoded;
    decoded.info = opening.picture.info;
    decoded.pixels.assign(3 * size_t(n) * n, 0);
    decoded.error = DecodePictureRegion(opening.picture, n, decoded.pixels.data());
    return decoded;
}
