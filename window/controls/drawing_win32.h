#pragma once
// GDI helpers shared by every painted surface.
#include <windows.h>

#include <string>

// A GDI object made for one drawing, selected into dc for this object's life; the one it
// replaced goes back and it is deleted when this ends.
class Selected {
public:
    Selected(HDC dc, HGDIOBJ made) : dc(dc), made(made), previous(SelectObject(dc, made)) {}
    ~Selected() {
        SelectObject(dc, previous);
        DeleteObject(made);
    }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

private:
    HDC dc;
    HGDIOBJ made;
    HGDIOBJ previous;
};

// The face for the window's language: the Japanese one named (the Japanese glyphs on a Windows
// of any language), or the system's own interface font for English.
std::wstring InterfaceFontFace(const char* japaneseFace);
// A font of that face, for Selected.
HFONT MakeFont(const char* faceName, int height, int escapement);
// UTF-8 text drawn and measured in the selected font.
void PutText(HDC dc, int x, int y, const char* text);
int TextWidth(HDC dc, const char* text);
// From (x1, y1) up to, not including, (x2, y2).
void DrawLine(HDC dc, int x1, int y1, int x2, int y2);

// One line with a one-pixel pen of its own colour.
void DrawLineInColour(HDC dc, COLORREF colour, int x1, int y1, int x2, int y2);
// Rectangle with pen and brush of one colour; right and bottom edges exclusive.
void FillWithColour(HDC dc, COLORREF colour, int left, int top, int right, int bottom);

// The face every painted text of the program uses, at height 12.
inline constexpr const char* paintFontFace = "ＭＳ ゴシック";
inline constexpr int paintFontHeight = 12;
