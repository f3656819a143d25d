/*
 * Writes the bytes unchanged and flushes, so they do not linger in the buffer.
 */
#include "cli/console_text.h"

void WriteText(std::FILE* stream, std::string_view utf8) {
    std::fwrite(utf8.data(), 1, utf8.size(), stream);
    std::fflush(stream);
}
