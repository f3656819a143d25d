#pragma once
// Files opened and removed by their UTF-8 names, as the system spells names.
#include <cstdio>

std::FILE* OpenNamedFile(const char* path, const char* mode);
// 0 when removed, else -1 with errno set.
int RemoveNamedFile(const char* path);
