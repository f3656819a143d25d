/*
 * Runs the tool bar's big buttons as a small state machine kept in the BigButtonRecord behind each
 * window. Mouse movement turns normal into hot, a press turns hot into pressed, and a release goes
 * back to hot and sends the command to the parent. Because a window gets no plain message when the
 * cursor leaves it, a timer started on entering hot polls the cursor and restores normal. Each
 * change of state invalidates the window, and painting derives picture, caption colour and frame
 * from the state alone.
 */
#include "window/controls/big_button_win32.h"

#include <commctrl.h>

#include <cstring>

#include "window/controls/button_palette.h"
#include "window/controls/drawing_win32.h"
#include "window/main_window_win32.h"

namespace {

constexpr int pictureSize = 40;

BigButtonRecord* RecordOf(HWND window) {
    return reinterpret_cast<BigButtonRecord*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void Redraw(HWND window) { InvalidateRect(window, nullptr, TRUE); }

// Hot and pressed share the active picture. The result may be null, in which case Paint draws the
// button without one.
const BITMAPINFO* PictureOf(const BigButtonRecord& record) {
    switch (record.state) {
    case bigButtonDisabled: return record.disabledPicture;
    case bigButtonNormal: return record.normalPicture;
    default: return record.activePicture;
    }
}

COLORREF CaptionColour(int32_t state) {
    if (state == bigButtonDisabled) return GetSysColor(COLOR_BTNSHADOW);
    if (state == bigButtonNormal) return RGB(0, 0, 0);
    return GetSysColor(COLOR_ACTIVECAPTION);
}

// In a packed bitmap the pixels follow the header and the colour table directly. A biClrUsed of 0
// means a full table at 8 bits or fewer: a 4-bit picture with a 40-byte header has 16 entries of 4
// bytes, so its pixels start at byte 104.
const void* PixelsOf(const BITMAPINFO* picture) {
    const BITMAPINFOHEADER& header = picture->bmiHeader;
    DWORD colours = header.biClrUsed;
    if (colours == 0 && header.biBitCount <= 8) colours = DWORD(1) << header.biBitCount;
    return reinterpret_cast<const uint8_t*>(picture) + header.biSize + 4 * colours;
}

// Hot looks raised and pressed looks sunken, because the two edge colours change places. The end
// point of a line is not drawn, so the bottom line runs to w - 1 in order to fill the corner pixel
// at w - 2.
void PaintFrame(HDC dc, int32_t state, int w, int h) {
    const COLORREF light = GetSysColor(state == bigButtonHot ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);
    const COLORREF dark = GetSysColor(state == bigButtonHot ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
    DrawLineInColour(dc, light, 1, 1, w - 1, 1);
    DrawLineInColour(dc, light, 1, 1, 1, h - 2);
    DrawLineInColour(dc, dark, w - 2, 1, w - 2, h - 2);
    DrawLineInColour(dc, dark, 1, h - 2, w - 1, h - 2);
    const COLORREF black = RGB(0, 0, 0);
    DrawLineInColour(dc, black, 0, 0, w, 0);
    DrawLineInColour(dc, black, w - 1, 0, w - 1, h - 1);
    DrawLineInColour(dc, black, 0, 0, 0, h - 1);
    DrawLineInColour(dc, black, 0, h - 1, w, h - 1);
}

void Paint(HWND window, const BigButtonRecord& record) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    const int w = client.right;
    const int h = client.bottom;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);

    FillWithColour(dc, face, 0, 0, w, h);

    // Pressed: caption and picture one pixel further right and down.
    const int offset = record.state == bigButtonPressed ? 1 : 0;
    {
        // The block ends before EndPaint so that the font is deselected and deleted while dc is
        // still valid.
        const Selected font(dc, MakeFont(paintFontFace, paintFontHeight, 0));
        SetBkColor(dc, face);
        SetTextColor(dc, CaptionColour(record.state));
        PutText(dc, (w - TextWidth(dc, record.caption)) / 2 + offset, h - 16 + offset, record.caption);
    }

    if (record.state == bigButtonHot || record.state == bigButtonPressed)
        PaintFrame(dc, record.state, w, h);

    // The 56 is the picture's 40 rows plus the 16 kept for the caption. With h = 64 the picture
    // covers rows 4 to 43 and the caption starts at row 48.
    if (const BITMAPINFO* picture = PictureOf(record))
        SetDIBitsToDevice(dc, (w - pictureSize) / 2 + offset, (h - 56) / 2 + offset, pictureSize,
                          pictureSize, 0, 0, 0, pictureSize, PixelsOf(picture), picture,
                          DIB_RGB_COLORS);
    EndPaint(window, &paint);
}

bool CursorOutside(HWND window) {
    POINT cursor;
    GetCursorPos(&cursor);
    ScreenToClient(window, &cursor);
    RECT client;
    GetClientRect(window, &client);
    return cursor.x < client.left || cursor.y < client.top || cursor.x > client.right - 1 ||
           cursor.y > client.bottom - 1;
}

// Only a button that is pressed sends anything, so a release that follows no press on it is
// ignored. The state returns to hot, not normal, and the timer then notices if the cursor has left
// meanwhile.
void Release(HWND window, BigButtonRecord& record, bool rightButton) {
    if (record.state != bigButtonPressed) return;
    record.state = bigButtonHot;
    Redraw(window);
    ReleaseCapture();
    HWND mainWindow = GetParent(window);
    Workspace& workspace = MainWindowOf(mainWindow).state.workspace;
    workspace.rightButtonCommand = rightButton ? 1 : 0;
    // SendMessageW returns after the main window has handled the command, so rightButtonCommand
    // holds its value throughout the handling and can be cleared right afterwards.
    SendMessageW(mainWindow, WM_COMMAND, WPARAM(record.command & 0xFFFF), 0);
    // The right button's meaning ends with its command: a file dropped next is loaded plainly.
    workspace.rightButtonCommand = 0;
}

} // namespace

