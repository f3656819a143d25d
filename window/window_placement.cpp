#include "window/window_placement.h"

#include "engine/settings.h"

namespace {

// The far edge tested with the saved extent, before it is enlarged; summed wide so that
// extreme values from an edited file cannot overflow.
void ClampEdge(int32_t& position, int32_t extent, int32_t screenExtent) {
    if (position > screenExtent) position = 0;
    if (int64_t(position) + int64_t(extent) < 0) position = 0;
}

} // namespace

void ClampWindowToScreen(Settings& record, int32_t screenWidth, int32_t screenHeight) {
    ClampEdge(record.windowX, record.windowWidth, screenWidth);
    ClampEdge(record.windowY, record.windowHeight, screenHeight);
    if (record.windowWidth < minimumStartWidth) record.windowWidth = minimumStartWidth;
    if (record.windowHeight < minimumStartHeight) record.windowHeight = minimumStartHeight;
}
