#pragma once
// What every target does around one input.
#include <cstdint>

// A fresh workspace, default settings and recorded user interface; one worker thread, so a
// fuzzing job uses one core.
void ResetForInput();


// The three target buffers of an n x n work area, all zero, as after loading a black picture
// of that size: for targets whose subject is not the pixels.
void LoadBlackPicture(int32_t n);
