#include "cli/make_folder.h"

#include <direct.h>

int MakeFolder(const std::string& path) { return _mkdir(path.c_str()); }
