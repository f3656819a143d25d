#pragma once
// What an engine step met: success, or the failure of its area with the path and number its
// message needs. The codes of the four areas share one numbering, so one table
// (core/result_messages.h) turns any of them into the program's own message.
#include <cerrno>
#include <cstdint>
#include <string>
#include <type_traits>

enum class ReadError : uint16_t {
    cannotOpen = 100,
    fileHeaderCut,
    notBitmap,
    headerCut,
    notWindowsBitmap,
    compressed,
    sizeOutOfRange,
    unsupportedBitCount, // number: the bit count
    tooManyMonochromeColours,
    tooManySixteenColours,
    tooMany256Colours,
    paletteCut,
    dataCut,
    rowBufferFailed,
    unknownFormat,  // no decoder takes the content
    damagedPicture, // number: the format's name (FormatNameOfNumber)
    tooManyPixels,  // more than 2^31 pixels declared
    wholeFrameTooLarge, // number: the format's name; its decoder would hold more than the budget
    formatLibraryMissing, // the picture-format module of the Linux programs cannot be opened
    changedWhileRead,     // its size or modification time moved between its opening and the end of its read
};

enum class WriteError : uint16_t {
    writeProtected = 200,
    writeFailed,
    noView,         // the visible mode without a view: a beep
    nothingToWrite, // no rendered picture or an unknown mode: silent
    declined,       // the user kept the existing file: silent
    formatNotWritable, // number: the format's name (FormatNameOfNumber)
    formatLibraryMissing, // as ReadError::formatLibraryMissing
    folderMissing,        // the folder the file should go in does not exist
    tooLargeForFormat,    // number: the format's name; its encoder would hold more than the budget
};

enum class SettingsError : uint16_t {
    notFound = 300,
    dataError,
    writeError,
    diskQuotaError,
};

enum class MemoryError : uint16_t {
    exhausted = 400, // a beep
};

class Result {
public:
    Result() = default;
    template <class Error>
        requires std::is_enum_v<Error>
    Result(Error error, std::string path = {}, int32_t number = 0, int32_t systemError = 0)
        : code(uint16_t(error)), path(std::move(path)), number(number), systemError(systemError) {}

    bool ok() const { return code == 0; }
    explicit operator bool() const { return ok(); }
    template <class Error>
        requires std::is_enum_v<Error>
    bool Is(Error error) const {
        return code == uint16_t(error);
    }

    uint16_t code = 0;
    std::string path;
    int32_t number = 0;
    int32_t systemError = 0; // the errno of the system call that failed, where one did
};

// An output that could not be opened for writing, from the errno of the open.
inline Result OutputOpenFailure(std::string path, int error) {
    return Result(error == ENOENT ? WriteError::folderMissing : WriteError::writeProtected, std::move(path), 0,
                  error);
}
