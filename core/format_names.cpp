/*
 * A name's number is its index in one table that both lookups share, from 0 for BMP to 13 for WIC,
 * so reordering entries changes the numbers.
 */
#include "core/format_names.h"

#include <iterator>

namespace {

// Every name a decoder or encoder reports.
constexpr const char* formatNames[] = {"BMP",  "PNG",     "JPEG", "TIFF",    "GIF", "WebP", "HEIF",
                                       "HEIC", "AVIF",    "JPEG XL", "ICO", "JPEG XR", "DDS", "WIC"};

} // namespace

int32_t FormatNameNumber(const std::string& name) {
    // The comparison is exact, case included: PNG gives 1, png gives -1.
    for (size_t i = 0; i < std::size(formatNames); ++i)
        if (name == formatNames[i]) return int32_t(i);
    return -1;
}

const char* FormatNameOfNumber(int32_t number) {
    return number >= 0 && size_t(number) < std::size(formatNames) ? formatNames[number] : "";
}
