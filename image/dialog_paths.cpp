#include "image/dialog_paths.h"

#include <cstring>

#include "image/cp932_path.h"

namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

} // namespace

std::string WithBmpExtension(const std::string& name) {
    const char* const extension = ".bmp";
    const size_t length = name.size();
    bool present = length >= 4;
    for (size_t i = 0; present && i < 4; ++i)
        present = LowerAscii(name[length - 4 + i]) == extension[i];
    return present ? name : name + extension;
}

void RememberDirectory(char (&field)[directoryFieldBytes], const std::string& path) {
    const size_t lastBackslash = LastBackslash(path);
    const size_t length = lastBackslash + 1;
    // A length equal to the field's size is refused too, as the terminating zero needs one more
    // byte.
    if (lastBackslash == 0 || length >= sizeof field) return;
    // Bytes after the zero keep the rest of an earlier, longer directory, as the record allows.
    std::memcpy(field, path.data(), length);
    field[length] = 0;
}
