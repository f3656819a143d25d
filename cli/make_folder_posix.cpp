/*
 * Asks for mode 0777, which the process's umask then narrows.
 */
#include "cli/make_folder.h"

#include <sys/stat.h>

int MakeFolder(const std::string& path) { return mkdir(path.c_str(), 0777); }
