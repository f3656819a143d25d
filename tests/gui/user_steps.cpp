#include "user_steps.h"

#include <algorithm>
#include <cstdio>

#include "core/named_file.h"
#include "core/wide_path_win32.h"
#include "checks.h"
#include "image/picture_file.h"
#include "image/picture_writer.h"
#include "main_window_controls.h"
#include "window/layout.h"
#include "window/main_window_win32.h"
#include "window/resources/resource_ids.h"
#include "screen_capture.h"
#include "shown_texts.h"
#include "window_probe.h"

namespace {

constexpr int fileNameBoxId = 0x47C; // the explorer-style dialog's file name box
constexpr int messageTextId = 0xFFFF;

// Lowest byte first, as BMP fields are stored: 32400 is 0x7E90 and becomes 90 7E 00 00. The four
// bytes must already exist in the vector.
void Put32(std::vector<unsigned char>& file, size_t at, unsigned value) {
    for (int i = 0; i < 4; ++i) file[at + i] = (value >> (8 * i)) & 0xFF;
}

// Width 90 needs 270 bytes, and (270 + 3) / 4 * 4 gives 272; width 120 needs 360 and stays at 360.
int PatternRowBytes(int width) { return (3 * width + 3) / 4 * 4; }

// B, G, R rows, bottom first, padded to four bytes: gradients under a 16-pixel checker, so
// effects, shifts and crops show.
std::vector<unsigned char> PatternRows(int width, int height) {
    const int rowBytes = PatternRowBytes(width);
    std::vector<unsigned char> rows(size_t(rowBytes) * height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned char* pixel = &rows[size_t(y) * rowBytes + 3 * size_t(x)];
            // The gradients stop short of 255: at width 120 the last column, x = 119, gets 119 *
            // 255 / 120 = 252.
            pixel[0] = (unsigned char)(x * 255 / width);
            pixel[1] = (unsigned char)(y * 255 / height);
            // Squares alternate in both directions: (16, 0) gives 1 and so 220, while (16, 16)
            // gives 2, which is even, and so 30.
            pixel[2] = ((x / 16 + y / 16) % 2) ? 220 : 30;
        }
    return rows;
}

HWND StatusBar(const ProgramRun& run) { return ChildWithId(run.mainWindow, statusBarId); }

// Keeps an argument with spaces in one piece. The text goes in unchanged, so it must not contain a
// quotation mark itself.
std::string Quoted(const std::string& argument) {
    std::string quoted(1, '"');
    quoted += argument;
    quoted += '"';
    return quoted;
}

} // namespace

std::string InTestFolder(const std::string& name) { return TestFolder() + name; }

std::string WritePatternPicture(const std::string& name, int width, int height) {
    const std::string path = InTestFolder(name);
    const int rowBytes = PatternRowBytes(width);
    // The 14 bytes of the file header and the 40 of the info header; the pixel rows start right
    // behind them.
    std::vector<unsigned char> file(54, 0);
    file[0] = 'B';
    file[1] = 'M';
    Put32(file, 10, 54);
    Put32(file, 14, 40);
    Put32(file, 18, width);
    Put32(file, 22, height);
    file[26] = 1;
    file[28] = 24;
    Put32(file, 34, unsigned(rowBytes * height));
    Put32(file, 38, 2835);
    Put32(file, 42, 2835);
    const std::vector<unsigned char> rows = PatternRows(width, height);
    file.insert(file.end(), rows.begin(), rows.end());
    // The total size is filled in after the rows are appended: for 120 by 90 pixels it is 54 + 360
    // * 90 = 32454.
    Put32(file, 2, unsigned(file.size()));
    FILE* out = std::fopen(path.c_str(), "wb");
    const bool written = out && std::fwrite(file.data(), file.size(), 1, out) == 1;
    if (out) std::fclose(out);
    Check(written, name + " written");
    return path;
}

