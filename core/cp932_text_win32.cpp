#include "core/cp932_text.h"

#include <windows.h>

#include "core/wide_path_win32.h"

namespace {

constexpr UINT cp932 = 932;

} // namespace

std::string Cp932ToUtf8(std::string_view bytes) {
    if (bytes.empty()) return {};
    const int length = MultiByteToWideChar(cp932, 0, bytes.data(), int(bytes.size()), nullptr, 0);
    std::wstring wide(size_t(length > 0 ? length : 0), L'\0');
    if (length > 0) MultiByteToWideChar(cp932, 0, bytes.data(), int(bytes.size()), wide.data(), length);
    return Utf8FromWide(wide);
}

std::optional<std::string> Utf8ToCp932(std::string_view text) {
    const std::wstring wide = WideText(text);
    if (wide.empty()) return std::string();
    BOOL defaulted = FALSE;
    const int length = WideCharToMultiByte(cp932, WC_NO_BEST_FIT_CHARS, wide.data(), int(wide.size()), nullptr, 0,
                                           nullptr, &defaulted);
    if (length <= 0 || defaulted) return std::nullopt;
    std::string bytes(size_t(length), '\0');
    WideCharToMultiByte(cp932, WC_NO_BEST_FIT_CHARS, wide.data(), int(wide.size()), bytes.data(), length, nullptr,
                        &defaulted);
    if (defaulted) return std::nullopt;
    return bytes;
}
