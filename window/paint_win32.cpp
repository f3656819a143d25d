// WM_PAINT of the main window: tool bar, control panel with its engraved frames and labels,
// the square between the scroll bars, and the view copied one to one from viewPixels.
#include <windows.h>

#include "window/window_texts.h"
#include "window/window_language.h"
#include "window/controls/drawing_win32.h"
#include "window/main_window_win32.h"

namespace {

// One slider column's heading: which text it shows and how many pixels it is moved right in
// Japanese.
struct SliderLabel {
    WindowText text;
    int indent; // in Japanese; English labels are centred on their column
};
// In column order: entry k is drawn over panelColumns[k], so reordering these moves the headings
// away from their sliders.
const SliderLabel sliderLabels[sliderCount] = {{WindowText::lightness, 3},
                                               {WindowText::saturation, 3},
                                               {WindowText::hue, 6},
                                               {WindowText::originalLevel, 3},
                                               {WindowText::backgroundLevel, 3}};

// Fills the tool bar strip, the square between the scroll bars and the control panel down to the
// status bar. The view area is left out, as the picture is painted there. FillWithColour takes
// left, top, right and bottom, hence the sums for the corner.
void PaintBackgrounds(HDC dc, const MainWindowLayout& layout, int clientWidth) {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const int T = layout.toolbarHeight;
    const int P = layout.panelWidth;
    const LayoutRect& corner = layout.scrollCorner;
    FillWithColour(dc, face, 0, 0, clientWidth, T);
    FillWithColour(dc, face, corner.x, corner.y, corner.x + corner.width, corner.y + corner.height);
    FillWithColour(dc, face, 0, T, P, layout.statusBarTop);
}

// Two dark lines bound the tool bar at rows 0 and T - 1; the light line in row 1, right under the
// upper one, gives the engraved look.
void PaintToolbarEdges(HDC dc, const MainWindowLayout& layout, int clientWidth) {
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const int T = layout.toolbarHeight;
    DrawLineInColour(dc, shadow, 0, 0, clientWidth, 0);
    DrawLineInColour(dc, shadow, 0, T - 1, clientWidth, T - 1);
    DrawLineInColour(dc, GetSysColor(COLOR_BTNHIGHLIGHT), 0, 1, clientWidth, 1);
}

// Raised cells: light top and left edges, dark bottom and right edges.
void PaintSliderCells(HDC dc, const MainWindowLayout& layout) {
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const int T = layout.toolbarHeight;
    const int P = layout.panelWidth;
    const int yb = layout.sliderCellsBottom;
    const int* c = layout.panelColumns;
    DrawLineInColour(dc, light, 0, T, P, T);
    // Six column borders, c[0] to c[5], enclose five cells. Light left edges use borders 0 to 4
    // and dark right edges use 1 to 5, one pixel further left. With c[1] = 40, cell 0 ends dark at
    // x 39 and cell 1 starts light at x 40.
    for (int k = 0; k <= 4; ++k) DrawLineInColour(dc, light, c[k], T, c[k], yb);
    // Drawn after the light edges, so it covers their lowest pixel and the bottom edge stays dark
    // all along.
    DrawLineInColour(dc, shadow, 0, yb - 1, P, yb - 1);
    for (int k = 1; k <= 5; ++k) DrawLineInColour(dc, shadow, c[k] - 1, T, c[k] - 1, yb);
}

// A raised outer frame round the preset group and a sunken one a margin inside it.
void PaintPresetFrame(HDC dc, const MainWindowLayout& layout) {
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const int P = layout.panelWidth;
    const int mx = layout.presetMarginX;
    const int my = layout.presetMarginY;
    const int yg = layout.presetGroupTop;
    const int yz = layout.statusBarTop;
    // Light along the top and left makes the outer frame look raised.
    DrawLineInColour(dc, light, 0, yg, P - 1, yg);
    DrawLineInColour(dc, light, 0, yg + 1, 0, yz);
    // The inner frame has its light lines at the bottom and right instead, which makes it look
    // sunken. With P = 200 and mx = 5 its light right edge is at x 195 and its dark left edge at x
    // 4.
    DrawLineInColour(dc, light, mx, yz - my, P - mx + 1, yz - my);
    DrawLineInColour(dc, light, P - mx, yg + my - 1, P - mx, yz - my);
    // This dark row lies just above the group's light top edge, in row yg - 1.
    DrawLineInColour(dc, shadow, 0, yg - 1, P, yg - 1);
    DrawLineInColour(dc, shadow, 1, yz - 1, P, yz - 1);
    DrawLineInColour(dc, shadow, P - 1, yg, P - 1, yz - 1);
    DrawLineInColour(dc, shadow, mx - 1, yg + my - 1, P - mx, yg + my - 1);
    DrawLineInColour(dc, shadow, mx - 1, yg + my, mx - 1, yz - my + 1);
}

void PaintSliderLabels(HDC dc, const MainWindowLayout& layout) {
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    // Text is drawn on an opaque background by default, so the panel's colour is set to keep boxes
    // of another colour from showing behind the labels.
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    // The font has to be in dc before TextWidth is called, or the labels would be centred by the
    // widths of another font.
    const Selected font(dc, MakeFont(paintFontFace, paintFontHeight, 0));
    for (int k = 0; k < sliderCount; ++k) {
        const SliderLabel& label = sliderLabels[k];
        const char* text = WindowTextOf(label.text, windowLanguage);
        const int column = layout.panelColumns[k];
        // English labels are centred using the first column's width for all columns. In a column
        // 40 pixels wide, a text of 24 starts (40 - 24) / 2 = 8 pixels in; a text wider than the
        // column gets a negative offset and sticks out on both sides.
        const int x = windowLanguage == Language::japanese
                          ? column + label.indent
                          : column + (layout.panelColumns[1] - layout.panelColumns[0] - TextWidth(dc, text)) / 2;
        PutText(dc, x, layout.toolbarHeight + 3, text);
    }
}

} // namespace

