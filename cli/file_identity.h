#pragma once
// Which file a path names, so two spellings of one file (links, "./", case) are seen as one.
#include <cstdint>
#include <optional>
#include <string>

struct FileIdentity {
    uint64_t volume;
    uint64_t file;
    auto operator<=>(const FileIdentity&) const = default;
};

// Nothing when the path names no existing file.
std::optional<FileIdentity> IdentityOf(const std::string& path);
