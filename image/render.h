#pragma once
// Colouring the plane and compositing it with the target and background pictures.
#include "app/progress_reporter.h"
#include "image/picture.h"
#include "image/render_values.h"

// Fills the picture's renderedPixels; false (nothing touched) when a target buffer is absent.
bool RenderComposite(Picture& picture, const RenderValues& values, ProgressReporter& reporter);

// Colour components 0..1 of a hue position 0..6; false (and black) outside it.
bool HueToRgb(double h, double& r, double& g, double& b);
