/*
 * Decides the name, format and depth of a save from the typed name and the chosen filter, and
 * converts the remembered directory between the dialogs' UTF-8 and the CP932 field.
 */
#include "window/dialog_paths.h"

#include <cstring>
#include <iterator>

#include "core/cp932_text.h"

SaveName NameForSave(const std::string& name, int filterIndex) {
    // The lower bound is tested first, so a negative index never reaches the cast to size_t.
    const bool inRange = filterIndex >= 1 && size_t(filterIndex) <= std::size(saveDialogChoices);
    const SaveChoice chosen = saveDialogChoices[inRange ? filterIndex - 1 : 0];
    // With filter 5 (16-bit PNG) "a.png" gets 16 bits, but "a.tif", if recognised as TIFF, gets 8.
    if (const std::optional<PictureFormat> named = FormatFromExtension(name);
        named && PlatformWritesFormat(*named))
        return {name, *named, *named == chosen.format ? chosen.bitsPerChannel : 8};
    return {name + FormatExtension(chosen.format), chosen.format, chosen.bitsPerChannel};
}

void RememberDirectory(char (&field)[directoryFieldBytes], const std::string& path) {
    const size_t lastBackslash = path.rfind('\\');
    if (lastBackslash == 0 || lastBackslash == std::string::npos) return;
    const std::optional<std::string> stored = Utf8ToCp932(std::string_view(path).substr(0, lastBackslash + 1));
    // Equal size is refused too, because the zero needs one more byte.
    if (!stored || stored->size() >= sizeof field) return;
    // Bytes after the zero keep the rest of an earlier, longer directory, as the record allows.
    std::memcpy(field, stored->data(), stored->size());
    field[stored->size()] = 0;
}

std::string DialogDirectory(const char (&field)[directoryFieldBytes]) { return Cp932ToUtf8(DirectoryText(field)); }
