#pragma once
#include "app/progress_reporter.h"
#include "image/picture.h"

// The picture's workPlane from its targetPixels: luminance scaled to 0..1. False (nothing
// touched) without a target.
bool BuildBrightnessPlane(Picture& picture, ProgressReporter& reporter);
