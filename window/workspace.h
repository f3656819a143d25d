#pragma once
// The window program's run-time record: its one picture, its view and the state of its
// commands. The engine's operations never read it; the window code passes the picture and the
// view in.
#include <cstdint>

#include "image/picture.h"
#include "image/render_values.h"
#include "image/view.h"
#include "window/kept_samples.h"
#include "window/plane_steps.h"

struct Workspace {
    Picture picture;
    KeptSamples keptSamples;
    PlaneSteps planeSteps;
    View view;
    RenderParams renderParams;
    int32_t shiftX = 0;
    int32_t shiftY = 0;
    int32_t transformDirection = 1;

    int32_t rightButtonCommand = 0;
    int32_t saveMode = 0;
};

// The usual test: a target counts as loaded when its three buffers are present.
inline bool TargetLoaded(const Workspace& workspace) { return workspace.picture.Loaded(); }
