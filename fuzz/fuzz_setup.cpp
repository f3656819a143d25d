/*
 * Prepares one input's surroundings: a single worker and a zeroed picture.
 */
#include "fuzz/fuzz_setup.h"
#include "core/parallel.h"

void ResetForInput() { SetWorkerCount(1); }

void LoadBlackPicture(Picture& picture, int32_t n) {
    picture.workSize = picture.sourceWidth = picture.sourceHeight = n;
    // These assignments release nothing, so picture must arrive without buffers of its own.
    picture.workPlane = static_cast<float*>(AllocateZeroed(PlaneBytes(n)));
    picture.targetPixels = static_cast<uint8_t*>(AllocateZeroed(ColourBufferBytes(n)));
    picture.renderedPixels = static_cast<uint8_t*>(AllocateZeroed(RenderStride(n) * size_t(n)));
}
