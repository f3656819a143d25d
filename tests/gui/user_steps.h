#pragma once
// The steps a user takes through the program's dialogs, the reference pictures written by
// lumivert-cli.exe, and the screenshots kept from a run.
#include <windows.h>

#include <string>
#include <vector>

#include "program_run.h"

// A 24-bit picture with a colour pattern (so effects, shifts and crops show), in the test folder.
std::string WritePatternPicture(const std::string& name, int width, int height);
// The same pattern in the format of the name's extension (PNG, JPEG, TIFF), written by WIC.
std::string WritePatternPictureAs(const std::string& name, int width, int height);

// Drops the files on the main window from inside the program, as Explorer would.
void DropFiles(const ProgramRun& run, const std::vector<std::string>& paths);
// Drops them and waits until the load has ended ("完了") or a dialog with this caption has
// opened instead: that dialog, or null.
HWND DropFilesUntilLoaded(const ProgramRun& run, const std::vector<std::string>& paths, const char* dialogCaption);

// Presses a mouse button on a client point of the window and waits until the window holds the
// pointer (a button, a thumb or a dragged picture took the press); true when it does.
bool PressAndHold(const ProgramRun& run, HWND window, int x, int y, bool rightButton = false);
// Releases it and waits until the window lets the pointer go and the program is idle again
// (what the release started has ended or opened a modal window); true when it let go.
bool ReleaseHeld(const ProgramRun& run, HWND window, bool rightButton = false);
// Presses a control in its middle, releases it once it holds the pointer and returns when the
// program is idle again, so that what follows sees the click's outcome. (An answered message
// alone proves nothing: sent messages are answered before input still queued.)
void ClickControl(const ProgramRun& run, HWND control, bool rightButton = false);
// Releases a big button (index of main_window_controls.h) with the left or right button.
void ReleaseBigButton(const ProgramRun& run, int index, bool rightButton = false);

// Chooses the effect at position (0-based) in the effect list, as a click on it does.
void ChooseEffectInList(const ProgramRun& run, int position);

// The common file dialog's file type list.
constexpr int fileTypeBoxId = 0x470;
// Waits for a common file dialog with this title, types the name and confirms it.
// filter: the file type to choose first (1-based); 0 leaves the dialog's own.
bool ChooseFileName(const ProgramRun& run, const char* title, const std::string& name, int filter = 0);
// "元画像読込" and the open dialog; with the right button the resize dialog follows.
bool OpenThroughDialog(const ProgramRun& run, const std::string& path, bool rightButton = false);
// A right release of "元画像読込", the file, then choice (0 = 64 X 64 ...) in "ﾘｻｲｽﾞ" and OK;
// false when a step did not happen. what names the step in the check of the dialog.
bool OpenAtSizeThroughDialog(const ProgramRun& run, const std::string& path, int choice, const std::string& what);
// Opens a file of that name holding text, no picture, through the dialog and checks the
// message naming it; false when a step did not happen.
bool OpenUnreadableThroughDialog(const ProgramRun& run, const std::string& name, const std::string& what);
// A message box of the program: its text (id 0xFFFF); null when none appears in time.
HWND WaitForMessageBox(const ProgramRun& run);
std::string MessageBoxText(HWND box);
// Presses a dialog button and waits for the dialog to close.
bool AnswerDialog(HWND dialog, int buttonId);
// Clicks a radio button or check box of a dialog as the user would (BM_CLICK).
void ClickDialogButton(HWND dialog, int buttonId);
// Waits until the program answers a sent message: the command it is running has ended or
// has opened a modal window.
void WaitUntilIdle(const ProgramRun& run);
// Releases a big button that runs without a dialog and waits until its work is done (the
// status bar ends with "完了").
bool RunBigButton(const ProgramRun& run, int index);

// The save path of the tool bar: left release saves mode 0; right release picks the mode in
// "保存" first. Returns after the file dialog took the name (questions may follow).
bool SaveThroughDialogs(const ProgramRun& run, const std::string& name, int rightMode = -1, int filter = 0);

// The view area's size for the main window's present client size.
SIZE ViewAreaSize(HWND mainWindow);
// What the screen shows of the view area now, top row first.
std::vector<COLORREF> ViewAreaPixels(HWND mainWindow);

// Runs lumivert-cli.exe from the test folder; its exit code (-1 when it could not start).
int RunCli(const std::vector<std::string>& arguments);
// lumivert-cli writes a reference beside <written> (same extension, so the same format) for
// <input> with these options (the internal mode unless they name one); true when both files
// exist and are byte-identical.
bool SameAsCli(const std::string& written, const std::string& input, const std::vector<std::string>& options);

std::string InTestFolder(const std::string& name);
bool SameBytes(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b);

// The main window's client area as shot-<name>.bmp in the test folder (kept by the script).
void TakeScreenshot(const ProgramRun& run, const std::string& name);
