/*
 * Copies a window's client area from the screen into memory, waits for a picture that has settled,
 * and writes such a picture as a BMP file. The copy is taken from the screen itself, so anything
 * lying over the window is in it too. CaptureAfterRepaint first lets the window finish painting
 * and then compares successive captures; SaveAsBmp turns the rows over, since they are held top
 * first and stored bottom first.
 */
#include "screen_capture.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "program_run.h"
#include "window_probe.h"

// The rectangle is cut to the capture, and its right and bottom edges are exclusive, so one lying
// wholly outside finds nothing.
bool ScreenPixels::Contains(const RECT& area, COLORREF colour) const {
    for (int y = std::max(0L, area.top); y < std::min<long>(height, area.bottom); ++y)
        for (int x = std::max(0L, area.left); x < std::min<long>(width, area.right); ++x)
            if (At(x, y) == colour) return true;
    return false;
}

ScreenPixels CaptureClientArea(HWND window) {
    ScreenPixels shot;
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    shot.width = client.right;
    shot.height = client.bottom;
    // A window without a client area, such as a minimized one, gives a capture without pixels.
    if (shot.width <= 0 || shot.height <= 0) return shot;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = shot.width;
    // A negative height makes the rows run from the top down, the order ScreenPixels keeps. At 32
    // bits a pixel there is no row padding, so one running index serves both buffers.
    info.bmiHeader.biHeight = -shot.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, shot.width, shot.height, screen, origin.x, origin.y, SRCCOPY);
    // GDI may still hold the copy in its batch; it must be carried out before the bits are read
    // directly.
    GdiFlush();
    const auto* quads = static_cast<const RGBQUAD*>(bits);
    shot.pixels.resize(size_t(shot.width) * shot.height);
    for (size_t i = 0; i < shot.pixels.size(); ++i)
        shot.pixels[i] = RGB(quads[i].rgbRed, quads[i].rgbGreen, quads[i].rgbBlue);
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return shot;
}

namespace {

bool NothingLeftToPaint(HWND window) {
    if (GetUpdateRect(window, nullptr, FALSE)) return false;
    for (HWND child : ChildrenOf(window))
        if (GetUpdateRect(child, nullptr, FALSE)) return false;
    return true;
}

} // namespace

ScreenPixels CaptureAfterRepaint(HWND window) {
    WaitUntilAnswered(window);
    WaitUntil([&] { return NothingLeftToPaint(window); });
    // Beginning to paint already empties the update region, so a second answer is needed to know
    // that the drawing itself is over.
    WaitUntilAnswered(window);
    ScreenPixels shot = CaptureClientArea(window);
    WaitUntil(
        [&] {
            Sleep(80);
            ScreenPixels again = CaptureClientArea(window);
            const bool same = again.pixels == shot.pixels;
            // The newer capture becomes the one to compare with, so two neighbours 80 ms apart
            // must agree. If they still differ after 3 seconds, the latest is returned.
            shot = std::move(again);
            return same;
        },
        3000);
    return shot;
}

bool SaveAsBmp(const ScreenPixels& shot, const std::string& path) {
    // Rows are padded to a multiple of four bytes: width 5 needs 15 bytes, and (15 + 3) / 4 * 4
    // gives 16.
    const int rowBytes = (3 * shot.width + 3) / 4 * 4;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER header{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + DWORD(rowBytes) * shot.height;
    header.biSize = sizeof header;
    header.biWidth = shot.width;
    header.biHeight = shot.height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biSizeImage = DWORD(rowBytes) * shot.height;
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    bool written = std::fwrite(&file, sizeof file, 1, out) == 1 && std::fwrite(&header, sizeof header, 1, out) == 1;
    std::vector<unsigned char> row(rowBytes, 0);
    for (int y = shot.height - 1; written && y >= 0; --y) {
        for (int x = 0; x < shot.width; ++x) {
            const COLORREF colour = shot.At(x, y);
            row[3 * x] = GetBValue(colour);
            row[3 * x + 1] = GetGValue(colour);
            row[3 * x + 2] = GetRValue(colour);
        }
        written = std::fwrite(row.data(), rowBytes, 1, out) == 1;
    }
    // fclose stands first so that the file is closed even after a failed write, and its own
    // failure to flush counts as well.
    return std::fclose(out) == 0 && written;
}
