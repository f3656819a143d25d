#pragma once
// The system's side of an output's temporary: what the output is now, and a file held open
// and locked until it replaces the output, so that no other run's cleanup removes it.
#include <cstdint>
#include <string>
#include <vector>

struct OutputKind {
    bool exists = false;
    bool inPlace = false; // a FIFO or a device
    bool writable = true;
    std::string finalPath; // where a symbolic link leads
    // The replaced file's permissions and owner, for the new one; -1 for a new output.
    int mode = -1;
    long owner = -1, group = -1;
};

OutputKind ClassifyOutput(const std::string& output);

// An open file in folder (empty or ending in its separator); -1 for none.
using HeldFile = intptr_t;
constexpr HeldFile noFile = -1;

enum class Created { yes, nameTaken, failed };

// A locked file that has no name until NameHeldFile gives it one, made like the output it
// replaces; noFile where the system makes none in folder.
HeldFile CreateUnnamed(const std::string& folder, const OutputKind& kind);
// A new locked file at path, made like the output it replaces.
Created CreateNamed(const std::string& path, const OutputKind& kind, HeldFile& file);
// Gives the unnamed file the name path; never replaces anything.
Created NameHeldFile(HeldFile file, const std::string& path);
// The path for writers to open: the open file itself where the system shows it, else name.
std::string HeldPath(HeldFile file, const std::string& name);
// Space for a new file's bytes, beyond its end; nothing where the system has no such call.
void ReserveSpace(HeldFile file, uint64_t bytes);
void CloseHeld(HeldFile& file);

// Renames temporary onto output (onto its final target for a link), replacing it.
bool MoveOnto(const std::string& temporary, const std::string& output);

// Removes folder's file name when no process holds it open as a temporary.
void RemoveIfUnheld(const std::string& folder, const std::string& name);
// The names in folder starting with prefix.
std::vector<std::string> NamesStartingWith(const std::string& folder, const char* prefix);
unsigned long OwnProcessId();
