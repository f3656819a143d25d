/*
 * Converts a stated resolution to dots per inch, leaving the outputs untouched when it returns
 * false.
 */
#include "image/stated_resolution.h"

namespace {

constexpr double centimetresPerInch = 2.54;
constexpr double millimetresPerInch = 25.4;

} // namespace

bool StatedDpi(double x, double y, bool perCentimetre, double& dpiX, double& dpiY) {
    if (x <= 0.0 || y <= 0.0) return false;
    const double perMillimetreX = perCentimetre ? x / 10.0 : x / millimetresPerInch;
    const double perMillimetreY = perCentimetre ? y / 10.0 : y / millimetresPerInch;
    // Exactly 1.0 on both axes, from 10 per centimetre or 25.4 per inch, counts as unknown.
    if (perMillimetreX == 1.0 && perMillimetreY == 1.0) return false;
    dpiX = perCentimetre ? x * centimetresPerInch : x;
    dpiY = perCentimetre ? y * centimetresPerInch : y;
    return true;
}
