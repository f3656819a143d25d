#pragma once
// workPlane from targetPixels: luminance scaled to 0..1. 1 when built, 0 without a target.
int BuildBrightnessPlane();
