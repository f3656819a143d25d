#pragma once
// "-" as INPUT and OUTPUT: standard input is copied into a scratch file the engine reads, and
// the scratch file the engine writes is copied to standard output. The files go with the object.
#include <string>

class StandardStreamFiles {
public:
    StandardStreamFiles() = default;
    ~StandardStreamFiles();
    StandardStreamFiles(const StandardStreamFiles&) = delete;
    StandardStreamFiles& operator=(const StandardStreamFiles&) = delete;

    // The scratch file holding all of standard input; "" with errno set on failure.
    std::string InputFile();
    // A scratch file for the output; "" with errno set on failure.
    std::string OutputFile();
    // Standard output gets the output file's bytes. False with errno set on failure.
    bool SendOutput() const;

private:
    std::string input;
    std::string output;
};
