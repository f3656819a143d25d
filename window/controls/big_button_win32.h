#pragma once
// The big bitmap buttons of the tool bar: a 40 x 40 picture with a caption under it, lit while
// the mouse is over it, sending its command to the main window when released.
#include <windows.h>

#include <cstdint>

enum : int32_t { bigButtonDisabled = 0, bigButtonNormal = 1, bigButtonHot = 2, bigButtonPressed = 3 };

// Allocated by the creator and handed over in the creation parameter; the button frees it.
struct BigButtonRecord {
    int32_t state;
    char caption[100];
    char description[256];
    const BITMAPINFO* activePicture;
    const BITMAPINFO* normalPicture;
    const BITMAPINFO* disabledPicture;
    int32_t command;
};

inline constexpr const char* bigButtonClassName = "Lumivert Ver.1.3 BigBtn";
constexpr UINT_PTR hoverTimerId = 501;
constexpr UINT hoverTimerPeriod = 50;

LRESULT CALLBACK BigButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The packed bitmap of a picture resource with its pure-blue colour-table entry turned into the
// button face. The resource data itself is read-only, so each picture is copied once into a
// heap block that lives for the whole run. Null when the resource is missing or too short.
const BITMAPINFO* LoadButtonBitmap(int resourceId);

// The owner's way to enable (1) or disable (0) a button: store the state and repaint.
void SetBigButtonState(HWND button, int32_t state);
