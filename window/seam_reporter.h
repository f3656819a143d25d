#pragma once
// The reporter of the window program: every call goes to the user-interface seam.
#include "core/progress_reporter.h"

ProgressReporter& SeamReporter();
