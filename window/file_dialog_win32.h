#pragma once
// The common form of the open and save dialogs: the BMP filter first (the open dialog then
// offers every picture the system reads and every file, the save dialog PNG, JPEG and TIFF),
// a 1000-byte name and the remembered folder as the starting place.
#include <windows.h>

#include <string>

#include "window/window_settings.h"

enum class FileDialogKind { open, save };

// Runs GetOpenFileNameA or GetSaveFileNameA; false after cancel or failure. filterIndex, when
// given, receives the filter chosen last (1-based).
bool RunFileDialog(HWND owner, FileDialogKind kind, const char* title,
                   const char (&initialDirectory)[directoryFieldBytes], std::string& chosen,
                   int* filterIndex = nullptr);
