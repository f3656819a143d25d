#pragma once
// "-" as INPUT, BACKGROUND and OUTPUT: standard input is copied into a scratch file the engine
// reads, and the scratch file the engine writes is copied to standard output. The files are
// in the registry while they exist, and go with the object.
#include <map>
#include <string>

#include "cli/temporary_registry.h"

class StandardStreamFiles {
public:
    explicit StandardStreamFiles(TemporaryRegistry& registry) : registry(registry) {}
    ~StandardStreamFiles();
    StandardStreamFiles(const StandardStreamFiles&) = delete;
    StandardStreamFiles& operator=(const StandardStreamFiles&) = delete;

    // The scratch file holding all of standard input; "" with errno set on failure.
    std::string InputFile();
    // A scratch file for the output; "" with errno set on failure.
    std::string OutputFile();
    // Standard output gets the output file's bytes. False with errno set on failure.
    bool SendOutput() const;
    // Each scratch file made, with the name messages show for it ("-").
    std::map<std::string, std::string> ShownNames() const;

private:
    TemporaryRegistry& registry;
    std::string input;
    std::string output;
};
