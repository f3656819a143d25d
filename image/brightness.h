#pragma once
#include "core/progress_reporter.h"
#include "image/brightness_pixels.h"
#include "image/picture.h"
#include "transform/row_maker.h"

// The picture's workPlane from its targetPixels (its targetDeep where kept): luminance scaled
// to 0..1. False (nothing touched) without a target.
bool BuildBrightnessPlane(Picture& picture, ProgressReporter& reporter);

// The same plane made a block of rows at a time by the first effect's forward row pass (Maker
// for ApplyEffect), for a run whose first step on the plane is that effect: the rows are then
// transformed while still in cache. Announced on construction as BuildBrightnessPlane is; the
// picture must have a target and outlive the effect.
class BrightnessRows {
public:
    BrightnessRows(const Picture& picture, ProgressReporter& reporter);
    BrightnessRows(const BrightnessRows&) = delete; // the maker points here
    BrightnessRows& operator=(const BrightnessRows&) = delete;
    const RowMaker* Maker() const { return &maker; }

private:
    static void Make(const void* self, int firstRow, int rowCount);

    const Picture& picture;
    const BrightnessPath path;
    const RowMaker maker;
};
