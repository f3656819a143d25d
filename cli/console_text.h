#pragma once
// UTF-8 text to standard output or standard error: a console shows its characters whatever
// its code page, a pipe or a file gets the bytes.
#include <cstdio>
#include <string_view>

void WriteText(std::FILE* stream, std::string_view utf8);
