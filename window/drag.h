#pragma once
// Dragging the picture with the left button shifts it circularly inside the work area.
#include "window/layout.h"
#include "window/workspace.h"

struct WindowState;

struct DragState {
    int dragging = 0;
    int startX = 0;  // client coordinates of the cursor at the press
    int startY = 0;
    int startShiftX = 0;
    int startShiftY = 0;
};

// True when a press at client (x, y) falls on the part of the view that the picture
// covers (not the checkerboard around it) while a picture and the display bitmap exist.
bool PressHitsPicture(const Workspace& workspace, const MainWindowLayout& layout, int x, int y);

// A press: starts the drag when it hits the picture. True when it did; the caller then
// captures the mouse.
bool StartDrag(DragState& drag, const Workspace& workspace, const MainWindowLayout& layout, int x, int y);

// The shift for the cursor at client (x, y) during the drag, into shiftX and shiftY.
void ShiftForCursor(const DragState& drag, Workspace& workspace, int x, int y);

// A movement while dragging: the new shift, rendered and rebuilt (the caller paints).
void DragTo(WindowState& state, const DragState& drag, int x, int y);

// The release: the final shift, not rendered; the caller releases the capture.
void EndDrag(DragState& drag, Workspace& workspace, int x, int y);
