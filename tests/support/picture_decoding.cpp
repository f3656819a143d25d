/*
 * Decodes a picture file into an n by n buffer for tests and looks up single pixels in it; when
 * opening fails, pixels stays empty, so check result before calling At.
 */
#include "support/picture_decoding.h"

#include "image/picture.h"

Bgr DecodedPicture::At(int32_t x, int32_t y) const {
    // Flips y, since the buffer starts with the bottom row: the picture's last line lands on row
    // PictureBottom.
    const int32_t row = info.height - 1 - y + PictureBottom(n, info.height);
    const uint8_t* p = pixels.data() + 3 * (size_t(row) * n + size_t(x + PictureLeft(n, info.width)));
    return {p[0], p[1], p[2]};
}

DecodedPicture DecodeFile(const std::string& path, int32_t n) {
    DecodedPicture decoded;
    decoded.n = n;
    OpenedPicture picture;
    decoded.result = OpenPicture(path, picture);
    if (!decoded.result) return decoded;
    decoded.info = picture.info;
    decoded.pixels.assign(3 * size_t(n) * n, 0);
    decoded.result = DecodePictureRegion(picture, n, decoded.pixels.data());
    return decoded;
}