bool PressAndHold(const ProgramRun& run, HWND window, int x, int y, bool rightButton) {
    // The button event goes to whatever lies under the pointer, so the pointer has to be in place
    // first and the window uncovered.
    MovePointerTo(window, x, y);
    MouseButton(rightButton ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN, 0);
    const bool held = WaitUntil([&] { return PointerCapture(run) == window; });
    if (!held) std::printf("     the press at (%d, %d) was not taken\n", x, y);
    return held;
}

bool ReleaseHeld(const ProgramRun& run, HWND window, bool rightButton) {
    MouseButton(rightButton ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP, 0);
    const bool released = WaitUntil([&] { return PointerCapture(run) != window; });
    // The command behind a button may run after the pointer is let go, so the release is complete
    // only when the program answers again or the wait runs out.
    WaitUntilIdle(run);
    return released;
}

void ClickControl(const ProgramRun& run, HWND control, bool rightButton) {
    const SIZE size = ClientSize(control);
    PressAndHold(run, control, size.cx / 2, size.cy / 2, rightButton);
    // The button is released even when the press was not taken; otherwise it would stay down for
    // the steps that follow.
    ReleaseHeld(run, control, rightButton);
}

std::string WritePatternPictureAs(const std::string& name, int width, int height) {
    const std::string path = InTestFolder(name);
    const std::vector<unsigned char> rows = PatternRows(width, height);
    PictureOutput output;
    output.format = FormatFromExtension(name).value_or(PictureFormat::png);
    output.dpiX = output.dpiY = 2835 * 0.0254;
    const SaveRegion region{rows.data(), size_t(PatternRowBytes(width)), width, height, true};
    Check(EncodeRows(path.c_str(), region, output).ok(), name + " written");
    return path;
}

// The drop helper library, loaded into the program, builds the drop block there and posts it.
void DropFiles(const ProgramRun& run, const std::vector<std::string>& paths) {
    if (FILE* list = std::fopen(InTestFolder("drop-files.txt").c_str(), "wb")) {
        for (const std::string& path : paths) std::fprintf(list, "%s\n", path.c_str());
        std::fclose(list);
    }
    const std::string helper = InTestFolder("lumivert_drop_helper.dll");
    void* remote = VirtualAllocEx(run.process, nullptr, helper.size() + 1, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    WriteProcessMemory(run.process, remote, helper.c_str(), helper.size() + 1, nullptr);
    // kernel32.dll lies at the same address in processes of the same kind, so the address found
    // here holds in the program too. LoadLibraryA takes one pointer, which lets it serve as the
    // thread's start routine with the path as its argument.
    const auto loadLibrary = reinterpret_cast<LPTHREAD_START_ROUTINE>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "LoadLibraryA")));
    HANDLE thread = CreateRemoteThread(run.process, nullptr, 0, loadLibrary, remote, 0, nullptr);
    Check(thread != nullptr, "the drop helper runs in the program");
    if (thread) {
        // The path in the program's memory is read by this thread, so the wait comes before that
        // memory is freed.
        WaitForSingleObject(thread, 10000);
        CloseHandle(thread);
    }
    VirtualFreeEx(run.process, remote, 0, MEM_RELEASE);
}

HWND DropFilesUntilLoaded(const ProgramRun& run, const std::vector<std::string>& paths, const char* dialogCaption) {
    // A marker the load must replace with "完了".
    SendMessageA(StatusBar(run), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("-"));
    DropFiles(run, paths);
    HWND dialog = nullptr;
    WaitUntil([&] {
        dialog = FindProgramWindow(run, "#32770", dialogCaption);
        return dialog || TextOf(StatusBar(run)) == ShownDone();
    });
    WaitUntilIdle(run);
    return dialog;
}

void ReleaseBigButton(const ProgramRun& run, int index, bool rightButton) {
    ClickControl(run, BigButton(run.mainWindow, index), rightButton);
}

