#include <gtest/gtest.h>

#include <string>

#include "cli/cp932.h"

namespace {

std::string Utf8(std::u8string_view text) { return std::string(text.begin(), text.end()); }

} // namespace

TEST(Cp932ToUtf8Test, MapsBytesAsWindowsCodePage932Does) {
    struct Case {
        const char* cp932;
        const char* utf8;
    };
    const Case cases[] = {
        {"\x81\x60", "\xEF\xBD\x9E"},              // ～ is U+FF5E, not the wave dash U+301C
        {"\x81\x5C", "\xE2\x80\x95"},              // trail byte 0x5C: U+2015
        {"\x83\x5C", "\xE3\x82\xBD"},              // ソ
        {"\xB1\xDF", "\xEF\xBD\xB1\xEF\xBE\x9F"},  // half-width ｱ and ﾟ
        {"ab %s\\~", "ab %s\\~"},                  // ASCII unchanged, 0x5C and 0x7E included
        {"\x87\x40\xFA\x40", "\xE2\x91\xA0\xE2\x85\xB0"}, // NEC ① and IBM ⅰ extensions
        {"\x80", "\xC2\x80"},
        {"a\x82", "a\xEF\xBF\xBD"},                // lead byte at the end
        {"\x82\x20z", "\xEF\xBF\xBD z"},           // lead byte before a non-trail byte
        {"\x85\x40", "\xEF\xBF\xBD"},              // unassigned pair
    };
    for (const Case& c : cases) EXPECT_EQ(Cp932ToUtf8(c.cp932), c.utf8) << c.utf8;
}

// The program's literals (CP932 through the compiler) read back as the source's words.
TEST(Cp932ToUtf8Test, ProgramTextsReadBackAsWritten) {
    EXPECT_EQ(Cp932ToUtf8("No'40 めらめら"), Utf8(u8"No'40 めらめら"));
    EXPECT_EQ(Cp932ToUtf8("%s は書き込みが禁止されています。"), Utf8(u8"%s は書き込みが禁止されています。"));
    EXPECT_EQ(Cp932ToUtf8("ﾘｻｲｽﾞ＋×"), Utf8(u8"ﾘｻｲｽﾞ＋×"));
}
