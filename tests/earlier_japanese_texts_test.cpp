// The Japanese tables against the texts the programs were built with before there were
// tables (the fixture, written by tools/list_earlier_texts.py): each old text is in a table
// character for character, and each table text is an old one, but for those listed here.
// The dialog templates' Japanese, shown as it is, must be table texts too.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <map>
#include <set>
#include <string>

#include "core/format_names.h"
#include "core/progress_texts.h"
#include "core/result_messages.h"
#include "transform/effect_kernels.h"
#include "window/window_texts.h"

namespace {

std::set<std::string> EarlierTexts() {
    std::ifstream file(LUMIVERT_TEST_FIXTURES "earlier_japanese_texts.txt");
    std::set<std::string> texts;
    for (std::string line; std::getline(file, line);) {
        std::string text;
        for (size_t at = 0; at < line.size(); ++at) {
            if (line[at] == '\\' && at + 1 < line.size()) text += line[++at] == 'n' ? '\n' : line[at];
            else text += line[at];
        }
        texts.insert(text);
    }
    return texts;
}

void Replace(std::string& text, const std::string& from, const std::string& to) {
    if (const size_t at = text.find(from); at != std::string::npos) text.replace(at, from.size(), to);
}

// A message as its table holds it: the number and the format's name put back into their places.
std::string MessageTemplate(uint16_t code) {
    const int32_t png = FormatNameNumber("PNG");
    Result result;
    result.code = code;
    result.number = png;
    std::string text = MessageOf(result, Language::japanese).text;
    Replace(text, "bitcount=" + std::to_string(png), "bitcount=%d");
    Replace(text, "PNG", "{format}");
    return text;
}

bool BeyondAscii(const std::string& text) {
    for (const char c : text)
        if (c & 0x80) return true;
    return false;
}

// Each Japanese text with where it is. ASCII texts are left out, as the fixture leaves them:
// no code page could change them.
std::map<std::string, std::string> JapaneseTables() {
    std::map<std::string, std::string> texts;
    const auto add = [&](const std::string& text, const std::string& where) {
        if (BeyondAscii(text)) texts.emplace(text, where);
    };
    for (int i = 0; i < windowTextCount; ++i)
        add(WindowTextOf(WindowText(i), Language::japanese), "window text " + std::to_string(i));
    for (const uint16_t code : MessageCodes(Language::japanese)) add(MessageTemplate(code), "message " + std::to_string(code));
    for (int i = 0; i <= int(ProgressText::done); ++i)
        add(ProgressTextOf(ProgressText(i), Language::japanese), "progress text " + std::to_string(i));
    for (int kind = 0; kind < effectCount; ++kind)
        add(EffectName(kind, Language::japanese), "effect " + std::to_string(kind));
    return texts;
}

// Old texts that were the start of a longer one, and that longer one as it is made now.
std::map<std::string, std::string> EarlierPieces() {
    return {
        {"画像ﾌｧｲﾙ(", WindowTextOf(WindowText::pictureFilter, Language::japanese) + std::string("(")},
        {"を演算中", KernelProgressText("", Language::japanese)},
    };
}

TEST(EarlierJapaneseTexts, EveryEarlierTextIsInATable) {
    const std::set<std::string> notInTables = {
        "＋", "×", "●", // the toggle buttons' signs, the same in both languages
        "%s は GIF の画素数の許容範囲（ 67108864 画素 ）を超えています。", // the decoder's memory limit took its place
    };
    const std::map<std::string, std::string> tables = JapaneseTables();
    const std::map<std::string, std::string> pieces = EarlierPieces();
    const std::set<std::string> earlier = EarlierTexts();
    ASSERT_GT(earlier.size(), 100u);
    for (const std::string& text : earlier) {
        if (notInTables.count(text)) continue;
        if (const auto piece = pieces.find(text); piece != pieces.end()) EXPECT_EQ(piece->second, text);
        else EXPECT_TRUE(tables.count(text)) << text;
    }
    for (const std::string& text : notInTables) EXPECT_TRUE(earlier.count(text)) << text;
}

TEST(EarlierJapaneseTexts, EveryTableTextIsAnEarlierOne) {
    const std::set<std::string> added = {
        "%s は読み込み中に変更されました。", // a file changed while read is refused
        "%s は {format} ファイルですが、展開に必要なメモリが許容範囲（ 671088640 バイト ）を超えています。",
        "%s は {format} 形式で保存するには大きすぎます（ 必要なメモリが許容範囲の 671088640 バイトを超えます ）。",
        "%s の保存先のフォルダがありません。", // a missing folder had the write-protected message
        "PNG 16ﾋﾞｯﾄ(*.png)", "TIFF 16ﾋﾞｯﾄ(*.tif;*.tiff)", // 16-bit saving
        "効果一覧", "効果一覧を開く",                     // the effect gallery
        "画像ﾌｧｲﾙ", "%sを演算中",                         // the pieces, made whole
    };
    const std::set<std::string> earlier = EarlierTexts();
    const std::map<std::string, std::string> tables = JapaneseTables();
    for (const auto& [text, where] : tables)
        EXPECT_TRUE(earlier.count(text) || added.count(text)) << where << ": " << text;
    for (const std::string& text : added) EXPECT_TRUE(tables.count(text) && !earlier.count(text)) << text;
}

// The dialogs show their templates' Japanese as it is, and find their English by it.
TEST(EarlierJapaneseTexts, DialogTemplatesHoldTheTableTexts) {
    std::ifstream resources(LUMIVERT_TEST_FIXTURES "../../window/resources/lumivert.rc");
    const std::regex quoted("\"([^\"]*)\"");
    int found = 0;
    for (std::string line; std::getline(resources, line);) {
        if (line.rfind("//", 0) == 0 || line.rfind("FONT", 0) == 0) continue;
        for (std::sregex_iterator it(line.begin(), line.end(), quoted), end; it != end; ++it) {
            const std::string text = (*it)[1];
            if (!BeyondAscii(text)) continue;
            ++found;
            EXPECT_TRUE(WindowTextFromJapanese(text)) << text;
        }
    }
    EXPECT_GT(found, 20);
}

} // namespace
