#pragma once
// Where every child of the main window goes for a given client size: the window program
// only moves its controls to these rectangles and paints at these coordinates.
#include "engine/settings.h"

// Left, top, width and height in client coordinates; width or height may be zero or
// negative in a window too small for its panel (the system treats that as empty).
struct LayoutRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

inline constexpr int effectListDroppedHeight = 480;

// Every position, size and painting coordinate is brought into +-layoutCoordinateLimit, so
// any stored layout values give a defined layout. The limit is far beyond any screen and
// leaves room for a caller to add two of them (x + width) in int.
inline constexpr int layoutCoordinateLimit = 1 << 29;

struct MainWindowLayout {
    LayoutRect statusBar;
    LayoutRect viewScrollV;
    LayoutRect viewScrollH;
    // The free square between the ends of the two scroll bars, painted in the face colour.
    LayoutRect scrollCorner;
    // From (panelWidth, toolbarHeight), aw x ah: the size the display bitmap gets.
    LayoutRect viewArea;

    // Row 1: record toggle, then A to F. Row 2: add toggle, multiply toggle, five spare buttons.
    LayoutRect presetRow1[7];
    LayoutRect presetRow2[7];
    LayoutRect effectList;      // height effectListDroppedHeight
    int effectListItemHeight = 0; // selection field and list items alike

    LayoutRect sliders[5];
    LayoutRect valueBoxes[5];
    LayoutRect applyValuesButton;

    // Painting coordinates, and the settings they are painted from, in range.
    int panelWidth;
    int toolbarHeight;
    int presetMarginX;
    int presetMarginY;
    int panelColumns[6];        // p0 = 0 .. p5 = panelWidth: slider cells and labels
    int presetColumns[8];       // x0 = mx .. x7 = panelWidth - mx
    int sliderCellsBottom;      // yb: top of the apply button
    int presetGroupTop;         // yg
    int statusBarTop;           // yz
};

MainWindowLayout ComputeMainWindowLayout(int clientWidth, int clientHeight, int statusBarHeight,
                                         int vScrollWidth, int hScrollHeight,
                                         const Settings& layoutSettings);

// The big buttons keep the places they are created at: slot 0..6 from the left.
LayoutRect BigButtonRect(int slot, const Settings& layoutSettings);
