/*
 * Finds another process's windows, reads them and works them with real mouse input. The child
 * lookups go through ChildrenOf, which lists direct children, and then filter by class, text or
 * id. Clicks and presses go through MovePointerTo, which turns client points into screen points
 * and waits for the window meant to lie under the pointer; SendInput then delivers the button
 * events. The desktop has one pointer and one button state, so these calls depend on their order
 * and on nothing else moving the mouse meanwhile.
 */
#include "window_probe.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include "core/wide_path_win32.h"

namespace {

// The parameter carries the address of the vector to fill; returning TRUE keeps the enumeration
// going to the last window.
BOOL CALLBACK CollectChild(HWND window, LPARAM parameter) {
    reinterpret_cast<std::vector<HWND>*>(parameter)->push_back(window);
    return TRUE;
}

POINT ScreenPoint(HWND window, int x, int y) {
    POINT point{x, y};
    ClientToScreen(window, &point);
    return point;
}


// The pause gives the window under the pointer time to handle the move before the next event
// arrives.
void PointerToScreen(POINT point) {
    SetCursorPos(point.x, point.y);
    Sleep(30);
}

} // namespace

std::string ClassOf(HWND window) {
    char name[256] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

std::string TextOf(HWND window) {
    wchar_t text[1024] = {};
    DWORD_PTR length = 0;
    // The timeout keeps a hung program from blocking the driver. A call that gets no answer leaves
    // length at 0, which gives an empty text.
    SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, &length);
    return Utf8FromWide(std::wstring_view(text, std::min<size_t>(length, 1023)));
}

std::vector<HWND> ChildrenOf(HWND parent) {
    std::vector<HWND> children;
    EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&children));
    // EnumChildWindows also descends into grandchildren, so windows with another parent are
    // dropped here.
    children.erase(std::remove_if(children.begin(), children.end(), [&](HWND child) { return GetParent(child) != parent; }),
                   children.end());
    return children;
}

HWND ChildWithClassAndText(HWND parent, const char* className, const char* text) {
    for (HWND child : ChildrenOf(parent))
        if (_stricmp(ClassOf(child).c_str(), className) == 0 && TextOf(child) == text) return child;
    return nullptr;
}

HWND ChildWithId(HWND parent, int id) {
    for (HWND child : ChildrenOf(parent))
        if (GetDlgCtrlID(child) == id) return child;
    return nullptr;
}

std::vector<HWND> ChildrenOfClass(HWND parent, const char* className) {
    std::vector<HWND> found;
    for (HWND child : ChildrenOf(parent))
        if (_stricmp(ClassOf(child).c_str(), className) == 0) found.push_back(child);
    std::sort(found.begin(), found.end(), [](HWND a, HWND b) { return RectInParent(a).left < RectInParent(b).left; });
    return found;
}

RECT RectInParent(HWND child) {
    RECT rect{};
    GetWindowRect(child, &rect);
    // The rectangle is mapped as its two corner points, hence the count of 2.
    MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

SIZE ClientSize(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return SIZE{client.right, client.bottom};
}

bool SetClientSize(HWND window, int width, int height) {
    RECT outer{}, client{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    // A client rectangle starts at 0, 0, so its right edge is its width. An outer width of 816
    // around a client of 800 gives a frame of 16; asking for 640 then sets 656.
    const int frameWidth = (outer.right - outer.left) - client.right;
    const int frameHeight = (outer.bottom - outer.top) - client.bottom;
    SetWindowPos(window, nullptr, 0, 0, width + frameWidth, height + frameHeight, SWP_NOMOVE | SWP_NOZORDER);
    return WaitUntil([&] {
        const SIZE size = ClientSize(window);
        return size.cx == width && size.cy == height;
    });
}

int32_t ControlState(const ProgramRun& run, HWND control) {
    const auto record = reinterpret_cast<const void*>(GetWindowLongPtrA(control, GWLP_USERDATA));
    int32_t state = INT32_MIN;
    SIZE_T got = 0;
    // The address is valid in the program's process, not in this one, so it is read from there and
    // not dereferenced. A null record or a short read gives INT32_MIN.
    if (!record || !ReadProcessMemory(run.process, record, &state, sizeof state, &got) || got != sizeof state)
        return INT32_MIN;
    return state;
}

void SettleProgram(HWND window) {
    WaitUntilAnswered(window, 5000);
    Sleep(400);
}

HWND PointerCapture(const ProgramRun& run) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    // GetCapture would tell of the calling thread alone, so the thread that owns the main window
    // is asked instead.
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(run.mainWindow, nullptr), &info)) return nullptr;
    return info.hwndCapture;
}

void MovePointerTo(HWND window, int x, int y) {
    // Two steps, so that the window sees a movement inside it even if the pointer was there.
    PointerToScreen(ScreenPoint(window, x + 1, y + 1));
    const POINT target = ScreenPoint(window, x, y);
    PointerToScreen(target);
    // A window still closing or one not yet in place would take the click instead.
    if (!WaitUntil([&] { return WindowFromPoint(target) == window; }, 2000))
        std::printf("     the pointer at (%d, %d) is not over the window meant\n", x, y);
}

void ParkPointer() {
    PointerToScreen(POINT{GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1});
}

void MouseButton(DWORD flags, DWORD settleMilliseconds) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
    Sleep(settleMilliseconds);
}

void ClickAt(HWND window, int x, int y, bool rightButton) {
    MovePointerTo(window, x, y);
    // Press and release in one call: with a pause between them a busy machine can hold the
    // button long enough for a scroll arrow to repeat.
    INPUT inputs[2]{};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = rightButton ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = rightButton ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
    SendInput(2, inputs, sizeof inputs[0]);
    Sleep(30);
}

void PressAndRelease(HWND window, int x, int y, bool rightPress, int releaseX, int releaseY, bool rightRelease) {
    MovePointerTo(window, x, y);
    MouseButton(rightPress ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN);
    // The move happens with the button held and does not wait for the window to be under the
    // pointer, so the release point may lie outside it.
    if (releaseX != x || releaseY != y) PointerToScreen(ScreenPoint(window, releaseX, releaseY));
    MouseButton(rightRelease ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP);
}
