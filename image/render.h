#pragma once
// Colouring the plane and compositing it with the target and background pictures.

// Fills renderedPixels; 0 (nothing touched) when a target buffer is absent.
int RenderComposite();

// Colour components 0..1 of a hue position 0..6.
void HueToRgb(double h, double& r, double& g, double& b);