void PaintViewPixels(const WindowState& state, HDC dc) {
    const Workspace& workspace = state.workspace;
    if (!workspace.view.viewPixels) return;
    // Describes viewPixels as a 24-bit Windows bitmap. The positive height means that the first
    // row in memory is the bottom one on screen, and rows are padded to a multiple of 4 bytes: 101
    // pixels take 303 bytes, so each row occupies 304.
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = workspace.view.viewWidth;
    header.biHeight = workspace.view.viewHeight;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    header.biXPelsPerMeter = 100;
    header.biYPelsPerMeter = 100;
    // Source and destination have the same size, so nothing is scaled. The header alone can stand
    // in for a BITMAPINFO because uncompressed 24-bit pixels need no colour table.
    StretchDIBits(dc, state.settings.panelWidth, state.settings.toolbarHeight, workspace.view.viewWidth,
                  workspace.view.viewHeight, 0, 0, workspace.view.viewWidth, workspace.view.viewHeight,
                  workspace.view.viewPixels, reinterpret_cast<const BITMAPINFO*>(&header), DIB_RGB_COLORS,
                  SRCCOPY);
}

// Backgrounds go first, since the edges, frames and labels are drawn over them. All of it is drawn
// again on each call.
void PaintMainWindow(const WindowState& state, HWND window) {
    PAINTSTRUCT paint;
    // BeginPaint also marks the damaged area as valid; without it Windows would keep sending
    // WM_PAINT. EndPaint must follow on the same window.
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    const MainWindowLayout layout = CurrentLayout(window);
    PaintBackgrounds(dc, layout, client.right);
    PaintToolbarEdges(dc, layout, client.right);
    PaintSliderCells(dc, layout);
    PaintPresetFrame(dc, layout);
    PaintSliderLabels(dc, layout);
    PaintViewPixels(state, dc);
    EndPaint(window, &paint);
}
