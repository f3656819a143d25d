/*
 * Converts text between UTF-16 and UTF-8 or a code page, asking the system first for the length
 * and then for the text. A failed conversion gives an empty string, as empty input does.
 */
#include "core/wide_path_win32.h"

#include <windows.h>

namespace {

// CreateDirectoryW stops at MAX_PATH less room for an 8.3 name.
constexpr size_t longestPlainPath = MAX_PATH - 12;

bool HasLongPrefix(const std::wstring& path) { return path.starts_with(L"\\\\?\\") || path.starts_with(L"\\\\.\\"); }

} // namespace

std::wstring WideFromCodePage(unsigned codePage, std::string_view bytes) {
    if (bytes.empty()) return {};
    const int length = MultiByteToWideChar(codePage, 0, bytes.data(), int(bytes.size()), nullptr, 0);
    std::wstring wide(size_t(length > 0 ? length : 0), L'\0');
    if (length > 0) MultiByteToWideChar(codePage, 0, bytes.data(), int(bytes.size()), wide.data(), length);
    return wide;
}

std::wstring WideText(std::string_view utf8) { return WideFromCodePage(CP_UTF8, utf8); }

std::wstring WidePath(std::string_view utf8) {
    std::wstring path = WideText(utf8);
    // MAX_PATH is 260, so up to 247 characters pass unchanged.
    if (path.size() < longestPlainPath || HasLongPrefix(path)) return path;
    // The prefix turns off the resolving of relative parts and forward slashes, so the path is
    // made full first. This call counts the terminating null and the next does not, so there a
    // length of needed or more means it did not fit.
    const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return path;
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed) return path;
    full.resize(length);
    // A share \\server\share becomes \\?\UNC\server\share, its two leading backslashes dropped.
    if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

std::string Utf8FromWide(std::wstring_view wide) {
    if (wide.empty()) return {};
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(size_t(length > 0 ? length : 0), '\0');
    if (length > 0)
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), utf8.data(), length, nullptr, nullptr);
    return utf8;
}
