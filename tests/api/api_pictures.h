#pragma once
// Pictures for the C API's tests, made in memory.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <lumivert.h>

struct Rows {
    int32_t width = 0;
    int32_t height = 0;
    size_t stride = 0;
    lumivert_layout layout = LUMIVERT_BGR;
    std::vector<uint8_t> bytes;
};

// A width x height picture of bright spots on a gradient, top row first, in layout, each row
// padded with junk up to stride (0: no padding).
Rows SpotPicture(int32_t width, int32_t height, lumivert_layout layout, size_t stride = 0);
// The same picture as a 24-bit BMP file.
void WriteSpotBmp(const std::string& path, int32_t width, int32_t height);
std::vector<uint8_t> FileBytes(const std::string& path);
// A fresh empty folder for a test's files, removed with what it holds when dropped.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::string Path(const std::string& name) const { return path + "/" + name; }
    std::vector<std::string> Names() const;

private:
    std::string path;
};
