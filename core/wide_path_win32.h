#pragma once
// Text and paths are UTF-8 inside the program; the system's W-functions take UTF-16.
#include <string>
#include <string_view>

// UTF-8 text as UTF-16.
std::wstring WideText(std::string_view utf8);
// Text in a code page (CP_UTF8, 932...) as UTF-16.
std::wstring WideFromCodePage(unsigned codePage, std::string_view bytes);

// The path for the W-functions. One past the classic limit becomes its full "\\?\" form, which
// every call takes whatever the system's long-path setting.
std::wstring WidePath(std::string_view utf8);

// UTF-16 from the system as UTF-8 (a lone surrogate becomes U+FFFD).
std::string Utf8FromWide(std::wstring_view wide);
