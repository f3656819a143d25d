#pragma once
// GDI helpers shared by every painted surface. Each select keeps one created object and the
// one it replaced; the matching restore must come before the next select of the same kind.
#include <windows.h>

#include <string>

void SelectPenAndBrush(HDC dc, COLORREF penColour, COLORREF brushColour, int penWidth);
void RestorePenAndBrush(HDC dc);
void SelectFont(HDC dc, const char* faceName, int height, int escapement);
// The face for the window's language: the Japanese one named (the Japanese glyphs on a Windows
// of any language), or the system's own interface font for English.
std::wstring InterfaceFontFace(const char* japaneseFace);
void RestoreFont(HDC dc);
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
