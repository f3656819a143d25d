/*
 * Shows a window of thumbnails, one for each entry of the effect list, where a click chooses an
 * entry and a double click also applies it. OpenGalleryWindow takes a reduced copy of the picture,
 * creates the window, stores the Gallery in the main window's record and only then starts the
 * worker. The worker puts finished tiles into the locked thumbnails and posts their numbers; the
 * window's thread repaints that cell and the count in the title. WM_DESTROY frees the Gallery,
 * whose destructor stops and joins the worker, so the thread cannot outlive the data it uses.
 */
#include "window/gallery_window_win32.h"

#include <cstring>
#include <memory>
#include <string>

#include "core/wide_path_win32.h"
#include "engine/effect_gallery.h"
#include "window/main_window_win32.h"
#include "window/window_language.h"
#include "window/window_steps.h"
#include "window/window_texts.h"

namespace {

constexpr const wchar_t* galleryClassName = L"Lumivert Gallery";
constexpr int32_t thumbnailSize = 128;
constexpr int columns = 8;
// Rounded up, so a partly filled last row still gets its place: 17 effects in 8 columns would give
// (17 + 7) / 8 = 3 rows.
constexpr int rows = (effectCount + columns - 1) / columns;
constexpr int gap = 4;
constexpr int labelHeight = 16;
constexpr int cellWidth = thumbnailSize + gap;
constexpr int cellHeight = thumbnailSize + labelHeight + gap;
constexpr UINT tileFinishedMessage = WM_APP + 1;

void ShowProgressInTitle(HWND window, int finished) {
    std::string title = WindowTextOf(WindowText::galleryTitle, windowLanguage);
    if (finished < effectCount) title += " (" + std::to_string(finished) + "/" + std::to_string(effectCount) + ")";
    SetWindowTextW(window, WideText(title).c_str());
}

// Cells run left to right, then down, and include the label. Position 9 is column 1 of row 1: x =
// 4 + 132 = 136, y = 4 + 148 = 152, up to 264 and 296.
RECT CellRect(int p) {
    const int x = gap + (p % columns) * cellWidth, y = gap + (p / columns) * cellHeight;
    return RECT{x, y, x + thumbnailSize, y + thumbnailSize + labelHeight};
}

// The list position under a client point; -1 for none.
int PositionAt(LPARAM point) {
    // Through short, so that coordinates left of or above the client area stay negative.
    const int x = short(LOWORD(point)), y = short(HIWORD(point));
    for (int p = 0; p < effectCount; ++p) {
        const RECT cell = CellRect(p);
        if (x >= cell.left && x < cell.right && y >= cell.top && y < cell.bottom) return p;
    }
    return -1;
}

void Paint(const MainWindow& main, Gallery& gallery, HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = thumbnailSize;
    info.bmiHeader.biHeight = thumbnailSize; // bottom row first, as the tiles store it
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    HGDIOBJ oldFont = SelectObject(dc, main.handles.font);
    SetBkMode(dc, TRANSPARENT);
    // Held for the rest of the painting, because the worker fills these vectors; meanwhile it has
    // to wait before storing its next tile.
    std::lock_guard<std::mutex> held(gallery.thumbnails.lock);
    for (int p = 0; p < effectCount; ++p) {
        const RECT cell = CellRect(p);
        const std::vector<uint8_t>& rows = gallery.thumbnails.rows[p];
        if (!rows.empty())
            SetDIBitsToDevice(dc, cell.left, cell.top, thumbnailSize, thumbnailSize, 0, 0, 0, thumbnailSize,
                              rows.data(), &info, DIB_RGB_COLORS);
        RECT label{cell.left, cell.top + thumbnailSize, cell.right, cell.bottom};
        DrawTextW(dc, WideText((windowLanguage == Language::japanese ? effectNames : englishEffectNames)[p]).c_str(), -1, &label, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    SelectObject(dc, oldFont);
    EndPaint(window, &paint);
}

// CB_SETCURSEL raises no CBN_SELCHANGE, so the setting is written here as well. effectOrder turns
// the list position into the effect's number.
void ChooseInList(MainWindow& main, int p) {
    main.state.settings.selectedEffect = effectOrder[p];
    SendMessageW(main.handles.effectList, CB_SETCURSEL, WPARAM(p), 0);
}

// CreateWindowExW's last argument is the main window's record, which outlives the gallery.
LRESULT CALLBACK GalleryProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, LONG_PTR(create->lpCreateParams));
    }
    auto* kept = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // While CreateWindowExW runs, main.gallery is still empty, so creation messages take the
    // default path, as do those that follow WM_DESTROY.
    if (!kept || !kept->gallery || kept->gallery->window != window)
        return DefWindowProcW(window, message, wParam, lParam);
    MainWindow& main = *kept;
    Gallery& gallery = *main.gallery;
    switch (message) {
    case WM_PAINT:
        Paint(main, gallery, window);
        return 0;
    case tileFinishedMessage: {
        const RECT cell = CellRect(int(wParam) - 1);
        InvalidateRect(window, &cell, FALSE);
        std::lock_guard<std::mutex> held(gallery.thumbnails.lock);
        ShowProgressInTitle(window, gallery.thumbnails.finished);
        return 0;
    }
    case WM_LBUTTONDOWN:
        if (const int p = PositionAt(lParam); p >= 0) ChooseInList(main, p);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (const int p = PositionAt(lParam); p >= 0) {
            ChooseInList(main, p);
            // As a left release of "ルミベール": the forward direction, no dialog.
            main.state.workspace.rightButtonCommand = 0;
            SendMessageW(main.handles.mainWindow, WM_COMMAND, WPARAM(effectCommand), 0);
        }
        return 0;
    case WM_DESTROY:
        // The destructor joins the worker here, and gallery refers to freed memory afterwards, so
        // nothing may touch it before the return.
        main.gallery.reset();
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

// The worker: the tiles one after another, each handed to the window as it is finished.
void MakeTiles(Gallery* g, RenderValues values) {
    const size_t tileBytes = size_t(thumbnailSize) * RenderStride(thumbnailSize);
    MakeGalleryTiles(g->tile, values, g->reporter, [g, tileBytes](const GalleryTile& tile) {
        {
            std::lock_guard<std::mutex> held(g->thumbnails.lock);
            g->thumbnails.rows[tile.number - 1].assign(tile.rows, tile.rows + tileBytes);
            ++g->thumbnails.finished;
        }
        // Posted, not sent: on closing, the window's thread waits in join, and a SendMessageW to
        // it would leave both threads waiting for each other.
        PostMessageW(g->window, tileFinishedMessage, WPARAM(tile.number), 0);
    });
}

} // namespace

void RegisterGalleryClass() {
    WNDCLASSW windowClass{};
    // Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK.
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = GalleryProc;
    windowClass.hInstance = programInstance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = galleryClassName;
    RegisterClassW(&windowClass);
}

// The join must come before the members go, since the worker reads tile and writes thumbnails.
// worker is not joinable when opening failed before the thread was started.
Gallery::~Gallery() {
    reporter.stop = true;
    if (worker.joinable()) worker.join();
}

void OpenGalleryWindow(MainWindow& main) {
    WindowState& state = main.state;
    if (!TargetLoaded(state.workspace)) {
        state.ui.DefaultBeep();
        return;
    }
    // WM_DESTROY is handled inside this call, so the old worker has ended and main.gallery is
    // empty before the new one is made.
    if (main.gallery) DestroyWindow(main.gallery->window);
    auto g = std::make_unique<Gallery>();
    // The reduced copy is taken here, so the main window may change its picture meanwhile.
    g->tile = GalleryTilePicture(state.workspace.picture, thumbnailSize);
    if (!g->tile.Loaded()) {
        state.ui.DefaultBeep();
        return;
    }
    // The client area, 4 + 8 * 132 = 1060 wide; AdjustWindowRect then adds the frame and caption.
    RECT outer{0, 0, gap + columns * cellWidth, gap + rows * cellHeight};
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    AdjustWindowRect(&outer, style, FALSE);
    g->window = CreateWindowExW(0, galleryClassName, WideText(WindowTextOf(WindowText::galleryTitle, windowLanguage)).c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT,
                                outer.right - outer.left, outer.bottom - outer.top, main.handles.mainWindow, nullptr,
                                programInstance, &main);
    if (!g->window) {
        state.ui.DefaultBeep();
        return;
    }
    Gallery& gallery = *g;
    main.gallery = std::move(g);
    ShowProgressInTitle(gallery.window, 0);
    ShowWindow(gallery.window, SW_SHOWNORMAL);
    // Started last, since the worker posts to gallery.window, which must be set by then.
    gallery.worker = std::thread(MakeTiles, &gallery, WindowRenderValues(state));
}

void ShowEffectListMenu(MainWindow& main, LPARAM screenPoint) {
    HWND window = main.handles.mainWindow;
    POINT at{short(LOWORD(screenPoint)), short(HIWORD(screenPoint))};
    if (screenPoint == LPARAM(-1)) {
        RECT list;
        GetWindowRect(main.handles.effectList, &list);
        at = POINT{list.left, list.bottom};
    }
    constexpr UINT openGallery = 1;
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, openGallery, WideText(WindowTextOf(WindowText::galleryMenu, windowLanguage)).c_str());
    // TPM_RETURNCMD gives the chosen entry as the result instead of a WM_COMMAND; 0 means the menu
    // was dismissed.
    const UINT chosen = UINT(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, window, nullptr));
    DestroyMenu(menu);
    if (chosen == openGallery) OpenGalleryWindow(main);
}
