#pragma once
// Reading the program's windows from the driver's process: classes, texts, places, the state
// kept in a custom control's record, and real mouse input.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "program_run.h"

std::string ClassOf(HWND window);
// WM_GETTEXT in UTF-16, which the system carries across processes (for a status bar: part
// 0), as UTF-8.
std::string TextOf(HWND window);

std::vector<HWND> ChildrenOf(HWND parent);
HWND ChildWithClassAndText(HWND parent, const char* className, const char* text);
HWND ChildWithId(HWND parent, int id);
// Children of one class ordered from left to right.
std::vector<HWND> ChildrenOfClass(HWND parent, const char* className);

// The window rectangle of a child in its parent's client coordinates.
RECT RectInParent(HWND child);
SIZE ClientSize(HWND window);
// Resizes a top-level window so that its client area has this size; true when it does.
bool SetClientSize(HWND window, int width, int height);

// The first 32-bit field of the record a custom control keeps in its user data: its state.
// INT32_MIN when it cannot be read.
int32_t ControlState(const ProgramRun& run, HWND control);

// Lets the program handle what is queued, then waits a few hover-timer ticks and repaints.
void SettleProgram(HWND window);

// The window of the program that holds the mouse capture (a pressed button or thumb); null when none.
HWND PointerCapture(const ProgramRun& run);

// Real input through the system: pointer to a client point of the window (waiting until the
// system finds that window under it), clicks there.
void MovePointerTo(HWND window, int x, int y);
// The pointer to the screen's bottom right corner, away from where the program opens its window.
void ParkPointer();
void ClickAt(HWND window, int x, int y, bool rightButton = false);
// One button event (MOUSEEVENTF_LEFTDOWN ...), then a pause for the program to see it.
void MouseButton(DWORD flags, DWORD settleMilliseconds = 30);
// Press on one window point and release on another, with either button for each.
void PressAndRelease(HWND window, int x, int y, bool rightPress, int releaseX, int releaseY, bool rightRelease);
