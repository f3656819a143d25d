// The view operations as random sequences on a loaded picture: resize, minimise, zoom
// (buttons and dialog), scroll (lines and thumbs) and drag. Input: a control byte (bit 0:
// work size 128 instead of 64), then operations of three bytes each: what, a, b.
#include <cmath>
#include <cstdint>

#include "tests/support/recording_ui.h"
#include "fuzz/fuzz_bytes.h"
#include "fuzz/fuzz_setup.h"
#include "window/drag.h"
#include "window/layout.h"
#include "window/view_bitmap.h"
#include "window/view_scrolling.h"
#include "window/window_settings.h"
#include "window/window_steps.h"

namespace {

constexpr int statusBarHeight = 22;
constexpr int scrollBarThickness = 17;

// Client sizes whose view area runs from a little below zero to about 100 pixels a side:
// large enough for every relation of view and picture, small enough to rebuild quickly.
MainWindowLayout LayoutFor(const Settings& settings, int clientWidth, int clientHeight) {
    return ComputeMainWindowLayout(clientWidth, clientHeight, statusBarHeight, scrollBarThickness,
                                   scrollBarThickness, settings);
}
MainWindowLayout LayoutFromBytes(const Settings& settings, uint8_t a, uint8_t b) {
    return LayoutFor(settings, settings.panelWidth + scrollBarThickness - 4 + a * 2 / 5,
                     settings.toolbarHeight + statusBarHeight + scrollBarThickness - 4 + b * 2 / 5);
}

// The bar as the window program reads it back, after SetViewScrollBar.
ScrollBarReading Reading(const ScrollBarRecord& record) { return {32767, record.page, record.position}; }

void Scroll(FuzzWindow& w, uint8_t a, uint8_t b) {
    ScrollBarRecord& h = w.ui.horizontalBar;
    ScrollBarRecord& v = w.ui.verticalBar;
    const int thumb = b * 129;
    switch (a % 6) {
    case 0: h.position = ScrollLineLeft(w.state, Reading(h)); break;
    case 1: h.position = ScrollLineRight(w.state, Reading(h)); break;
    case 2: h.position = ScrollHorizontalThumb(w.state, Reading(h), thumb); break;
    case 3: v.position = ScrollLineUp(w.state, Reading(v)); break;
    case 4: v.position = ScrollLineDown(w.state, Reading(v)); break;
    case 5: v.position = ScrollVerticalThumb(w.state, Reading(v), thumb); break;
    }
}

void Zoom(FuzzWindow& w, uint8_t a, uint8_t b) {
    w.workspace.rightButtonCommand = (a >> 1) & 1;
    w.ui.zoomDialogResult = (a >> 2) & 1;
    w.ui.strictChoice = (a >> 3) & 1;
    w.ui.zoomChoice = b % 17 - 8;
    ChangeZoom(w.state, a & 1 ? 1 : -1);
}

void Drag(FuzzWindow& w, const MainWindowLayout& layout, FuzzBytes& input) {
    Workspace& workspace = w.workspace;
    const int x = layout.viewArea.x + input.Byte() - 64;
    const int y = layout.viewArea.y + input.Byte() - 64;
    DragState drag;
    if (!StartDrag(drag, workspace, layout, x, y)) return;
    const int dx = int8_t(input.Byte()) * 37;
    const int dy = int8_t(input.Byte()) * 37;
    DragTo(w.state, drag, x + dx / 2, y + dy / 2);
    EndDrag(drag, workspace, x + dx, y + dy);
    const int32_t n = workspace.picture.workSize;
    FuzzCheck(workspace.shiftX >= 0 && workspace.shiftX < n && workspace.shiftY >= 0 &&
                  workspace.shiftY < n,
              "a drag keeps the shift inside the work area");
}

// Every engine call of this target: one operation of the sequence.
void Operate(FuzzWindow& w, MainWindowLayout& layout, FuzzBytes& input) {
    const uint8_t what = input.Byte();
    switch (what % 5) {
    case 0: {
        const uint8_t a = input.Byte();
        layout = LayoutFromBytes(w.settings, a, input.Byte());
        ResizeViewBitmap(w.state, layout.viewArea.width, layout.viewArea.height);
        break;
    }
    case 1:
        layout = LayoutFor(w.settings, 0, 0);
        ResizeViewBitmap(w.state, layout.viewArea.width, layout.viewArea.height);
        break;
    case 2: {
        const uint8_t a = input.Byte();
        Zoom(w, a, input.Byte());
        break;
    }
    case 3: {
        const uint8_t a = input.Byte();
        Scroll(w, a, input.Byte());
        break;
    }
    case 4:
        Drag(w, layout, input);
        break;
    }
}

void ExpectSoundView(const FuzzWindow& w) {
    const Workspace& workspace = w.workspace;
    FuzzCheck(std::isfinite(workspace.view.viewX) && std::isfinite(workspace.view.viewY),
              "the view origin is a number");
    if (workspace.view.viewPixels)
        FuzzCheck(workspace.view.viewWidth > 0 && workspace.view.viewHeight > 0, "a view bitmap has a size");
    for (const ScrollBarRecord* bar : {&w.ui.horizontalBar, &w.ui.verticalBar})
        if (bar->enabled)
            FuzzCheck(bar->position >= 0 && bar->page >= 0 && bar->position + bar->page - 1 <= 32767,
                      "an enabled bar's thumb lies inside its range");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzBytes input(data, size);
    ResetForInput();
    FuzzWindow w;
    LoadBlackPicture(w.workspace.picture, input.Byte() & 1 ? 128 : 64);
    MainWindowLayout layout = LayoutFromBytes(w.settings, input.Byte(), input.Byte());
    ResizeViewBitmap(w.state, layout.viewArea.width, layout.viewArea.height);
    for (int step = 0; step < 24 && !input.Empty(); ++step) {
        Operate(w, layout, input);
        ExpectSoundView(w);
    }
    return 0;
}
