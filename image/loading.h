#pragma once
// Bringing a target and a background picture into a Picture.
#include <cstdint>
#include <string>

#include "core/progress_reporter.h"
#include "image/picture.h"
#include "image/picture_input.h"

// Smallest power of two from 64 to 8192 holding a picture whose longer side is m.
int32_t ChooseWorkSize(int32_t m);

// The picture becomes the opened file's at work size n (a power of two, 64..8192): its sizes,
// resolution and colour profile are taken,
// every old buffer is released and the target buffers are allocated (zero-filled) under
// their progress text, with Picture::targetDeep where deepBuffer is set. On failure no buffer
// is left; a failure names path (the picture's file, empty for rows given in memory).
Result PrepareTarget(Picture& picture, const PictureHeader& header, int32_t n, const std::string& path,
                     ProgressReporter& reporter, bool deepBuffer = false);
// A fresh background buffer for the picture's work size (and Picture::backgroundDeep where
// deepBuffer is set), under its progress text.
Result PrepareBackground(Picture& picture, const std::string& path, ProgressReporter& reporter,
                         bool deepBuffer = false);

// The opened file's pixels into the target or background buffer under the progress text
// naming the file; the file is closed either way. The buffer is released on failure.
// When a target's or background's rows are read: all at its load, or where each pass uses
// them from the file kept open (Picture::targetRows, backgroundRows) where its rows are the
// buffer's byte for byte. The latter asks for no buffer's worth of fresh pages; a file cut
// meanwhile reads as zeros past the cut, which FileStillWhole tells.
enum class RowsRead { atLoad, whereUsed };

Result ReadTargetPixels(PictureInput& input, const char* path, Picture& picture, ProgressReporter& reporter,
                        RowsRead rows = RowsRead::atLoad);
Result ReadBackgroundPixels(PictureInput& input, const char* path, Picture& picture, ProgressReporter& reporter,
                            RowsRead rows = RowsRead::atLoad);
// A failure (ReadError::dataCut) naming path when the BMP file read (the picture's
// targetFileBytes or backgroundFileBytes) is shorter now: a run that must not give a picture
// from a file cut while it ran asks before it keeps its output.
Result FileStillWhole(uint64_t fileBytes, const char* path, ProgressReporter& reporter);
// A failure (ReadError::changedWhileRead) naming path when the file whose rows are read where
// used (Picture::targetRows or backgroundRows) was written to since its load.
Result RowsUnchanged(const RowFile& rows, const char* path, ProgressReporter& reporter);

// Whether a file with more than 8 bits a sample keeps them beside its bytes, for 16-bit output:
// any other output reads the bytes alone, as it always has.
enum class DeepSamples { dropped, kept };

// The whole read of a target at work size n, a power of two from 64 to 8192 (0: chosen from
// the picture's size).
Result ReadTarget(const char* path, int32_t n, Picture& picture, ProgressReporter& reporter,
                  RowsRead rows = RowsRead::atLoad, DeepSamples deep = DeepSamples::dropped);
// The whole read of a background into a picture with a target.
Result ReadBackground(const char* path, Picture& picture, ProgressReporter& reporter,
                      RowsRead rows = RowsRead::atLoad, DeepSamples deep = DeepSamples::dropped);
