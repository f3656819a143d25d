#pragma once
// The output appears whole or not at all: it is written to a fresh file beside it first and
// then moved into place. What is not a plain file is never replaced.
#include <cstdint>
#include <string>

#include "cli/temporary_file.h"
#include "cli/temporary_registry.h"

// A fresh temporary for an output, created empty and held open until it replaces the
// output or is removed (removed when dropped). It is:
// - for an existing FIFO or device: the output itself, written in place;
// - for a symbolic link: a temporary beside the link's final target, which it later replaces;
// - where the system makes files without a name (Linux's O_TMPFILE), one in the output's
//   folder, named only as it replaces the output: nothing of it outlives the process;
// - otherwise ".lumivert-PID-N.tmp" in the output's folder (short, so it fits wherever the
//   output's name does), locked while it is held and in registry (when given) so that an
//   interrupt removes it. A leftover of a killed run is removed by a later run writing to
//   that folder (cli/atomic_output_leftovers.h).
// A replacement gets the replaced file's permissions, and its owner where the process may
// give it.
class TemporaryOutput {
public:
    TemporaryOutput(const std::string& output, TemporaryRegistry* registry);
    ~TemporaryOutput();
    TemporaryOutput(const TemporaryOutput&) = delete;
    TemporaryOutput& operator=(const TemporaryOutput&) = delete;

    // False when the output exists and the user may not write it.
    bool Usable() const { return usable; }
    // The temporary's name; empty while it has none.
    const std::string& Name() const { return name; }
    // The path for the writers to open. On Linux it is the file held open: once an interrupt
    // has removed the name, a writer opening it only reaches that file and never makes another.
    const std::string& WritePath() const { return writePath; }

    // Where the temporary makes a new output, space for its bytes is reserved, which ext4
    // writes about a third faster than pages it allocates as they come. A replacement is left
    // to ext4's own allocation: that way ext4 sends its data to disk before the rename, and a
    // crash leaves the old output or the whole new one, never one of zeros.
    void ReserveForNewOutput(uint64_t bytes);

    // Moves the temporary onto the output (onto its target for a link), replacing a file
    // already there; nothing to do when the output was written in place. False when it cannot.
    bool ReplaceOutput();
    // Removes the temporary; never an output written in place.
    void Remove();

private:
    // A fresh name in the folder, registered; Created::yes once make has made it.
    template <typename Make> Created TakeFreshName(Make make);
    bool NameAndReplace();
    void Forget(const std::string& temporary);

    std::string output;
    std::string folder;
    std::string name;
    std::string writePath;
    TemporaryRegistry* registry;
    HeldFile file = noFile;
    bool usable = false;
    bool inPlace = false;
    bool replaces = false;
    bool settled = false;
};
