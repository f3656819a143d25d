// Damaged BMP files of every bit depth: each one is either decoded or refused with exactly one
// of the reader's messages, and nothing is stored outside the picture's place in the work area.
// Run under the address and undefined-behaviour sanitizers this also shows that no damaged
// header makes the reader touch a byte outside its buffers.
#include <cstdio>
#include <iterator>
#include <random>
#include <set>
#include <string>

#include "window/seam_reporter.h"
#include "image/bmp_reader.h"
#include "support/picture_decoding.h"

namespace {

const std::set<std::string> readerMessages = {
    "%s を開けません。",
    "%s はファイルヘッダが切れています。",
    "%s は Bitmap ファイルではありません。",
    "%s はヘッダが切れています。",
    "%s は Windows の Bitmap ファイルではありません。",
    "%s は 非圧縮形式ではありません。",
    "%s は画像サイズが許容範囲（ 1x1 ～ 8192x8192 ）を超えています。",
    "%s はモノクロファイルですが、色数が２色を超えています。",
    "%s は１６色ファイルですが、色数が１６色を超えています。",
    "%s は２５６色ファイルですが、色数が２５６色を超えています。",
    "%s のパレットデータが切れています。",
    "%s はデータが途中で切れています。",
};

// Values at the edges of what the header checks and the row and table sizes allow.
const uint32_t edgeValues[] = {
    0,     1,     2,     3,     4,     8,      15,         16,         17,         24,
    32,    40,    54,    255,   256,   257,    4096,       8191,       8192,       8193,
    32767, 65535, 65536, 1u << 29, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFEu, 0xFFFFFFFFu,
};

const uint16_t depths[] = {1, 4, 8, 16, 24, 32};

// Offsets of the header fields; 26 and 28 (planes, bit count) are 16-bit.
const size_t headerFields[] = {2, 6, 8, 10, 14, 18, 22, 26, 28, 30, 34, 38, 42, 46, 50};

size_t RowBytes(int32_t width, int32_t bits) { return (size_t(width) * size_t(bits) + 31) / 32 * 4; }

class Mutator {
public:
    explicit Mutator(uint32_t seed) : random(seed) {}

    // mt19937's sequence is fixed by the standard; distributions are not, so none is used.
    uint32_t Below(uint32_t bound) { return uint32_t(random() % bound); }
    uint32_t Value() {
        if (Below(4) == 0) return uint32_t(random());
        const uint32_t edge = edgeValues[Below(std::size(edgeValues))];
        return Below(3) == 0 ? edge + Below(3) - 1 : edge;
    }
    void RandomBytes(std::vector<uint8_t>& bytes, size_t count) {
        for (size_t i = 0; i < count; ++i) bytes.push_back(uint8_t(random()));
    }

    // A well-formed file of the depth: small picture, random rows, and for 1, 4 and 8 bits a
    // full or short colour table; sometimes a gap before the rows.
    std::vector<uint8_t> ValidFile(uint16_t bits) {
        BmpFields bmp;
        bmp.bitCount = bits;
        bmp.width = int32_t(1 + Below(40));
        bmp.height = int32_t(1 + Below(12));
        if (bits <= 8) {
            const uint32_t largest = 1u << bits;
            bmp.clrUsed = Below(2) ? 0 : int32_t(1 + Below(largest));
            RandomBytes(bmp.palette, 4 * size_t(bmp.clrUsed ? bmp.clrUsed : largest));
        }
        if (Below(4) == 0) bmp.offBits = 54 + uint32_t(bmp.palette.size()) + Below(64);
        RandomBytes(bmp.pixels, RowBytes(bmp.width, bits) * size_t(bmp.height));
        return MakeBmp(bmp);
    }

