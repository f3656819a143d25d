#include "cli/atomic_output_leftovers.h"

#include <mutex>
#include <set>
#include <string_view>

#include "cli/temporary_file.h"

namespace {

constexpr const char* leftoverPrefix = ".lumivert-";
constexpr std::string_view leftoverSuffix = ".tmp";

// One or more decimal digits, no more than a 32-bit number has.
bool IsNumber(std::string_view text) {
    return !text.empty() && text.size() <= 10 && text.find_first_not_of("0123456789") == std::string_view::npos;
}

std::mutex cleanedMutex;
std::set<std::string> cleanedFolders;

} // namespace

std::string TemporaryName(const std::string& folder, unsigned n) {
    return folder + leftoverPrefix + std::to_string(OwnProcessId()) + "-" + std::to_string(n) +
           std::string(leftoverSuffix);
}

bool IsTemporaryName(const std::string& name) {
    std::string_view rest = name;
    if (!rest.starts_with(leftoverPrefix) || !rest.ends_with(leftoverSuffix)) return false;
    rest.remove_prefix(std::string_view(leftoverPrefix).size());
    rest.remove_suffix(leftoverSuffix.size());
    const size_t dash = rest.find('-');
    return dash != std::string_view::npos && IsNumber(rest.substr(0, dash)) && IsNumber(rest.substr(dash + 1));
}

void RemoveLeftoverTemporaries(const std::string& folder) {
    // Held through the sweep, so that no picture of this run makes its temporary there
    // meanwhile: the sweep's look at it, opened for deletion, refused the writer's own open.
    std::lock_guard lock(cleanedMutex);
    if (!cleanedFolders.insert(folder).second) return;
    for (const std::string& name : NamesStartingWith(folder, leftoverPrefix))
        if (IsTemporaryName(name)) RemoveIfUnheld(folder, name);
}
