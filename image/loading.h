#pragma once
// Bringing a target and a background picture into a Picture.
#include <cstdint>

#include "core/progress_reporter.h"
#include "image/picture.h"
#include "image/picture_input.h"

// Smallest power of two from 64 to 8192 holding a picture whose longer side is m.
int32_t ChooseWorkSize(int32_t m);

// The picture becomes the opened file's at work size n (a power of two, 64..8192): its sizes,
// resolution and colour profile are taken,
// every old buffer is released and the target buffers are allocated (zero-filled) under
// their progress text. On failure no buffer is left.
Result PrepareTarget(Picture& picture, const PictureHeader& header, int32_t n, ProgressReporter& reporter);
// A fresh background buffer for the picture's work size, under its progress text.
Result PrepareBackground(Picture& picture, ProgressReporter& reporter);

// How a picture's rows are held: copied into their buffer, or mapped from their file where
// its layout allows (image/mapped_rows.h). A mapped file must not be written while the
// picture holds it, and RowsStillWhole tells, after the last use, whether it was cut.
enum class PictureRows { copied, mappedWherePossible };

// The opened file's pixels into the target or background buffer under the progress text
// naming the file; the file is closed either way. The buffer is released on failure.
Result ReadTargetPixels(PictureInput& input, const char* path, Picture& picture, ProgressReporter& reporter,
                        PictureRows rows = PictureRows::copied);
Result ReadBackgroundPixels(PictureInput& input, const char* path, Picture& picture, ProgressReporter& reporter,
                            PictureRows rows = PictureRows::copied);
// A failure (ReadError::dataCut) naming path when the file was cut under the mapping (the
// picture's targetMapping or backgroundMapping), so some of its rows read as zeros.
Result RowsStillWhole(const PixelMapping& mapping, const char* path, ProgressReporter& reporter);

// The whole read of a target at work size n, a power of two from 64 to 8192 (0: chosen from
// the picture's size).
Result ReadTarget(const char* path, int32_t n, Picture& picture, ProgressReporter& reporter,
                  PictureRows rows = PictureRows::copied);
// The whole read of a background into a picture with a target.
Result ReadBackground(const char* path, Picture& picture, ProgressReporter& reporter,
                      PictureRows rows = PictureRows::copied);
