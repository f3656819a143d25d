#pragma once
// CP932, the code page of the directories parameter.ini has always stored, through the
// system's converter.
#include <optional>
#include <string>
#include <string_view>

// Characters CP932 does not map become U+FFFD.
std::string Cp932ToUtf8(std::string_view bytes);
// Nothing where a character has no CP932 form: such a text is not stored mangled.
std::optional<std::string> Utf8ToCp932(std::string_view text);
