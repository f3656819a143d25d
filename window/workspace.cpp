/*
 * Holds the global workspace and generator; a reset frees the view's pixels before overwriting
 * their pointer.
 */
#include "window/workspace.h"

Workspace workspace;
RandomGenerator windowRandom;

void ResetWorkspace() {
    ReleaseBuffer(workspace.view.viewPixels);
    workspace = Workspace{};
}
