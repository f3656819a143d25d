#pragma once
// mkdir with the system's own call: 0 when made, else -1 with errno set.
#include <string>

int MakeFolder(const std::string& path);
