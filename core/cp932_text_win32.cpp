/*
 * Both directions pass through UTF-16. Toward CP932 the text is converted twice, first to measure
 * the bytes, then to fill a string of that size.
 */
#include "core/cp932_text.h"

#include <windows.h>

#include "core/wide_path_win32.h"

namespace {

constexpr UINT cp932 = 932;

} // namespace

std::string Cp932ToUtf8(std::string_view bytes) { return Utf8FromWide(WideFromCodePage(cp932, bytes)); }

std::optional<std::string> Utf8ToCp932(std::string_view text) {
    const std::wstring wide = WideText(text);
    // Empty text is answered here because WideCharToMultiByte fails on a length of zero, which
    // would read as an unmappable character below.
    if (wide.empty()) return std::string();
    BOOL defaulted = FALSE;
    // Without WC_NO_BEST_FIT_CHARS a character could turn into a merely similar one and leave
    // defaulted unset.
    const int length = WideCharToMultiByte(cp932, WC_NO_BEST_FIT_CHARS, wide.data(), int(wide.size()), nullptr, 0,
                                           nullptr, &defaulted);
    if (length <= 0 || defaulted) return std::nullopt;
    std::string bytes(size_t(length), '\0');
    WideCharToMultiByte(cp932, WC_NO_BEST_FIT_CHARS, wide.data(), int(wide.size()), bytes.data(), length, nullptr,
                        &defaulted);
    if (defaulted) return std::nullopt;
    return bytes;
}
