/*
 * Gives the process one scratch folder, made when ScratchPath is first called, and reads and
 * writes whole files by path.
 */
#include "fuzz/scratch_files.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/fuzz_bytes.h"

namespace {

std::string MakeFolder() {
    const char* tmp = std::getenv("TMPDIR");
    // A writable /dev/shm wins, then TMPDIR, then /tmp.
    const std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : tmp ? tmp : "/tmp";
    std::string pattern = base + "/lumivert-fuzz-XXXXXX";
    // mkdtemp replaces the six X characters inside pattern itself, so pattern holds the real name
    // afterwards.
    FuzzCheck(mkdtemp(pattern.data()) != nullptr, "a scratch folder can be made");
    std::atexit([] { std::filesystem::remove_all(ScratchPath("")); });
    return pattern + "/";
}

} // namespace

std::string ScratchPath(const std::string& name) {
    // Kept to the very end: the removal at exit still needs it.
    static const std::string* const folder = new std::string(MakeFolder());
    return *folder + name;
}

void WriteScratchFile(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), std::streamsize(bytes.size()));
    // Flushing first brings out errors of bytes still in the buffer.
    FuzzCheck(bool(file.flush()), "the scratch file is written");
}

// A file that cannot be opened reads as an empty string.
std::string ReadScratchFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
