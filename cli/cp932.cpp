/*
 * Walks CP932 bytes one character at a time, looks each up in the tables and appends its code
 * point as UTF-8.
 */
#include "cli/cp932.h"

#include <cstdint>

#include "cli/cp932_table.h"

namespace {

// Three bytes are enough because a 16-bit code point ends at 0xFFFF.
void AppendUtf8(std::string& out, uint16_t codePoint) {
    if (codePoint < 0x80) {
        out += char(codePoint);
    } else if (codePoint < 0x800) {
        out += char(0xC0 | (codePoint >> 6));
        out += char(0x80 | (codePoint & 0x3F));
    } else {
        out += char(0xE0 | (codePoint >> 12));
        out += char(0x80 | ((codePoint >> 6) & 0x3F));
        out += char(0x80 | (codePoint & 0x3F));
    }
}

} // namespace

std::string Cp932ToUtf8(std::string_view bytes) {
    std::string out;
    // A two-byte pair becomes at most three bytes; single bytes that need three make the string
    // grow.
    out.reserve(bytes.size() * 3 / 2);
    for (size_t i = 0; i < bytes.size(); ++i) {
        const uint8_t b = uint8_t(bytes[i]);
        if (!IsCp932Lead(b)) {
            AppendUtf8(out, cp932SingleByte[b]);
            continue;
        }
        // A lead byte without a valid trail stands alone; the next byte starts afresh.
        if (i + 1 == bytes.size() || !IsCp932Trail(uint8_t(bytes[i + 1]))) {
            AppendUtf8(out, cp932Unmapped);
            continue;
        }
        const uint8_t trail = uint8_t(bytes[++i]);
        // The pair 82 A0 has lead index 1 and trail index 95, so it reads entry 1 * 188 + 95 =
        // 283.
        AppendUtf8(out, cp932DoubleByte[Cp932LeadIndex(b) * cp932TrailCount + Cp932TrailIndex(trail)]);
    }
    return out;
}
