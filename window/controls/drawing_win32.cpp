/*
 * Wraps the GDI calls so that each drawing makes its own pen, brush or font and hands it to a
 * Selected, which restores the previous object and deletes the new one. Text comes in as UTF-8 and
 * is widened before GDI measures or draws it.
 */
#include "window/controls/drawing_win32.h"

#include <string>

#include "core/wide_path_win32.h"
#include "window/window_language.h"

std::wstring InterfaceFontFace(const char* japaneseFace) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    // If the system metrics cannot be read, the Japanese face serves for English too.
    if (windowLanguage == Language::japanese ||
        !SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        return WideText(japaneseFace);
    return metrics.lfMessageFont.lfFaceName;
}

// The caller owns the returned font; giving it to a Selected gets it deleted.
HFONT MakeFont(const char* faceName, int height, int escapement) {
    return CreateFontW(height, 0, escapement, 0, 0, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0,
                       InterfaceFontFace(faceName).c_str());
}

void DrawLine(HDC dc, int x1, int y1, int x2, int y2) {
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

void DrawLineInColour(HDC dc, COLORREF colour, int x1, int y1, int x2, int y2) {
    const Selected pen(dc, CreatePen(PS_SOLID, 1, colour));
    const Selected brush(dc, CreateSolidBrush(colour));
    DrawLine(dc, x1, y1, x2, y2);
}

void FillWithColour(HDC dc, COLORREF colour, int left, int top, int right, int bottom) {
    const Selected pen(dc, CreatePen(PS_SOLID, 1, colour));
    const Selected brush(dc, CreateSolidBrush(colour));
    Rectangle(dc, left, top, right, bottom);
}

void PutText(HDC dc, int x, int y, const char* text) {
    const std::wstring wide = WideText(text);
    TextOutW(dc, x, y, wide.c_str(), int(wide.size()));
}

int TextWidth(HDC dc, const char* text) {
    const std::wstring wide = WideText(text);
    // Starts at zero, so a failed measurement counts as width 0.
    SIZE size{};
    GetTextExtentPoint32W(dc, wide.c_str(), int(wide.size()), &size);
    return size.cx;
}
