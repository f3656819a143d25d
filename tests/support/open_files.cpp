/*
 * Looks through the descriptor links of a process under /proc and stops at the first that leads to
 * a non-empty regular file of the folder whose name is not in known.
 */
#include "support/open_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

bool WritingInto(pid_t pid, const std::string& folder, const std::vector<std::string>& known) {
    std::error_code error;
    const std::filesystem::path inFolder = std::filesystem::weakly_canonical(folder, error);
    const std::filesystem::path descriptors = "/proc/" + std::to_string(pid) + "/fd";
    for (std::filesystem::directory_iterator entry(descriptors, error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code unreadable;
        const std::filesystem::path target = std::filesystem::read_symlink(entry->path(), unreadable);
        // The links hold resolved paths, so the comparison needs the canonical form of folder.
        if (unreadable || target.parent_path() != inFolder) continue;
        // A file without a name shows as "#INODE (deleted)".
        const std::string name = target.filename().string();
        if (std::find(known.begin(), known.end(), name) != known.end()) continue;
        struct stat status {};
        // stat follows the link to the open file itself, which works even once its name is gone.
        if (stat(entry->path().c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) return true;
    }
    return false;
}
