#include "image/cp932_path.h"

namespace {

bool Cp932LeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

} // namespace

size_t LastBackslash(std::string_view path) {
    size_t lastBackslash = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        if (Cp932LeadByte(static_cast<unsigned char>(path[i]))) {
            ++i; // its trail byte may be 0x5C
            continue;
        }
        if (path[i] == '\\') lastBackslash = i;
    }
    return lastBackslash;
}
