#pragma once
// Two-state buttons with a one-character caption: "＋" and "×" choose the compositing family
// as an exclusive pair, "●" switches the preset buttons between storing and recalling.
#include <windows.h>

#include <cstdint>

// Allocated by the creator and handed over in the creation parameter; the button frees it.
struct ToggleRecord {
    int32_t state;   // 0 off, 1 on
    int32_t command; // kept for the creator; the button never sends it
};

inline constexpr const char* toggleButtonClassName = "Lumivert Ver.1.3 On Off Button";

LRESULT CALLBACK ToggleButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// 0 for a button without a record.
int32_t ToggleState(HWND button);
// The owner's way to switch a button: store the state and repaint without erasing.
void SetToggleState(HWND button, int32_t state);
