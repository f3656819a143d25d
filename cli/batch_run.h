#pragma once
// Runs the pictures of a batch side by side; one that fails stops only itself.
#include <functional>

#include "cli/batch_plan.h"
#include "cli/batch_progress.h"
#include "cli/picture_run.h"

using PictureRunner = std::function<bool(const BatchPicture&, const RunReport&)>;

// jobs pictures at a time, taken in the order given; returns when all are done. The
// progress hears of each start, message and end, and ticks while pictures run.
void RunPictures(const std::vector<BatchPicture>& pictures, int jobs, const PictureRunner& run,
                 BatchProgress& progress);
