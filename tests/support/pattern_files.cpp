/*
 * Writes BMP files of a computed pattern and checks what loading leaves behind: placed pixels,
 * buffer pointers and open descriptors. ExpectPlaced computes Pattern again instead of reading the
 * file, so a shifted, flipped or channel-swapped picture shows up as wrong pixels.
 */
#include "support/pattern_files.h"

#include <filesystem>

// Blue and green take the low bytes of x and y, red the bits above them: (300, 600) gives b 44, g
// 88, r 1 + 1 + 4 * 2 = 10. The added 1 keeps red off zero.
Bgr Pattern(int x, int y) {
    return {uint8_t(x), uint8_t(y), uint8_t(1 + (x >> 8) + 4 * (y >> 8))};
}

Bgr Grey(int, int) { return {90, 90, 90}; }

// Counts the descriptor the iterator itself holds on the folder too, so compare two calls rather
// than trust one number.
int OpenFileCount() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

Buffers BuffersOf(const Picture& picture) {
    return {picture.workPlane, picture.targetPixels, picture.renderedPixels, picture.backgroundPixels};
}

bool NoImageBuffers(const Picture& picture) {
    return !picture.workPlane && !picture.targetPixels && !picture.renderedPixels && !picture.backgroundPixels;
}

void ExpectPlaced(const uint8_t* buffer, int32_t n, int w, int h) {
    const int left = PictureLeft(n, w), bottom = PictureBottom(n, h);
    int wrong = 0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const int px = x - left, py = y - bottom;
            const bool inside = px >= 0 && px < w && py >= 0 && py < h;
            const Bgr want = inside ? Pattern(px, py) : Bgr{0, 0, 0};
            const uint8_t* p = buffer + 3 * (size_t(y) * n + x);
            if (p[0] != want.b || p[1] != want.g || p[2] != want.r) {
                if (++wrong == 1) ADD_FAILURE() << "first wrong pixel at " << x << ", " << y;
            }
        }
    EXPECT_EQ(wrong, 0);
}

std::string PatternFilesTest::Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    const std::string path = ScratchPath(name);
    WriteWholeFile(path, bytes);
    return path;
}

std::string PatternFilesTest::PatternFile(const std::string& name, int w, int h) const {
    return Write(name, Make24BitBmp(w, h, Pattern));
}