    void Mutate(std::vector<uint8_t>& file) {
        switch (Below(7)) {
        case 0: { // any header field
            const size_t at = headerFields[Below(std::size(headerFields))];
            Patch(file, at, Value(), at == 26 || at == 28 ? 2 : 4);
            break;
        }
        case 1: // the depth, mostly another supported one
            Patch(file, 28, Below(4) ? depths[Below(std::size(depths))] : Value(), 2);
            break;
        case 2: // the colour count
            Patch(file, 46, Value(), 4);
            break;
        case 3: { // the picture size, sometimes with rows enough for it
            const uint32_t width = Below(3) ? 1 + Below(300) : Value();
            const uint32_t height = Below(3) ? 1 + Below(100) : Value();
            Patch(file, 18, width, 4);
            Patch(file, 22, height, 4);
            // 1200 bytes: a row of 300 pixels at 32 bits.
            if (Below(2) && width <= 300 && height <= 100) RandomBytes(file, 1200 * height);
            break;
        }
        case 4: // where the rows start
            Patch(file, 10, Below(2) ? uint32_t(file.size()) + Below(9) - 4 : Value(), 4);
            break;
        case 5: // cut short anywhere
            file.resize(Below(uint32_t(file.size()) + 1));
            break;
        default: // a few bytes anywhere
            for (uint32_t i = 1 + Below(4); i > 0 && !file.empty(); --i)
                file[Below(uint32_t(file.size()))] = uint8_t(random());
            break;
        }
    }

private:
    static void Patch(std::vector<uint8_t>& file, size_t at, uint32_t value, int bytes) {
        for (int i = 0; i < bytes && at + i < file.size(); ++i) file[at + i] = uint8_t(value >> (8 * i));
    }
    std::mt19937 random;
};

class BmpReaderRobustnessTest : public EngineTest, public ::testing::WithParamInterface<uint16_t> {};

TEST_P(BmpReaderRobustnessTest, DamagedFilesAreDecodedOrRefusedWithOneMessage) {
    const uint16_t bits = GetParam();
    Mutator mutator(0x4C554D00u + bits);
    const std::string path = ScratchPath("damaged.bmp");
    for (int trial = 0; trial < 400; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        std::vector<uint8_t> file = mutator.ValidFile(bits);
        for (uint32_t m = 1 + mutator.Below(3); m > 0; --m) mutator.Mutate(file);
        WriteWholeFile(path, file);
        const int32_t n = mutator.Below(2) ? 64 : 128;
        workspace.picture.workSize = n;
        // Exactly the buffer's size, so a store past it is caught.
        std::vector<uint8_t> picture(ColourBufferBytes(n), 0);
        ResetUi();

        int result = -1;
        OpenedBmpFile opened;
        BmpFile& bmp = opened.bmp;
        const BmpHeaderInfo& info = bmp.info;
        if (OpenBmpPath(path, opened, state.reporter)) {
            ASSERT_GE(info.width, 1);
            ASSERT_LE(info.width, 8192);
            ASSERT_GE(info.height, 1);
            ASSERT_LE(info.height, 8192);
            result = DecodeBmpPixels(bmp, path.c_str(), n, picture.data(), state.reporter).ok();
        }

        const auto& events = ui.events;
        if (result == 1) {
            ASSERT_TRUE(events.empty());
            ASSERT_GE(file.size(), 54 + RowBytes(info.width, info.bitCount) * size_t(info.height));
        } else {
            ASSERT_TRUE(result == 0 || result == -1) << result;
            ASSERT_EQ(events.size(), 1u);
            ASSERT_EQ(events[0].kind, UiEventKind::errorMessage);
            const std::string unsupported =
                "bitcount=" + std::to_string(info.bitCount) + " この画像形式はサポートしていません。";
            // The two messages that name no file.
            if (events[0].format == unsupported || events[0].format == "tmp の確保に失敗しました。") {
                ASSERT_EQ(events[0].path, "");
            } else {
                ASSERT_EQ(readerMessages.count(events[0].format), 1u) << events[0].format;
                ASSERT_EQ(events[0].path, path);
            }
        }
        if (result == -1) {
            ASSERT_EQ(picture, std::vector<uint8_t>(picture.size(), 0));
            continue;
        }
        // Outside the picture's rectangle the work area stays black.
        const int32_t left = PictureLeft(n, info.width), bottom = PictureBottom(n, info.height);
        for (int32_t y = 0; y < n; ++y)
            for (int32_t x = 0; x < n; ++x) {
                const bool inside = x >= left && x - left < info.width && y >= bottom &&
                                    y - bottom < info.height;
                if (inside) continue;
                const uint8_t* p = &picture[3 * (size_t(y) * size_t(n) + size_t(x))];
                ASSERT_EQ(p[0] | p[1] | p[2], 0) << "stored at " << x << "," << y;
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, BmpReaderRobustnessTest, ::testing::ValuesIn(depths),
                         [](const auto& info) { return std::to_string(info.param) + "Bits"; });

} // namespace
