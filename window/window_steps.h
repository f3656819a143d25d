#pragma once
// The engine's steps as the window program runs them: on the window's workspace and settings,
// each progress text, message and beep shown through its user interface. 1 or true when the
// step was done.
#include <cstdint>

#include "image/picture_writer.h"
#include "image/render_values.h"
#include "transform/effect_kernels.h"
#include "window/window_state.h"

// Loading. The target's size comes from the file, or from the resize dialog after a right
// click; a load that fails after the old picture was discarded leaves no picture.
int LoadTargetImage(WindowState& state, const char* path);
int LoadBackgroundImage(WindowState& state, const char* path);
// The loads as the commands run them: a new target starts unshifted at one to one, centred;
// both end with RenderAndShowPicture.
int LoadTargetAndShow(WindowState& state, const char* path);
int LoadBackgroundAndShow(WindowState& state, const char* path);

int BuildBrightnessPlane(WindowState& state);
// The effect of settings.selectedEffect in workspace.transformDirection.
int ApplyEffect(WindowState& state);
// Its kernel stage alone on a plane of size n.
void ApplyEffectKernel(WindowState& state, float* plane, int n);
KernelChoice WindowKernel(WindowState& state);

RenderValues WindowRenderValues(const WindowState& state);
int RenderComposite(WindowState& state);

// Asks before overwriting, then writes the region of the mode in the format. 1 when written.
int WritePictureFile(WindowState& state, const char* path, const OutputFormat& output, int32_t mode);

// The view of the workspace rebuilt, its scroll bars set.
void RebuildView(WindowState& state);
void FitViewToPicture(Workspace& workspace);
// Zoom in (+1) or out (-1), through the zoom dialog after a right click.
void ChangeZoom(WindowState& state, int direction);

// The ending of every change that can alter the picture: render, rebuild the view, repaint it.
void RenderAndShowPicture(WindowState& state);
