/*
 * Stands scratch files in for standard input and output. InputFile fills one from standard input,
 * OutputFile makes an empty one, and SendOutput copies that to standard output once it is written.
 * The destructor removes both, also after a failure.
 */
#include "cli/standard_streams.h"

#include <cerrno>
#include <cstdio>
#include <memory>

#include "cli/options.h"
#include "cli/scratch_file.h"
#include "core/named_file.h"

namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Every byte of from to to; false with errno set when a read or the write fails.
bool CopyAll(std::FILE* from, std::FILE* to) {
    char block[1 << 16];
    for (size_t got; (got = std::fread(block, 1, sizeof block, from)) > 0;)
        if (std::fwrite(block, 1, got, to) != got) return false;
    // fread returns 0 at the end and on an error alike, so ferror tells them apart. The flush
    // brings out a late write error here, because the result of fclose is not looked at.
    return !std::ferror(from) && std::fflush(to) == 0;
}

} // namespace

StandardStreamFiles::~StandardStreamFiles() {
    for (const std::string* name : {&input, &output}) {
        if (name->empty()) continue;
        // Removed before it is unregistered, so an interrupt in between still finds the name.
        RemoveNamedFile(name->c_str());
        registry.Unregister(*name);
    }
}

std::string StandardStreamFiles::InputFile() {
    UseBinaryStandardStreams();
    // The member takes the name before the copy starts, so a file left half filled is still
    // removed by the destructor.
    input = NewScratchFile(registry);
    if (input.empty()) return {};
    const File file(OpenNamedFile(input.c_str(), "wb"), std::fclose);
    if (!file || !CopyAll(stdin, file.get())) return {};
    return input;
}

std::string StandardStreamFiles::OutputFile() {
    UseBinaryStandardStreams();
    output = NewScratchFile(registry);
    return output;
}

bool StandardStreamFiles::SendOutput() const {
    const File file(OpenNamedFile(output.c_str(), "rb"), std::fclose);
    return file && CopyAll(file.get(), stdout);
}

std::map<std::string, std::string> StandardStreamFiles::ShownNames() const {
    std::map<std::string, std::string> shown;
    for (const std::string* name : {&input, &output})
        if (!name->empty()) shown.emplace(*name, standardStreamName);
    return shown;
}