LRESULT CALLBACK BigButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, LONG_PTR(create->lpCreateParams));
        return 0;
    }
    BigButtonRecord* record = RecordOf(window);
    // Messages that arrive before WM_CREATE has stored the record, or after WM_DESTROY has cleared
    // it, get the default handling.
    if (!record) return DefWindowProcW(window, message, wParam, lParam);

    switch (message) {
    case WM_DESTROY:
        // Cleared before the delete, so that later messages such as WM_NCDESTROY find no record
        // instead of a freed one.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        delete record;
        return 0;
    case WM_PAINT:
        Paint(window, *record);
        return 0;
    case WM_MOUSEMOVE:
        // Only normal reacts, so a disabled button never lights up and further movement over a hot
        // one does not restart the timer or set the status text again.
        if (record->state == bigButtonNormal) {
            record->state = bigButtonHot;
            SetTimer(window, hoverTimerId, hoverTimerPeriod, nullptr);
            MainWindowOf(GetParent(window)).ui.SetStatusText(record->description);
            Redraw(window);
        }
        return 0;
    case WM_TIMER:
        // While the button is pressed the ticks do nothing, and the timer keeps running for the
        // check after the release.
        if (record->state == bigButtonHot && CursorOutside(window)) {
            KillTimer(window, hoverTimerId);
            record->state = bigButtonNormal;
            Redraw(window);
        }
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        if (record->state == bigButtonHot) {
            record->state = bigButtonPressed;
            Redraw(window);
            // With the capture the button receives the release even when the cursor has moved off
            // it.
            SetCapture(window);
        }
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        Release(window, *record, message == WM_RBUTTONUP);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

const BITMAPINFO* LoadButtonBitmap(int resourceId) {
    HRSRC resource = FindResourceW(programInstance, MAKEINTRESOURCEW(resourceId), reinterpret_cast<LPCWSTR>(RT_BITMAP));
    if (!resource) return nullptr;
    const DWORD size = SizeofResource(programInstance, resource);
    const void* data = LockResource(LoadResource(programInstance, resource));
    constexpr DWORD headerAndTable = sizeof(BITMAPINFOHEADER) + 4 * buttonPaletteEntries;
    // The 40-byte header and 16 colours of 4 bytes need 104 bytes, and KeyButtonPalette touches
    // all 16 entries, so a shorter resource is refused before the copy.
    if (!data || size < headerAndTable) return nullptr;

    // Kept for the whole run: the pictures are never freed.
    auto* copy = new uint8_t[size];
    std::memcpy(copy, data, size);
    KeyButtonPalette(copy + sizeof(BITMAPINFOHEADER), GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<const BITMAPINFO*>(copy);
}

void SetBigButtonState(HWND button, int32_t state) {
    BigButtonRecord* record = RecordOf(button);
    if (!record) return;
    record->state = state;
    Redraw(button);
}
