#pragma once
// BMP files of a pattern to load, and the checks of what a load leaves in a picture.
#include <cstdint>
#include <string>
#include <vector>

#include "image/picture.h"
#include "support/test_support.h"

// Never black, and different for every pixel of pictures up to 1024 x 1024.
Bgr Pattern(int x, int y);
Bgr Grey(int x, int y);

int OpenFileCount();

// What a failed load must leave as it was (a picture owns its buffers, so it is not copied).
struct Buffers {
    float* workPlane;
    uint8_t* targetPixels;
    uint8_t* renderedPixels;
    uint8_t* backgroundPixels;
};
Buffers BuffersOf(const Picture& picture);
bool NoImageBuffers(const Picture& picture);

// Every pixel of an N x N buffer: the pattern where a w x h picture lands, black elsewhere.
void ExpectPlaced(const uint8_t* buffer, int32_t n, int w, int h);

class PatternFilesTest : public EngineTest {
protected:
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const;
    std::string PatternFile(const std::string& name, int w, int h) const;
};
