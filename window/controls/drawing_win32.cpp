#include "window/controls/drawing_win32.h"

#include <string>

#include "core/wide_path_win32.h"
#include "window/window_language.h"

namespace {

HPEN createdPen = nullptr;
HGDIOBJ previousPen = nullptr;
HBRUSH createdBrush = nullptr;
HGDIOBJ previousBrush = nullptr;
HFONT createdFont = nullptr;
HGDIOBJ previousFont = nullptr;

} // namespace

void SelectPenAndBrush(HDC dc, COLORREF penColour, COLORREF brushColour, int penWidth) {
    createdPen = CreatePen(PS_SOLID, penWidth, penColour);
    previousPen = SelectObject(dc, createdPen);
    createdBrush = CreateSolidBrush(brushColour);
    previousBrush = SelectObject(dc, createdBrush);
}

void RestorePenAndBrush(HDC dc) {
    SelectObject(dc, previousBrush);
    DeleteObject(createdBrush);
    SelectObject(dc, previousPen);
    DeleteObject(createdPen);
    createdBrush = nullptr;
    createdPen = nullptr;
}

std::wstring InterfaceFontFace(const char* japaneseFace) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (windowLanguage == Language::japanese ||
        !SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        return WideText(japaneseFace);
    return metrics.lfMessageFont.lfFaceName;
}

void SelectFont(HDC dc, const char* faceName, int height, int escapement) {
    createdFont = CreateFontW(height, 0, escapement, 0, 0, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0,
                              0, 0, 0, InterfaceFontFace(faceName).c_str());
    previousFont = SelectObject(dc, createdFont);
}

void RestoreFont(HDC dc) {
    SelectObject(dc, previousFont);
    DeleteObject(createdFont);
    createdFont = nullptr;
}

void DrawLine(HDC dc, int x1, int y1, int x2, int y2) {
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

void DrawLineInColour(HDC dc, COLORREF colour, int x1, int y1, int x2, int y2) {
    SelectPenAndBrush(dc, colour, colour, 1);
    DrawLine(dc, x1, y1, x2, y2);
    RestorePenAndBrush(dc);
}

void FillWithColour(HDC dc, COLORREF colour, int left, int top, int right, int bottom) {
    SelectPenAndBrush(dc, colour, colour, 1);
    Rectangle(dc, left, top, right, bottom);
    RestorePenAndBrush(dc);
}

void PutText(HDC dc, int x, int y, const char* text) {
    const std::wstring wide = WideText(text);
    TextOutW(dc, x, y, wide.c_str(), int(wide.size()));
}

int TextWidth(HDC dc, const char* text) {
    const std::wstring wide = WideText(text);
    SIZE size{};
    GetTextExtentPoint32W(dc, wide.c_str(), int(wide.size()), &size);
    return size.cx;
}
