#include <cstdio>
#include <string>
#include <vector>

#include "check_groups.h"
#include "checks.h"
#include "main_window_controls.h"
#include "program_run.h"
#include "resources/resource_ids.h"
#include "window_probe.h"

namespace {

constexpr int fileNameBoxId = 0x47C; // the explorer-style dialog's file name box
constexpr const char* openDialogTitle = "読み込み";
constexpr const char* resizeDialogTitle = "ﾘｻｲｽﾞ";

// A 640 x 480 24-bit picture, grey.
std::string WritePicture() {
    const std::string path = TestFolder() + "picture.bmp";
    const int width = 640, height = 480, rowBytes = 3 * width;
    std::vector<unsigned char> file(54 + size_t(rowBytes) * height, 0x80);
    auto put32 = [&](size_t at, unsigned value) {
        for (int i = 0; i < 4; ++i) file[at + i] = (value >> (8 * i)) & 0xFF;
    };
    std::fill(file.begin(), file.begin() + 54, 0);
    file[0] = 'B';
    file[1] = 'M';
    put32(2, unsigned(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, width);
    put32(22, height);
    file[26] = 1;
    file[28] = 24;
    put32(34, unsigned(rowBytes * height));
    FILE* out = std::fopen(path.c_str(), "wb");
    const bool written = out && std::fwrite(file.data(), file.size(), 1, out) == 1;
    if (out) std::fclose(out);
    Check(written, "picture.bmp written");
    return path;
}

// Releases "元画像読込" and picks the picture in the open dialog.
bool OpenPicture(const ProgramRun& run, const std::string& picture, bool rightButton) {
    HWND load = BigButton(run.mainWindow, loadTargetIndex);
    const SIZE size = ClientSize(load);
    ClickAt(load, size.cx / 2, size.cy / 2, rightButton);
    HWND dialog = WaitForProgramWindow(run, "#32770", openDialogTitle);
    Check(dialog != nullptr, std::string(rightButton ? "right" : "left") + " release opens \"読み込み\"");
    if (!dialog) return false;
    HWND nameBox = GetDlgItem(dialog, fileNameBoxId);
    Check(nameBox != nullptr, "the open dialog has its file name box");
    if (!nameBox) return false;
    SendMessageA(nameBox, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(picture.c_str()));
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    return true;
}

bool ButtonsAfterLoad(const ProgramRun& run) {
    for (int i : {saveIndex, effectIndex, loadBackgroundIndex, zoomInIndex, zoomOutIndex})
        if (ControlState(run, BigButton(run.mainWindow, i)) != 1) return false;
    return ControlState(run, BigButton(run.mainWindow, reloadIndex)) == 0;
}

} // namespace

void RunOpenDialogChecks() {
    WriteSettingsFixture([](Settings&) {});
    const std::string picture = WritePicture();
    ProgramRun run;
    if (!StartAndFindMainWindow(run)) return;

    if (OpenPicture(run, picture, false)) {
        Check(WaitUntil([&] { return ButtonsAfterLoad(run); }), "a left release loads the picture: buttons enabled");
        Check(FindProgramWindow(run, "#32770", resizeDialogTitle) == nullptr, "no resize dialog after a left release");
    }

    if (OpenPicture(run, picture, true)) {
        HWND resize = WaitForProgramWindow(run, "#32770", resizeDialogTitle);
        Check(resize != nullptr, "a right release opens \"ﾘｻｲｽﾞ\" after the file is chosen");
        if (resize) {
            // 640 x 480 fits 1024 first.
            CheckEqual(SendMessageA(GetDlgItem(resize, IDC_RESIZE_FIRST + 4), BM_GETCHECK, 0, 0), BST_CHECKED,
                       "\"1024 X 1024 ( 3.1 MBytes )\" is preselected");
            CheckText(TextOf(GetDlgItem(resize, IDOK)), "ﾘｻｲｽﾞの実行", "OK button text");
            PostMessageA(resize, WM_COMMAND, IDCANCEL, 0);
            Check(WaitUntil([&] { return FindProgramWindow(run, "#32770", resizeDialogTitle) == nullptr; }),
                  "cancel closes the resize dialog");
            Check(ButtonsAfterLoad(run), "after cancel the loaded picture stays");
        }
    }
    CheckEqual(CloseProgram(run), 0, "exit code");
    const auto bytes = ReadFileBytes(SettingsPath());
    const std::string folder = TestFolder();
    Check(bytes.size() == sizeof(Settings) &&
              DirectoryText(reinterpret_cast<const Settings*>(bytes.data())->lastOpenDirectory) == folder,
          "the picture's folder is stored as lastOpenDirectory");
}
