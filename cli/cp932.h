#pragma once
// The program's texts are CP932 bytes; the command line speaks UTF-8.
#include <string>
#include <string_view>

// Each byte or pair that CP932 does not map, and a lead byte without a trail, becomes U+FFFD.
std::string Cp932ToUtf8(std::string_view bytes);
