// Progress texts painted straight into part 0 of the status bar: the long operations hold the
// only thread, so the bar cannot repaint itself until they end.
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "core/text_with_path.h"
#include "core/wide_path_win32.h"
#include "window/user_interface_win32.h"
#include "window/controls/drawing_win32.h"
#include "window/main_window_win32.h"

void Win32UserInterface::ProgressLine(const char* format, const char* path) {
    if (!handles.statusBar) return;
    const std::wstring text = WideText(TextWithPath(format, path));
    RECT part{};
    SendMessageW(handles.statusBar, SB_GETRECT, 0, LPARAM(&part));
    HDC dc = GetDC(handles.statusBar);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, face);
    {
        const Selected pen(dc, CreatePen(PS_SOLID, 0, face));
        const Selected brush(dc, CreateSolidBrush(face));
        Rectangle(dc, part.left + 1, part.top + 1, part.right - 1, part.bottom - 1);
    }
    {
        const Selected font(dc, MakeFont(paintFontFace, paintFontHeight, 0));
        TextOutW(dc, part.left + 1, part.top + 1, text.c_str(), int(text.size()));
    }
    ReleaseDC(handles.statusBar, dc);
}