bool ChooseFileName(const ProgramRun& run, const char* title, const std::string& name, int filter) {
    HWND dialog = WaitForProgramWindow(run, "#32770", title);
    Check(dialog != nullptr, std::string("\"") + title + "\" opens");
    if (!dialog) return false;
    HWND nameBox = GetDlgItem(dialog, fileNameBoxId);
    if (!nameBox) return false;
    if (filter > 0) {
        HWND typeBox = GetDlgItem(dialog, fileTypeBoxId);
        if (!typeBox) return false;
        SendMessageW(typeBox, CB_SETCURSEL, WPARAM(filter - 1), 0);
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(fileTypeBoxId, CBN_SELENDOK), LPARAM(typeBox));
    }
    SetWindowTextW(nameBox, WideText(name).c_str());
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    return WaitUntil([&] { return !IsWindow(dialog); });
}

bool OpenThroughDialog(const ProgramRun& run, const std::string& path, bool rightButton) {
    ReleaseBigButton(run, loadTargetIndex, rightButton);
    return ChooseFileName(run, Shown(WindowText::openTitle), path);
}

bool OpenAtSizeThroughDialog(const ProgramRun& run, const std::string& path, int choice, const std::string& what) {
    if (!OpenThroughDialog(run, path, true)) return false;
    const char* caption = Shown(WindowText::resizeCaption);
    HWND resize = WaitForProgramWindow(run, "#32770", caption);
    Check(resize != nullptr, what + ": \"" + caption + "\" opens");
    if (!resize) return false;
    ClickDialogButton(resize, IDC_RESIZE_FIRST + choice);
    AnswerDialog(resize, IDOK);
    WaitUntilIdle(run);
    return true;
}

bool OpenUnreadableThroughDialog(const ProgramRun& run, const std::string& name, const std::string& what) {
    const std::string notes = InTestFolder(name);
    if (FILE* file = OpenNamedFile(notes.c_str(), "wb")) {
        std::fputs("not a picture\n", file);
        std::fclose(file);
    }
    if (!OpenThroughDialog(run, notes)) return false;
    HWND box = WaitForMessageBox(run);
    Check(box != nullptr, name + ", no picture, gives a message");
    if (!box) return false;
    CheckText(MessageBoxText(box), ShownMessage(Result(ReadError::unknownFormat, notes)), what);
    AnswerDialog(box, IDOK);
    WaitUntilIdle(run);
    return true;
}

HWND WaitForMessageBox(const ProgramRun& run) { return WaitForProgramWindow(run, "#32770", programTitle); }

std::string MessageBoxText(HWND box) { return TextOf(GetDlgItem(box, messageTextId)); }

bool AnswerDialog(HWND dialog, int buttonId) {
    PostMessageA(dialog, WM_COMMAND, buttonId, 0);
    return WaitUntil([&] { return !IsWindow(dialog); });
}

