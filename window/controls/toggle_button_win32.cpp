/*
 * Runs the two-state buttons, whose state lives in a ToggleRecord attached to each window. A click
 * acts on the press, not the release: the handles in the main window tell which button it was, and
 * so whether it flips alone or switches the compositing pair and renders the picture again. The
 * owner can read or set the state from outside without any of these effects.
 */
#include "window/controls/toggle_button_win32.h"

#include "window/controls/drawing_win32.h"
#include "window/main_window_win32.h"
#include "window/window_steps.h"

namespace {

constexpr int captionCharacters = 10; // at most 9 characters of the caption are read
constexpr int glyphSize = 12;

ToggleRecord* RecordOf(HWND window) {
    return reinterpret_cast<ToggleRecord*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// "＋" or "×" turned on: its partner goes off and the picture is composited again. False when
// the partner has no record, which ends the click there.
bool SwitchFamily(WindowState& state, ToggleRecord& record, HWND partner, int32_t additive) {
    record.state = 1;
    // The partner is repainted here, while the clicked button is left to Click.
    ToggleRecord* partnerRecord = RecordOf(partner);
    if (!partnerRecord) return false;
    partnerRecord->state = 0;
    state.settings.additiveComposite = additive;
    InvalidateRect(partner, nullptr, FALSE);
    // Comes after additiveComposite is stored, since the rendering works from the settings in
    // state.
    RenderAndShowPicture(state);
    return true;
}

// The record button flips on each press. The other two act like radio buttons: pressing the one
// that is on does nothing, so a click cannot turn both off.
void Click(HWND window, ToggleRecord& record) {
    MainWindow& main = MainWindowOf(GetParent(window));
    const MainWindowHandles& handles = main.handles;
    if (window == handles.recordToggle) {
        record.state = record.state == 1 ? 0 : 1;
    } else if (window == handles.addToggle || window == handles.multiplyToggle) {
        if (record.state == 1) return;
        const bool additive = window == handles.addToggle;
        if (!SwitchFamily(main.state, record, additive ? handles.multiplyToggle : handles.addToggle, additive ? 1 : 0))
            return;
    }
    InvalidateRect(window, nullptr, FALSE);
    // Keeps the mouse until WM_LBUTTONUP, which releases it wherever the cursor is by then.
    SetCapture(window);
}

void PaintFrame(HDC dc, bool on, int w, int h) {
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF black = RGB(0, 0, 0);
    // On is drawn sunken, with black and shadow at the top and left and highlight at the bottom
    // and right. Off is raised, with highlight at the top and left, and shadow inside a black line
    // at the bottom and right.
    if (on) {
        DrawLineInColour(dc, black, 0, 0, w, 0);
        DrawLineInColour(dc, black, 0, 0, 0, h);
        DrawLineInColour(dc, light, 1, h - 1, w, h - 1);
        DrawLineInColour(dc, light, w - 1, 1, w - 1, h);
        DrawLineInColour(dc, dark, 1, 1, w - 1, 1);
        DrawLineInColour(dc, dark, 1, 1, 1, h - 1);
    } else {
        DrawLineInColour(dc, light, 0, 0, w - 1, 0);
        DrawLineInColour(dc, light, 0, 1, 0, h - 1);
        DrawLineInColour(dc, dark, 1, h - 2, w - 1, h - 2);
        DrawLineInColour(dc, dark, w - 2, 1, w - 2, h - 1);
        DrawLineInColour(dc, black, 0, h - 1, w, h - 1);
        DrawLineInColour(dc, black, w - 1, 0, w - 1, h);
    }
}

void Paint(HWND window, const ToggleRecord* record) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    const int w = client.right;
    const int h = client.bottom;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // A window without a record is painted as off, and so is any state other than 1.
    const bool on = record && record->state == 1;

    FillWithColour(dc, face, 0, 0, w, h);

    wchar_t caption[captionCharacters] = {};
    const int length = GetWindowTextW(window, caption, captionCharacters);
    const int offset = on ? 1 : 0;
    {
        const Selected font(dc, MakeFont(paintFontFace, paintFontHeight, 0));
        SetBkColor(dc, face);
        const bool recordButton = window == MainWindowOf(GetParent(window)).handles.recordToggle;
        // Only the record button turns red when on; the pair shows its state by the frame and the
        // shifted caption.
        SetTextColor(dc, on && recordButton ? RGB(255, 0, 0) : GetSysColor(COLOR_BTNTEXT));
        // Centres the caption as a single glyph 12 pixels wide without measuring it: at w = 20 it
        // starts at x = 4, or at 5 when on.
        TextOutW(dc, (w - glyphSize) / 2 + offset, (h - glyphSize) / 2 + offset, caption, length);
    }

    PaintFrame(dc, on, w, h);
    EndPaint(window, &paint);
}

} // namespace

LRESULT CALLBACK ToggleButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, LONG_PTR(create->lpCreateParams));
        return 0;
    }
    case WM_DESTROY:
        // Deleting a null record does nothing, so no check is needed here.
        delete RecordOf(window);
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        return 0;
    case WM_PAINT:
        Paint(window, RecordOf(window));
        return 0;
    case WM_LBUTTONDOWN:
        if (ToggleRecord* record = RecordOf(window)) Click(window, *record);
        return 0;
    case WM_LBUTTONUP:
        ReleaseCapture();
        return 0;
    case WM_COMMAND:
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

int32_t ToggleState(HWND button) {
    const ToggleRecord* record = RecordOf(button);
    return record ? record->state : 0;
}

// Changes this button alone. The partner, additiveComposite and the picture stay as they are, so a
// caller switching the pair has to set both buttons.
void SetToggleState(HWND button, int32_t state) {
    if (ToggleRecord* record = RecordOf(button)) record->state = state;
    InvalidateRect(button, nullptr, FALSE);
}
