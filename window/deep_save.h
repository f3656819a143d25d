#pragma once
// The window's 16-bit saves: from the file's own wider samples where the window kept them and
// knows every step that made its plane, else from the picture's bytes.
#include <cstdint>

#include "core/results.h"
#include "image/picture_writer.h"
#include "window/window_state.h"

// The 16-bit composite in the save mode to path, at the window's render values and view.
// The window's plane and view stay as they are. Every failure is reported.
Result WriteDeepSave(WindowState& state, const char* path, const OutputFormat& output, int32_t mode);
