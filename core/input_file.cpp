/*
 * Opening drops any file already held, takes the stamp, reads up to 128 first bytes and returns to
 * the start. A later stamp that differs from the first shows a change.
 */
#include "core/input_file.h"

void InputFile::Close() {
    if (file) std::fclose(file);
    // Cleared so that a second Close, such as the destructor's, does nothing.
    file = nullptr;
}

bool InputFile::ChangedSinceOpened() const {
    FileStamp now;
    return !StampOf(file, now) || now != stamp;
}

Result OpenInputFile(const char* path, InputFile& input) {
    input.Close();
    if (const int32_t reason = OpenRegularFile(path, input.file, input.stamp); reason != 0)
        return Result(ReadError::cannotOpen, path, 0, reason);
    input.headBytes = std::fread(input.head, 1, sizeof input.head, input.file);
    if (!input.Rewind()) {
        input.Close();
        return Result(ReadError::cannotOpen, path);
    }
    return {};
}
