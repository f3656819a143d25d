/*
 * Holds the shared workspace record and the calloc and free pair behind its buffers.
 * ResetWorkspace must free the buffers before assigning a fresh record, which overwrites the
 * pointers with null.
 */
#include "image/workspace.h"

#include <cstdlib>

Workspace workspace;

bool TargetLoaded() {
    return workspace.renderedPixels && workspace.targetPixels && workspace.workPlane;
}

void* AllocateZeroed(size_t bytes) { return std::calloc(bytes, 1); }

void ReleaseRaw(void* buffer) { std::free(buffer); }

void ResetWorkspace() {
    ReleaseBuffer(workspace.workPlane);
    ReleaseBuffer(workspace.targetPixels);
    ReleaseBuffer(workspace.renderedPixels);
    ReleaseBuffer(workspace.backgroundPixels);
    ReleaseBuffer(workspace.viewPixels);
    workspace = Workspace{};
}
