#pragma once
// How many pictures a batch runs at once when --jobs does not say.
#include <cstdint>
#include <optional>
#include <vector>

#include "cli/batch_plan.h"
#include "cli/options.h"

// One per processor this process may use, and no more than the available memory holds at
// the work size of the largest picture.
int DefaultJobCount(const std::vector<BatchPicture>& pictures, const CliOptions& options);

// Bytes one picture's run holds at work size n: its plane and pixels, and a background's; for
// 16-bit output (deep), the 16-bit composite and each input's 16-bit samples, where kept, too.
uint64_t PictureRunBytes(int32_t n, bool background, bool deep = false);

// Up to processors runs of perPicture bytes each within the memory available (where known),
// at least one.
int JobsWithin(int processors, std::optional<uint64_t> available, uint64_t perPicture);
