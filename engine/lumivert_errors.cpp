// Error codes: from the engine's results, and their English texts.
#include "engine/lumivert_context.h"

// Maps the results with a code of their own first, then sorts the rest by numeric range. The order
// matters: a failed row buffer is a read error too, and would be reported as a damaged file if the
// ranges were tested first. The ranges rest on the enumerators' numbering, read errors from
// cannotOpen up to writeProtected and write errors from there up to SettingsError::notFound, so a
// new error has to be numbered inside its own group. Codes outside both ranges become the internal
// error.
lumivert_error ErrorOf(const Result& result) {
    if (result.ok()) return LUMIVERT_OK;
    if (result.Is(MemoryError::exhausted) || result.Is(ReadError::rowBufferFailed)) return LUMIVERT_ERROR_NO_MEMORY;
    if (result.Is(ReadError::cannotOpen)) return LUMIVERT_ERROR_CANNOT_OPEN;
    if (result.Is(ReadError::unknownFormat) || result.Is(ReadError::notBitmap)) return LUMIVERT_ERROR_UNKNOWN_FORMAT;
    // A picture too large for the output format shares the code of one too large to read.
    if (result.Is(ReadError::tooManyPixels) || result.Is(ReadError::wholeFrameTooLarge) ||
        result.Is(WriteError::tooLargeForFormat))
        return LUMIVERT_ERROR_TOO_LARGE;
    if (result.Is(ReadError::formatLibraryMissing) || result.Is(WriteError::formatLibraryMissing))
        return LUMIVERT_ERROR_FORMAT_LIBRARY;
    if (result.Is(WriteError::formatNotWritable)) return LUMIVERT_ERROR_FORMAT_NOT_WRITTEN;
    if (result.Is(WriteError::noView)) return LUMIVERT_ERROR_ARGUMENT;
    if (result.Is(WriteError::nothingToWrite)) return LUMIVERT_ERROR_NO_PICTURE;
    // Every other read failure is a file cut short, damaged, or of a variant not read.
    if (result.code >= uint16_t(ReadError::cannotOpen) && result.code < uint16_t(WriteError::writeProtected))
        return LUMIVERT_ERROR_DAMAGED;
    // Every other write failure leaves the output unwritten: protected, missing folder, full disk.
    if (result.code >= uint16_t(WriteError::writeProtected) && result.code < uint16_t(SettingsError::notFound))
        return LUMIVERT_ERROR_CANNOT_WRITE;
    return LUMIVERT_ERROR_INTERNAL;
}

extern "C" const char* lumivert_strerror(lumivert_error error) {
    // Without a default label, compilers that check switches over enums can point out a code added
    // without a text. A value outside the enum matches no case and gets the internal error's text,
    // so the result is never null.
    switch (error) {
    case LUMIVERT_OK: return "success";
    case LUMIVERT_ERROR_ARGUMENT: return "invalid argument";
    case LUMIVERT_ERROR_NO_PICTURE: return "no picture read, or none rendered";
    case LUMIVERT_ERROR_NO_MEMORY: return "not enough memory";
    case LUMIVERT_ERROR_CANNOT_OPEN: return "the input cannot be opened";
    case LUMIVERT_ERROR_UNKNOWN_FORMAT: return "the input is not a picture of a format read";
    case LUMIVERT_ERROR_DAMAGED: return "the picture is damaged, cut short or of a variant not read";
    case LUMIVERT_ERROR_TOO_LARGE: return "the picture has too many pixels";
    case LUMIVERT_ERROR_CANNOT_WRITE: return "the output cannot be written";
    case LUMIVERT_ERROR_FORMAT_NOT_WRITTEN: return "this build writes no file of that format";
    case LUMIVERT_ERROR_FORMAT_LIBRARY: return "the picture-format module cannot be loaded";
    case LUMIVERT_ERROR_BUFFER_TOO_SMALL: return "the buffer is too small";
    case LUMIVERT_ERROR_CANCELLED: return "cancelled";
    case LUMIVERT_ERROR_INTERNAL: break;
    }
    return "internal error";
}