void ClickDialogButton(HWND dialog, int buttonId) {
    DWORD_PTR ignored = 0;
    // Sent, not posted, so that the choice is normally in place before the caller confirms the
    // dialog.
    SendMessageTimeoutA(GetDlgItem(dialog, buttonId), BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
}

void WaitUntilIdle(const ProgramRun& run) { WaitUntilAnswered(run.mainWindow); }

bool RunBigButton(const ProgramRun& run, int index) {
    // A marker the command must replace; the hover text comes first, "完了" last.
    SendMessageA(StatusBar(run), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("-"));
    ReleaseBigButton(run, index);
    const bool done = WaitUntil([&] { return TextOf(StatusBar(run)) == ShownDone(); }, 30000);
    WaitUntilIdle(run);
    return done;
}

bool SaveThroughDialogs(const ProgramRun& run, const std::string& name, int rightMode, int filter) {
    ReleaseBigButton(run, saveIndex, rightMode >= 0);
    if (rightMode >= 0) {
        const char* caption = Shown(WindowText::save);
        HWND modes = WaitForProgramWindow(run, "#32770", caption);
        Check(modes != nullptr, std::string("a right release of \"") + caption + "\" opens \"" + caption + "\"");
        if (!modes) return false;
        ClickDialogButton(modes, 1026 + rightMode);
        if (!AnswerDialog(modes, IDOK)) return false;
    }
    if (!ChooseFileName(run, Shown(WindowText::saveTitle), name, filter)) return false;
    WaitUntilIdle(run);
    return true;
}

LayoutRect ViewArea(HWND mainWindow) {
    const SIZE client = ClientSize(mainWindow);
    RECT bar{};
    GetWindowRect(ChildWithId(mainWindow, statusBarId), &bar);
    return ComputeMainWindowLayout(client.cx, client.cy, bar.bottom - bar.top, GetSystemMetrics(SM_CXVSCROLL),
                                   GetSystemMetrics(SM_CYHSCROLL), DefaultSettings())
        .viewArea;
}

SIZE ViewAreaSize(HWND mainWindow) {
    const LayoutRect view = ViewArea(mainWindow);
    return SIZE{view.width, view.height};
}

std::vector<COLORREF> ViewAreaPixels(HWND mainWindow) {
    const LayoutRect view = ViewArea(mainWindow);
    const ScreenPixels shot = CaptureClientArea(mainWindow);
    std::vector<COLORREF> pixels;
    for (int y = view.y; y < view.y + view.height && y < shot.height; ++y)
        for (int x = view.x; x < view.x + view.width && x < shot.width; ++x) pixels.push_back(shot.At(x, y));
    return pixels;
}

void ChooseEffectInList(const ProgramRun& run, int position) {
    HWND list = ChildWithId(run.mainWindow, effectListId);
    SendMessageA(list, CB_SETCURSEL, position, 0);
    SendMessageA(run.mainWindow, WM_COMMAND, MAKEWPARAM(effectListId, CBN_SELCHANGE), LPARAM(list));
}

int RunCli(const std::vector<std::string>& arguments) {
    const std::string exe = InTestFolder("lumivert-cli.exe");
    std::string commandLine = Quoted(exe);
    for (const std::string& argument : arguments) {
        commandLine += ' ';
        commandLine += Quoted(argument);
    }
    std::wstring wideCommandLine = WideText(commandLine);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(WidePath(exe).c_str(), wideCommandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        WidePath(TestFolder()).c_str(), &startup, &info))
        return -1;
    CloseHandle(info.hThread);
    WaitForSingleObject(info.hProcess, 60000);
    DWORD code = DWORD(-1);
    GetExitCodeProcess(info.hProcess, &code);
    CloseHandle(info.hProcess);
    return int(code);
}

bool SameBytes(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    // Two files that could not be read would compare equal as empty vectors, so empty does not
    // count as the same.
    return !a.empty() && a == b;
}

bool SameAsCli(const std::string& written, const std::string& input, const std::vector<std::string>& options) {
    // The same extension, so lumivert-cli.exe writes the same format.
    const size_t dot = written.find_last_of('.');
    const bool named = dot != std::string::npos && written.find('\\', dot) == std::string::npos;
    const std::string reference = written + ".reference" + (named ? written.substr(dot) : ".bmp");
    std::vector<std::string> arguments{input, reference};
    arguments.insert(arguments.end(), options.begin(), options.end());
    // The window's plain save writes the whole work area; the command line's default is the picture.
    if (std::find(options.begin(), options.end(), "--save-mode") == options.end())
        arguments.insert(arguments.end(), {"--save-mode", "internal"});
    const int code = RunCli(arguments);
    if (code != 0) std::printf("     lumivert-cli.exe exit code %d\n", code);
    return code == 0 && SameBytes(ReadFileBytes(written), ReadFileBytes(reference));
}

void TakeScreenshot(const ProgramRun& run, const std::string& name) {
    // The capture waits for painting to settle, so the picture shows the finished window unless
    // the waiting times run out.
    Check(SaveAsBmp(CaptureAfterRepaint(run.mainWindow), InTestFolder("shot-" + name + ".bmp")),
          "screenshot " + name);
}
