#include "window/dialog_paths.h"

#include <cstring>
#include <iterator>

#include "image/cp932_path.h"

namespace {

} // namespace

SaveName NameForSave(const std::string& name, int filterIndex) {
    if (const std::optional<PictureFormat> named = FormatFromExtension(name);
        named && PlatformWritesFormat(*named))
        return {name, *named};
    const bool inRange = filterIndex >= 1 && size_t(filterIndex) <= std::size(saveDialogFormats);
    const PictureFormat chosen = saveDialogFormats[inRange ? filterIndex - 1 : 0];
    return {name + FormatExtension(chosen), chosen};
}

void RememberDirectory(char (&field)[directoryFieldBytes], const std::string& path) {
    const size_t lastBackslash = LastBackslash(path);
    const size_t length = lastBackslash + 1;
    if (lastBackslash == 0 || length >= sizeof field) return;
    // Bytes after the zero keep the rest of an earlier, longer directory, as the record allows.
    std::memcpy(field, path.data(), length);
    field[length] = 0;
}
