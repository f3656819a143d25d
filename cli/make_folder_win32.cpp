/*
 * Goes through the wide-character call, so a name outside the ANSI code page stays intact.
 */
#include "cli/make_folder.h"

#include <direct.h>

#include "core/wide_path_win32.h"

int MakeFolder(const std::string& path) { return _wmkdir(WidePath(path).c_str()); }
