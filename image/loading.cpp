#include "image/loading.h"

#include <algorithm>

namespace {

constexpr const char* allocatingText = "メモリを割り当てています。";
constexpr const char* readingTargetFormat = "変換対象画像として %s を読み込んでいます。";
constexpr const char* readingBackgroundFormat = "背景画像として %s を読み込んでいます。";

Result ReadPixels(BmpFile& bmp, const char* path, const char* progressFormat, int32_t n,
                  uint8_t* destination, ProgressReporter& reporter) {
    const AnnouncedStep step(reporter, progressFormat, path);
    const Result decoded = DecodeBmpPixels(bmp, path, n, destination, reporter);
    bmp.Close();
    return decoded;
}

} // namespace

int32_t ChooseWorkSize(int32_t m) {
    int32_t n = 64;
    while (n < 8192 && m > n) n *= 2;
    return n;
}

Result PrepareTarget(Picture& picture, const BmpHeaderInfo& info, int32_t n, ProgressReporter& reporter) {
    picture.sourceWidth = info.width;
    picture.sourceHeight = info.height;
    picture.targetXPelsPerMeter = info.xPelsPerMeter;
    picture.targetYPelsPerMeter = info.yPelsPerMeter;
    picture.workSize = n;
    picture.ReleaseAll();
    {
        const AnnouncedStep step(reporter, allocatingText);
        picture.renderedPixels = AllocateBuffer<uint8_t>(RenderStride(n) * size_t(n));
        picture.targetPixels = AllocateBuffer<uint8_t>(ColourBufferBytes(n));
        picture.workPlane = AllocateBuffer<float>(PlaneBytes(n));
    }
    if (picture.Loaded()) return {};
    picture.ReleaseTarget();
    return Failed(reporter, Result(MemoryError::exhausted));
}

Result PrepareBackground(Picture& picture, ProgressReporter& reporter) {
    ReleaseBuffer(picture.backgroundPixels);
    {
        const AnnouncedStep step(reporter, allocatingText);
        picture.backgroundPixels = AllocateBuffer<uint8_t>(ColourBufferBytes(picture.workSize));
    }
    if (picture.backgroundPixels) return {};
    return Failed(reporter, Result(MemoryError::exhausted));
}

Result ReadTargetPixels(BmpFile& bmp, const char* path, Picture& picture, ProgressReporter& reporter) {
    const Result read = ReadPixels(bmp, path, readingTargetFormat, picture.workSize,
                                   picture.targetPixels, reporter);
    if (!read) picture.ReleaseTarget();
    return read;
}

Result ReadBackgroundPixels(BmpFile& bmp, const char* path, Picture& picture, ProgressReporter& reporter) {
    const Result read = ReadPixels(bmp, path, readingBackgroundFormat, picture.workSize,
                                   picture.backgroundPixels, reporter);
    if (!read) ReleaseBuffer(picture.backgroundPixels);
    return read;
}

Result ReadTarget(const char* path, int32_t n, Picture& picture, ProgressReporter& reporter) {
    BmpFile bmp;
    if (Result opened = OpenBmpFile(path, bmp, reporter); !opened) return opened;
    if (n == 0) n = ChooseWorkSize(std::max(bmp.info.width, bmp.info.height));
    if (Result prepared = PrepareTarget(picture, bmp.info, n, reporter); !prepared) return prepared;
    return ReadTargetPixels(bmp, path, picture, reporter);
}

Result ReadBackground(const char* path, Picture& picture, ProgressReporter& reporter) {
    BmpFile bmp;
    if (Result opened = OpenBmpFile(path, bmp, reporter); !opened) return opened;
    if (Result prepared = PrepareBackground(picture, reporter); !prepared) return prepared;
    return ReadBackgroundPixels(bmp, path, picture, reporter);
}
