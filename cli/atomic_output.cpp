#include "cli/atomic_output.h"

#include <atomic>
#include <cstdio>
#include <optional>

#include "cli/atomic_output_leftovers.h"
#include "cli/path_parts.h"
#include "core/named_file.h"

namespace {

std::atomic<unsigned> temporaryCount{0};

// The folder part of path, with its separator; empty for a name in the current folder.
std::string FolderOf(const std::string& path) {
    const std::vector<size_t> separators = SeparatorPositions(path);
    return separators.empty() ? std::string() : path.substr(0, separators.back() + 1);
}

} // namespace

TemporaryOutput::TemporaryOutput(const std::string& output, TemporaryRegistry* registry)
    : output(output), registry(registry) {
    const OutputKind kind = ClassifyOutput(output);
    if (kind.exists && !kind.writable) return;
    usable = true;
    inPlace = kind.inPlace;
    replaces = kind.exists;
    if (inPlace) {
        name = writePath = output;
        return;
    }
    folder = FolderOf(kind.finalPath);
    RemoveLeftoverTemporaries(folder);
    file = CreateUnnamed(folder, kind);
    if (file != noFile) {
        writePath = HeldPath(file, {});
        return;
    }
    const Created created = TakeFreshName([&] { return CreateNamed(name, kind, file); });
    // A folder that takes no new file: the write reports it under the output's name.
    writePath = created == Created::yes ? HeldPath(file, name) : name;
}

TemporaryOutput::~TemporaryOutput() {
    if (!settled && usable) Remove();
}

template <typename Make> Created TemporaryOutput::TakeFreshName(Make make) {
    for (;;) {
        name = TemporaryName(folder, temporaryCount++);
        std::optional<TemporaryRegistry::Creation> creation;
        if (registry) {
            // Registered before it exists, so no moment passes with a file a signal would leave.
            creation.emplace(*registry);
            registry->Register(name);
        }
        const Created created = make();
        creation.reset();
        if (created != Created::yes) Forget(name);
        if (created != Created::nameTaken) return created;
    }
}

void TemporaryOutput::Forget(const std::string& temporary) {
    if (registry) registry->Unregister(temporary);
}

void TemporaryOutput::ReserveForNewOutput(uint64_t bytes) {
    if (!replaces && file != noFile && bytes > 0) ReserveSpace(file, bytes);
}

// A new output takes the file's first name itself; otherwise a fresh name is made for the
// rename that replaces the output atomically.
bool TemporaryOutput::NameAndReplace() {
    if (!replaces && NameHeldFile(file, output) == Created::yes) return true;
    const bool named = TakeFreshName([&] { return NameHeldFile(file, name); }) == Created::yes;
    if (named && MoveOnto(name, output)) return true;
    if (named) {
        RemoveNamedFile(name.c_str());
        Forget(name);
    }
    name.clear();
    return false;
}

bool TemporaryOutput::ReplaceOutput() {
    if (!inPlace) {
        // The file stays held, and so locked, until its name is the output's.
        if (name.empty() ? !NameAndReplace() : !MoveOnto(name, output)) return false;
        Forget(name);
    }
    CloseHeld(file);
    settled = true;
    return true;
}

void TemporaryOutput::Remove() {
    CloseHeld(file);
    settled = true;
    if (inPlace || name.empty()) return;
    RemoveNamedFile(name.c_str());
    Forget(name);
}
