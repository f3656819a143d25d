#include "core/cp932_text.h"

#include <iconv.h>

#include <cerrno>

namespace {

// The whole of from in to's encoding; nothing at the first byte iconv cannot take, unless
// replacement is given to stand for it (then the offending byte is passed over).
std::optional<std::string> Convert(const char* to, const char* from, std::string_view text,
                                   std::string_view replacement, size_t skipped) {
    const iconv_t converter = iconv_open(to, from);
    if (converter == iconv_t(-1)) return std::nullopt;
    std::string out;
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char buffer[256];
    while (inLeft > 0) {
        char* put = buffer;
        size_t putLeft = sizeof buffer;
        const size_t done = iconv(converter, &in, &inLeft, &put, &putLeft);
        out.append(buffer, size_t(put - buffer));
        if (done != size_t(-1) || errno == E2BIG) continue;
        if (replacement.empty()) {
            iconv_close(converter);
            return std::nullopt;
        }
        out.append(replacement);
        const size_t pass = inLeft < skipped ? inLeft : skipped;
        in += pass;
        inLeft -= pass;
    }
    iconv_close(converter);
    return out;
}

} // namespace

std::string Cp932ToUtf8(std::string_view bytes) { return Convert("UTF-8", "CP932", bytes, "\xEF\xBF\xBD", 1).value_or(std::string()); }

std::optional<std::string> Utf8ToCp932(std::string_view text) { return Convert("CP932", "UTF-8", text, {}, 0); }
