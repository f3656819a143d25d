/*
 * Translates between PictureFormat and the text that stands for it. A path is cut down to its
 * extension and then looked up like a typed name, so both ways in share one table and ignore case.
 * The two switches go the other way, to one extension and one display name for each format.
 */
#include "image/picture_format.h"

#include <algorithm>
#include <cctype>

namespace {

struct FormatEntry {
    const char* name; // lower case, as a name or an extension without its dot
    PictureFormat format;
};

// Several spellings may share a format. Names must be lower case, since only the searched text is
// lowered.
constexpr FormatEntry formatEntries[] = {
    {"bmp", PictureFormat::bmp},   {"png", PictureFormat::png},   {"jpg", PictureFormat::jpeg},
    {"jpeg", PictureFormat::jpeg}, {"tif", PictureFormat::tiff},  {"tiff", PictureFormat::tiff},
    {"webp", PictureFormat::webp}, {"heic", PictureFormat::heic}, {"heif", PictureFormat::heic},
    {"avif", PictureFormat::avif}, {"jxl", PictureFormat::jxl},
};

std::string Lowered(std::string text) {
    // Taken as unsigned char because tolower is undefined for negative values, which bytes beyond
    // ASCII can be.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

} // namespace

std::optional<PictureFormat> FormatFromName(const std::string& name) {
    const std::string lowered = Lowered(name);
    for (const FormatEntry& entry : formatEntries)
        if (lowered == entry.name) return entry.format;
    return std::nullopt;
}

std::optional<PictureFormat> FormatFromExtension(const std::string& path) {
    const size_t dot = path.find_last_of('.');
    const size_t separator = path.find_last_of("/\\");
    // A dot before the last separator belongs to a folder: in "out.d/result" the dot is at 3 and
    // the separator at 5, so there is no extension.
    if (dot == std::string::npos || (separator != std::string::npos && dot < separator))
        return std::nullopt;
    // A name ending in a dot gives an empty string, which matches no entry.
    return FormatFromName(path.substr(dot + 1));
}

const char* FormatExtension(PictureFormat format) {
    switch (format) {
    case PictureFormat::bmp: return ".bmp";
    case PictureFormat::png: return ".png";
    case PictureFormat::jpeg: return ".jpg";
    case PictureFormat::tiff: return ".tif";
    case PictureFormat::webp: return ".webp";
    case PictureFormat::heic: return ".heic";
    case PictureFormat::avif: return ".avif";
    case PictureFormat::jxl: return ".jxl";
    }
    return "";
}

const char* FormatDisplayName(PictureFormat format) {
    switch (format) {
    case PictureFormat::bmp: return "BMP";
    case PictureFormat::png: return "PNG";
    case PictureFormat::jpeg: return "JPEG";
    case PictureFormat::tiff: return "TIFF";
    case PictureFormat::webp: return "WebP";
    case PictureFormat::heic: return "HEIC";
    case PictureFormat::avif: return "AVIF";
    case PictureFormat::jxl: return "JPEG XL";
    }
    return "";
}
