// The window's texts: every id in both tables, the Japanese ones as the window has always
// shown them, and the one place that picks the language.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/cp932_text.h"
#include "window/window_language.h"
#include "window/window_texts.h"

namespace {

TEST(WindowTexts, EveryIdHasBothLanguages) {
    std::set<std::string> english;
    for (int i = 0; i < windowTextCount; ++i) {
        const WindowText id = WindowText(i);
        EXPECT_NE(std::string(WindowTextOf(id, Language::japanese)), "") << i;
        EXPECT_NE(std::string(WindowTextOf(id, Language::english)), "") << i;
        // A dialog's texts are found again from the Japanese of its template.
        EXPECT_EQ(WindowTextOf(*WindowTextFromJapanese(WindowTextOf(id, Language::japanese)), Language::english),
                  std::string(WindowTextOf(id, Language::english)))
            << i;
    }
    EXPECT_EQ(WindowTextFromJapanese("no such text"), std::nullopt);
}

// Today's texts as the CP932 bytes the window showed them in, character for character.
TEST(WindowTexts, JapaneseAreTheTextsTheWindowAlwaysShowed) {
    const std::pair<WindowText, const char*> cases[] = {
        {WindowText::loadTarget, "\x8C\xB3\x89\xE6\x91\x9C\x93\xC7\x8D\x9E"},                 // 元画像読込
        {WindowText::effect, "\x83\x8B\x83\x7E\x83\x78\x81\x5B\x83\x8B"},                       // ルミベール
        {WindowText::bmpFilter, "bmp\xCC\xA7\xB2\xD9(*.bmp)"},                                  // bmpﾌｧｲﾙ(*.bmp)
        {WindowText::cancel, "\xB7\xAC\xDD\xBE\xD9"},                                           // ｷｬﾝｾﾙ
        {WindowText::applyValues, "\x90\x94\x92\x6C\x82\xF0\x83\x58\x83\x89\x83\x43\x83\x5F\x82\xC9\x93\x4B\x97\x70"},
        {WindowText::overwriteQuestion, "%s \x82\xCD\x8A\xF9\x82\xC9\x91\xB6\x8D\xDD\x82\xB5\x82\xDC\x82\xB7\x81\x42"
                                        "\x8F\xE3\x8F\x91\x82\xAB\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81\x48"},
        {WindowText::hue, "\x90\x46"},                                                          // 色
    };
    for (const auto& [id, cp932] : cases) EXPECT_EQ(WindowTextOf(id, Language::japanese), Cp932ToUtf8(cp932));
}

TEST(WindowLanguage, LangOverridesTheDisplayLanguage) {
    struct Case {
        std::vector<std::string> arguments;
        bool japaneseDisplay;
        Language chosen;
    } cases[] = {
        {{"lumivert.exe"}, true, Language::japanese},
        {{"lumivert.exe"}, false, Language::english},
        {{"lumivert.exe", "--lang", "en"}, true, Language::english},
        {{"lumivert.exe", "--lang", "ja"}, false, Language::japanese},
        {{"lumivert.exe", "--lang", "fr"}, false, Language::english},
        {{"lumivert.exe", "--lang"}, true, Language::japanese},
    };
    for (const Case& c : cases) EXPECT_EQ(ChooseWindowLanguage(c.arguments, c.japaneseDisplay), c.chosen);
}

} // namespace
