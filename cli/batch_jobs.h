#pragma once
// How many pictures a batch runs at once when --jobs does not say.
#include <vector>

#include "cli/batch_plan.h"
#include "cli/options.h"

// One per processor this process may use, and no more than the available memory holds at
// the work size of the largest picture.
int DefaultJobCount(const std::vector<BatchPicture>& pictures, const CliOptions& options);
