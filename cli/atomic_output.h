#pragma once
// The output appears whole or not at all: it is written under a fresh name beside it first
// and then moved into place. What is not a plain file is never replaced.
#include <cstdint>
#include <string>

// A fresh temporary for an output, created empty and held open until it replaces the
// output or is removed (removed when dropped). Its name is:
// - for an existing FIFO or device: the output itself, written in place;
// - for a symbolic link: a temporary beside the link's final target, which it later replaces;
// - otherwise ".lumivert-PID-N.tmp" in the output's folder (short, so it fits wherever the
//   output's name does), registered so a SIGINT or SIGTERM removes it. A leftover of a killed
//   run is removed by a later run writing to that folder once no process of that PID is
//   running.
class TemporaryOutput {
public:
    explicit TemporaryOutput(const std::string& output);
    ~TemporaryOutput();
    TemporaryOutput(const TemporaryOutput&) = delete;
    TemporaryOutput& operator=(const TemporaryOutput&) = delete;

    // False when the output exists and the user may not write it.
    bool Usable() const { return !name.empty(); }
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
    void Close();

    std::string output;
    std::string name;
    std::string writePath;
    int descriptor = -1;
    bool inPlace = false;
    bool replaces = false;
    bool settled = false;
};
