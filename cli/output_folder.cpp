#include "cli/output_folder.h"

#include <cerrno>
#include <cstring>

#include "cli/file_system_path.h"
#include "cli/make_folder.h"
#include "cli/messages.h"
#include "cli/path_parts.h"

namespace {

bool IsFolder(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(FileSystemPath(path), error);
}

// 0 when made or already there, else errno.
int MakeFolderOrFindIt(const std::string& path) { return MakeFolder(path) == 0 || errno == EEXIST ? 0 : errno; }

} // namespace

std::string MakeOutputFolder(const std::string& dir) {
    if (IsFolder(dir)) return {};
    // Parents first. The first one that cannot be made says why: past it every attempt only
    // finds a parent missing. A drive's letter ("C" of "C:") is no folder to make.
    int error = 0;
    for (const size_t at : SeparatorPositions(dir)) {
        if (at == 0 || dir[at] == ':') continue;
        const std::string parent = dir.substr(0, at);
        if (const int failed = MakeFolderOrFindIt(parent); failed && !IsFolder(parent)) {
            error = failed;
            break;
        }
    }
    if (!error) error = MakeFolderOrFindIt(dir);
    if (IsFolder(dir)) return {};
    const std::string why = error ? std::strerror(error) : "it is not a folder";
    return "cannot make the output folder " + dir + ": " + why;
}
