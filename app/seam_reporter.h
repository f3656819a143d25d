#pragma once
// The reporter of the window program: every call goes to the user-interface seam.
#include "app/progress_reporter.h"

ProgressReporter& SeamReporter();
