#include "image/bmp_true_colour_rows.h"

// The C runtime's files have no read at an offset that leaves the position alone.
std::optional<Result> ReadTrueColourRows(const BmpFile&, const char*, uint32_t, size_t, const RowPlacement&, int32_t,
                                         uint8_t*, ProgressReporter&) {
    return std::nullopt;
}
