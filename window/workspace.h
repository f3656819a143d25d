#pragma once
// The window program's run-time record: its one picture, its view and the state of its
// commands. The engine's operations never read it; the window code passes the picture and the
// view in.
#include <cstdint>

#include "image/picture.h"
#include "image/render_values.h"
#include "image/view.h"
#include "transform/random_generator.h"

struct Workspace {
    Picture picture;
    View view;
    RenderParams renderParams;
    int32_t shiftX = 0;
    int32_t shiftY = 0;
    int32_t transformDirection = 1;

    int32_t rightButtonCommand = 0;
    int32_t saveMode = 0;
};

extern Workspace workspace;
// The generator of the random kinds: one sequence for the whole run of the window program.
extern RandomGenerator windowRandom;

// The usual test: a target counts as loaded when its three buffers are present.
inline bool TargetLoaded() { return workspace.picture.Loaded(); }

// Releases every buffer and puts each field back to its start value.
void ResetWorkspace();
