#pragma once
// The view onto renderedPixels: zoom, position, the display bitmap and its scroll bars.

// Fills viewPixels at the current zoom and position and sets up both scroll bars.
void RebuildView();
// Moves the view inside the picture where it can, centres the picture where it cannot.
void FitViewToPicture();
// Zoom in (+1) or out (-1), through the zoom dialog after a right click. The exponent
// stays within minZoomExponent..maxZoomExponent (view_coordinates.h).
void ChangeZoom(int direction);
