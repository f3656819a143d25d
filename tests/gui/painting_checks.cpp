/*
 * Compares screenshot pixels with positions and colours worked out from the layout, the settings
 * and the current system colours. The main window is probed in its own client coordinates, while
 * big buttons and toggles are probed relative to the rectangle they occupy in the same shot. Lines
 * and frames are tested at single points through ExpectPixel; captions and pictures, whose exact
 * shape is not fixed here, are tested by the bounds of their pixels. Every mismatch goes to Check
 * with its place and colours, and the remaining probes still run.
 */
#include "painting_checks.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <iterator>

#include "checks.h"
#include "shown_texts.h"
#include "window/controls/drawing_win32.h"

namespace {

constexpr COLORREF black = RGB(0, 0, 0);

// The width the program gives a text it paints: six pixels a byte bounds the Japanese face;
// the English one is the system's proportional face, so the text is measured in it.
int PaintedWidth(const std::string& text) {
    // Counts bytes, not characters: a caption of two double-byte characters has 4 bytes and is
    // taken as 24 pixels wide.
    if (ShownLanguage() == Language::japanese) return 6 * int(text.size());
    HDC dc = GetDC(nullptr);
    int width = 0;
    {
        // The inner block ends the font's selection before the device context is released; without
        // it the destructor would run on a context already given back.
        const Selected font(dc, MakeFont(paintFontFace, paintFontHeight, 0));
        width = TextWidth(dc, text.c_str());
    }
    ReleaseDC(nullptr, dc);
    return width;
}

// The colours are read afresh whenever an object is created, so the checks follow the system's
// current scheme instead of fixed values.
struct SystemColours {
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    COLORREF text = GetSysColor(COLOR_BTNTEXT);
    COLORREF activeCaption = GetSysColor(COLOR_ACTIVECAPTION);
};

// A COLORREF keeps red in its lowest byte, so the channels are taken out one by one to print red
// first: RGB(255, 128, 0) becomes FF8000.
std::string Hex(COLORREF colour) {
    char text[16];
    std::snprintf(text, sizeof text, "%02X%02X%02X", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}

std::string Where(int x, int y) {
    char text[32];
    std::snprintf(text, sizeof text, " at (%d, %d)", x, y);
    return text;
}

// A point outside the shot is never read. It yields CLR_INVALID, which no RGB value equals, so a
// wrong layout shows up as a failed check marked "outside".
void ExpectPixel(const ScreenPixels& shot, int x, int y, COLORREF wanted, const std::string& what) {
    const bool inside = x >= 0 && y >= 0 && x < shot.width && y < shot.height;
    const COLORREF got = inside ? shot.At(x, y) : CLR_INVALID;
    Check(got == wanted, what + Where(x, y) + ": " + (inside ? Hex(got) : "outside") +
                             (got == wanted ? "" : " (expected " + Hex(wanted) + ")"));
}

// A pixel given relative to a child's rectangle in the shot.
struct Probe {
    int x, y;
    COLORREF colour;
    const char* what;
};

// Shifts each probe by the place's top-left corner; a zero rectangle therefore leaves the probes
// in the shot's own coordinates, as CheckPresetFrame uses them.
void ExpectPixels(const ScreenPixels& shot, const RECT& place, const Probe* probes, size_t count,
                  const std::string& name) {
    for (size_t i = 0; i < count; ++i)
        ExpectPixel(shot, place.left + probes[i].x, place.top + probes[i].y, probes[i].colour,
                    name + ": " + probes[i].what);
}

// The smallest rectangle holding every pixel inside area that is (or, with matching false, is
// not) of the colour; empty when there is none. In the coordinates of area's origin.
RECT BoundsOf(const ScreenPixels& shot, const RECT& area, const POINT& origin, COLORREF colour, bool matching) {
    // The bounds start inside out, so the first hit sets all four sides. Right and bottom are
    // exclusive, as usual for a RECT: a single hit at (5, 7) from the origin gives (5, 7)-(6, 8).
    RECT bounds{LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            if ((shot.At(x, y) == colour) != matching) continue;
            bounds.left = std::min<LONG>(bounds.left, x - origin.x);
            bounds.top = std::min<LONG>(bounds.top, y - origin.y);
            bounds.right = std::max<LONG>(bounds.right, x - origin.x + 1);
            bounds.bottom = std::max<LONG>(bounds.bottom, y - origin.y + 1);
        }
    // An untouched left side means there was no hit; the extreme values are replaced by a zero
    // rectangle, which ExpectWithin rejects as empty.
    if (bounds.left == LONG_MAX) return RECT{};
    return bounds;
}

std::string Describe(const RECT& r) {
    char text[64];
    std::snprintf(text, sizeof text, "(%ld, %ld)-(%ld, %ld)", r.left, r.top, r.right, r.bottom);
    return text;
}

// An empty rectangle fails even though it would fit anywhere, so a caption or picture that was not
// painted at all is reported.
void ExpectWithin(const RECT& found, const RECT& allowed, const std::string& what) {
    const bool within = !IsRectEmpty(&found) && found.left >= allowed.left && found.top >= allowed.top &&
                        found.right <= allowed.right && found.bottom <= allowed.bottom;
    Check(within, what + " painted at " + Describe(found) + (within ? "" : ", expected within " + Describe(allowed)));
}

void CheckToolbarAndCorner(const ScreenPixels& shot, const MainWindowLayout& layout, const Settings& s,
                           const SystemColours& c) {
    const int cw = shot.width, T = s.toolbarHeight;
    const int x = cw - 5; // right of the last big button
    ExpectPixel(shot, x, 0, c.shadow, "tool bar top edge");
    ExpectPixel(shot, cw - 1, 0, c.shadow, "tool bar top edge at the right end");
    ExpectPixel(shot, x, 1, c.light, "tool bar highlight");
    ExpectPixel(shot, x, T / 2, c.face, "tool bar face");
    ExpectPixel(shot, x, T - 1, c.shadow, "tool bar bottom edge");
    // The first and last pixel of the square are tested, opposite corners that show both its
    // position and its size.
    const LayoutRect& corner = layout.scrollCorner;
    ExpectPixel(shot, corner.x, corner.y, c.face, "square between the scroll bars");
    ExpectPixel(shot, corner.x + corner.width - 1, corner.y + corner.height - 1, c.face,
                "square between the scroll bars");
}

// Raised cells: light top and left edges, dark bottom and right edges; the dark lines are
// drawn last, so they win where the two meet.
void CheckSliderCells(const ScreenPixels& shot, const MainWindowLayout& layout, const Settings& s,
                      const SystemColours& c) {
    const int T = s.toolbarHeight, yb = layout.sliderCellsBottom, middle = (T + yb) / 2;
    const int* col = layout.panelColumns;
    // Five cells need six column borders, so col[0] to col[5] are read. Each cell's right edge is
    // the pixel just before the next border, which leaves neighbouring light and dark lines side
    // by side.
    for (int k = 0; k < 5; ++k) {
        const std::string cell = "slider cell " + std::to_string(k) + " ";
        const int centre = (col[k] + col[k + 1]) / 2;
        ExpectPixel(shot, centre, T, c.light, cell + "top edge");
        ExpectPixel(shot, centre, T + 1, c.face, cell + "face under the top edge");
        ExpectPixel(shot, centre, yb - 1, c.shadow, cell + "bottom edge");
        ExpectPixel(shot, col[k], middle, c.light, cell + "left edge");
        ExpectPixel(shot, col[k] + 1, middle, c.face, cell + "face right of the left edge");
        ExpectPixel(shot, col[k + 1] - 1, middle, c.shadow, cell + "right edge");
        ExpectPixel(shot, col[k + 1] - 2, middle, c.face, cell + "face left of the right edge");
        ExpectPixel(shot, col[k + 1] - 1, T, c.shadow, cell + "right edge over the top edge");
        ExpectPixel(shot, col[k], yb - 1, c.shadow, cell + "bottom edge over the left edge");
    }
}

// A raised frame round the preset group and a sunken one a margin inside it.
void CheckPresetFrame(const ScreenPixels& shot, const MainWindowLayout& layout, const Settings& s,
                      const SystemColours& c) {
    // The inner frame leaves the same gap on opposite sides: with a panel 200 wide and mx = 4, its
    // left edge is x = 3 and its right edge x = 196, three pixels from either end. Rows work alike
    // with my.
    const int P = s.panelWidth, mx = s.presetMarginX, my = s.presetMarginY;
    const int yg = layout.presetGroupTop, yz = layout.statusBarTop;
    const int middle = (yg + yz) / 2, centre = P / 2;
    // The corner probes fix which line wins where two meet. On the outer frame the dark right edge
    // reaches the top row and the light left edge reaches the bottom row, unlike in the slider
    // cells, where the dark line takes the bottom-left corner.
    const Probe probes[] = {
        {centre, yg, c.light, "outer top edge"},
        {centre, yg - 1, c.shadow, "dark line above the group"},
        {P - 1, yg, c.shadow, "outer right edge at the top"},
        {0, middle, c.light, "outer left edge"},
        {0, yz - 1, c.light, "outer left edge at the bottom"},
        {1, middle, c.face, "face inside the outer left edge"},
        {centre, yz - 1, c.shadow, "outer bottom edge"},
        {P - 1, middle, c.shadow, "outer right edge"},
        {mx - 1, middle, c.shadow, "inner left edge"},
        {mx - 1, yz - my, c.shadow, "inner left edge at the bottom"},
        {centre, yg + my - 1, c.shadow, "inner top edge"},
        {P - mx, yg + my - 1, c.light, "inner right edge at the top"},
        {P - mx, middle, c.light, "inner right edge"},
        {P - mx + 1, middle, c.face, "face right of the inner right edge"},
        // Wine's closed effect list is taller than its row and hides the rest of this line.
        {P - mx, yz - my, c.light, "inner bottom edge at the right end"},
        {P - mx + 1, yz - my, c.face, "face past the inner bottom edge"},
    };
    ExpectPixels(shot, RECT{0, 0, 0, 0}, probes, std::size(probes), "preset group");
}

// Each label from its own indent on (English ones centred in their column); nothing of it left
// of the indent or above its top row.
void CheckSliderLabels(const ScreenPixels& shot, const MainWindowLayout& layout, const Settings& s,
                       const SystemColours& c) {
    struct Label {
        WindowText text;
        int japaneseIndent;
    };
    constexpr Label labels[5] = {{WindowText::lightness, 3},
                                 {WindowText::saturation, 3},
                                 {WindowText::hue, 6},
                                 {WindowText::originalLevel, 3},
                                 {WindowText::backgroundLevel, 3}};
    // The cell's light top edge is row T, so the two rows above the text, T + 1 and T + 2, must
    // stay free of text colour.
    const int top = s.toolbarHeight + 3;
    const int columnWidth = layout.panelColumns[1] - layout.panelColumns[0];
    for (int k = 0; k < 5; ++k) {
        const char* shown = Shown(labels[k].text);
        const int width = PaintedWidth(shown);
        // English labels are centred with the first column's width: a text 40 wide in a column of
        // 60 starts 10 pixels in. Japanese labels use the fixed indents of the table.
        const int indent = ShownLanguage() == Language::japanese ? labels[k].japaneseIndent : (columnWidth - width) / 2;
        const int left = layout.panelColumns[k] + indent;
        const RECT text{left, top, left + width, top + 12};
        // Starts one pixel into the column to leave out the cell's left edge line. The rectangle's
        // right side is exclusive, so the label's own first column is not searched.
        const RECT before{layout.panelColumns[k] + 1, top - 2, left, top + 12};
        const RECT above{left, top - 2, left + width, top};
        const std::string name = std::string("label \"") + shown + "\"";
        Check(shot.Contains(text, c.text), name + " is painted from x = " + std::to_string(left) + ", y = " +
                                               std::to_string(top));
        Check(!shot.Contains(before, c.text) && !shot.Contains(above, c.text),
              name + " has nothing left of its indent or above its top row");
    }
}

// viewPixels' bottom row comes first: the grey square of the checkerboard lies at the view
// area's bottom-left corner.
void CheckView(const ScreenPixels& shot, const MainWindowLayout& layout) {
    const LayoutRect& view = layout.viewArea;
    const int bottom = view.y + view.height - 1;
    const COLORREF grey = RGB(232, 232, 232), white = RGB(255, 255, 255);
    // The squares are 8 pixels wide and high, so offsets 0 and 7 must share a colour and offset 8
    // must differ; together the four probes pin both the size and the phase of the pattern.
    ExpectPixel(shot, view.x, bottom, grey, "view: bottom-left square");
    ExpectPixel(shot, view.x + 7, bottom - 7, grey, "view: bottom-left square");
    ExpectPixel(shot, view.x + 8, bottom, white, "view: the square right of it");
    ExpectPixel(shot, view.x, bottom - 8, white, "view: the square above it");
    // Squares are counted from the bottom-left, and an odd sum of column and row is white. A view
    // of 100 x 50 gives 99 / 8 + 49 / 8 = 12 + 6 = 18, which is even, so its top-right pixel is
    // grey.
    ExpectPixel(shot, view.x + view.width - 1, view.y, ((view.width - 1) / 8 + (view.height - 1) / 8) % 2 ? white : grey,
                "view: top-right pixel");
}

} // namespace

void CheckMainWindowPainting(const ScreenPixels& shot, const MainWindowLayout& layout, const Settings& s) {
    const SystemColours c;
    CheckToolbarAndCorner(shot, layout, s, c);
    CheckSliderCells(shot, layout, s, c);
    CheckPresetFrame(shot, layout, s, c);
    CheckSliderLabels(shot, layout, s, c);
    CheckView(shot, layout);
}

// States 0 and 1 have no frame and differ in caption colour. States 2 and 3 share the caption
// colour and the black outline; 3 swaps the light and dark frame lines and moves the contents by
// one pixel. The bounds found are returned even when checks fail.
BigButtonMarks CheckBigButtonPainting(const ScreenPixels& shot, const RECT& place, int state,
                                      const std::string& caption) {
    const SystemColours c;
    const int w = place.right - place.left, h = place.bottom - place.top;
    const std::string name = "\"" + caption + "\" in state " + std::to_string(state);
    const COLORREF lit = state == 3 ? c.shadow : c.light, dark = state == 3 ? c.light : c.shadow;
    if (state >= 2) {
        const Probe frame[] = {
            {1, 1, lit, "frame top"},           {w / 2, 1, lit, "frame top"},
            {1, h / 2, lit, "frame left"},      {w - 2, 1, dark, "frame right at the top"},
            {w - 2, h / 2, dark, "frame right"}, {1, h - 2, dark, "frame bottom at the left"},
            {w / 2, h - 2, dark, "frame bottom"}, {0, 0, black, "outline"},
            {w / 2, 0, black, "outline top"},   {w - 1, h / 2, black, "outline right"},
            {0, h / 2, black, "outline left"},  {w / 2, h - 1, black, "outline bottom"},
            {w - 1, h - 1, black, "outline corner"},
        };
        ExpectPixels(shot, place, frame, std::size(frame), name);
    } else {
        const Probe noFrame[] = {{0, 0, c.face, "no frame"}, {1, 1, c.face, "no frame"},
                                 {w - 1, h / 2, c.face, "no frame"}, {w / 2, h - 2, c.face, "no frame"}};
        ExpectPixels(shot, place, noFrame, std::size(noFrame), name);
    }

    // Caption and picture are searched inside the frame; the caption's colour tells the state.
    const COLORREF captionColour = state == 0 ? c.shadow : state == 1 ? black : c.activeCaption;
    const POINT origin{place.left, place.top};
    // The two bands meet at h - 17, one row above the caption's normal top, so neither search
    // picks up the other's pixels. Both stay two pixels inside the button, clear of the outline
    // and frame.
    const RECT captionBand{place.left + 2, place.top + h - 17, place.right - 2, place.bottom - 2};
    const RECT pictureBand{place.left + 2, place.top + 2, place.right - 2, place.top + h - 17};
    // The caption is found by its colour, the picture by whatever is not face colour, since a
    // picture can hold many colours.
    BigButtonMarks marks{BoundsOf(shot, captionBand, origin, captionColour, true),
                         BoundsOf(shot, pictureBand, origin, c.face, false)};
    const int offset = state == 3 ? 1 : 0;
    const int width = PaintedWidth(caption);
    // In a button 64 high, the picture may cover rows 4 to 43 and the caption rows 48 to 59; in
    // state 3 both move one down and one right. The 56 is the picture's 40 rows plus the caption's
    // 16.
    const int captionLeft = (w - width) / 2 + offset, captionTop = h - 16 + offset;
    const int pictureLeft = (w - 40) / 2 + offset, pictureTop = (h - 56) / 2 + offset;
    ExpectWithin(marks.caption, RECT{captionLeft, captionTop, captionLeft + width, captionTop + 12},
                 name + ": caption in colour " + Hex(captionColour));
    ExpectWithin(marks.picture, RECT{pictureLeft, pictureTop, pictureLeft + 40, pictureTop + 40}, name + ": picture");
    return marks;
}

// The black outline changes sides with the state: top and left while on, bottom and right while
// off. The top-right and bottom-left corners are black in both, so it is the mid-edge probes that
// tell the states apart.
void CheckToggleFrame(const ScreenPixels& shot, const RECT& place, bool on, const std::string& name) {
    const SystemColours c;
    const int w = place.right - place.left, h = place.bottom - place.top;
    if (on) {
        const Probe sunken[] = {
            {w / 2, 0, black, "top outline"},      {0, h / 2, black, "left outline"},
            {0, h - 1, black, "left outline at the bottom"}, {w - 1, 0, black, "top outline at the right"},
            {w / 2, h - 1, c.light, "bottom edge"}, {w - 1, h / 2, c.light, "right edge"},
            {w / 2, 1, c.shadow, "inner top"},      {1, h / 2, c.shadow, "inner left"},
            {w - 2, h / 2, c.face, "face"},
        };
        ExpectPixels(shot, place, sunken, std::size(sunken), name + " on");
    } else {
        const Probe raised[] = {
            {w / 2, 0, c.light, "top edge"},        {0, h / 2, c.light, "left edge"},
            {w - 1, 0, black, "right outline at the top"}, {0, h - 1, black, "bottom outline at the left"},
            {w / 2, h - 1, black, "bottom outline"}, {w - 1, h / 2, black, "right outline"},
            {w / 2, h - 2, c.shadow, "inner bottom"}, {w - 2, h / 2, c.shadow, "inner right"},
            {1, h / 2, c.face, "face"},
        };
        ExpectPixels(shot, place, raised, std::size(raised), name + " off");
    }
}
