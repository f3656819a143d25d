// The program's texts in both languages: every id in each table, the Japanese ones as they
// always were, and the one place that picks the language.
#include <gtest/gtest.h>

#include <algorithm>

#include "cli/language.h"
#include "core/format_names.h"
#include "cli/cli_lines.h"
#include "core/progress_texts.h"
#include "core/result_messages.h"
#include "transform/effect_kernels.h"

namespace {

// Takes its own copy to sort, so two tables listing their ids in different orders still compare
// equal, and an id listed twice ends up beside itself, where adjacent_find can see it.
std::vector<uint16_t> Sorted(std::vector<uint16_t> codes) {
    std::sort(codes.begin(), codes.end());
    return codes;
}

// Two checks that complete each other: the sorted id lists show that neither table lacks an id the
// other has, and the cases then pin the exact words. An id added to both tables passes the first
// check without a row below, so its words are tested only once it gets one.
TEST(TextsTest, EveryMessageIdHasBothLanguagesAndTheJapaneseAreTodaysTexts) {
    const std::vector<uint16_t> japanese = Sorted(MessageCodes(Language::japanese));
    EXPECT_EQ(japanese, Sorted(MessageCodes(Language::english)));
    // No id occurs twice. The lists were just found equal, so this holds for the English table
    // too.
    EXPECT_EQ(std::adjacent_find(japanese.begin(), japanese.end()), japanese.end());

    // Messages about a format carry its number in the Result, and MessageOf turns it back into the
    // name: this number gives "PNG" in the texts below.
    const int32_t png = FormatNameNumber("PNG");
    struct Case {
        Result result;
        const char* japanese; // as the program has always shown it
        const char* english;
    };
    // The %s stays in the expected texts because MessageOf leaves the path's place open, while a
    // number held by the Result is already filled in: unsupportedBitCount with 2 reads
    // "bitcount=2". The SettingsError texts are the same English words in both languages.
    const Case cases[] = {
        {Result(ReadError::cannotOpen), "%s を開けません。", "Cannot open %s."},
        {Result(ReadError::fileHeaderCut), "%s はファイルヘッダが切れています。", "The file header of %s is cut short."},
        {Result(ReadError::notBitmap), "%s は Bitmap ファイルではありません。", "%s is not a bitmap file."},
        {Result(ReadError::headerCut), "%s はヘッダが切れています。", "The header of %s is cut short."},
        {Result(ReadError::notWindowsBitmap), "%s は Windows の Bitmap ファイルではありません。",
         "%s is not a Windows bitmap file."},
        {Result(ReadError::compressed), "%s は 非圧縮形式ではありません。", "%s is not uncompressed."},
        {Result(ReadError::sizeOutOfRange), "%s は画像サイズが許容範囲（ 1x1 ～ 8192x8192 ）を超えています。",
         "The picture size of %s is beyond the range allowed (1x1 to 8192x8192)."},
        {Result(ReadError::unsupportedBitCount, "", 2), "bitcount=2 この画像形式はサポートしていません。",
         "bitcount=2: this picture format is not supported."},
        {Result(ReadError::tooManyMonochromeColours), "%s はモノクロファイルですが、色数が２色を超えています。",
         "%s is a monochrome file but has more than 2 colours."},
        {Result(ReadError::tooManySixteenColours), "%s は１６色ファイルですが、色数が１６色を超えています。",
         "%s is a 16-colour file but has more than 16 colours."},
        {Result(ReadError::tooMany256Colours), "%s は２５６色ファイルですが、色数が２５６色を超えています。",
         "%s is a 256-colour file but has more than 256 colours."},
        {Result(ReadError::paletteCut), "%s のパレットデータが切れています。", "The palette of %s is cut short."},
        {Result(ReadError::dataCut), "%s はデータが途中で切れています。", "The data of %s is cut short."},
        {Result(ReadError::changedWhileRead), "%s は読み込み中に変更されました。", "%s changed while it was read."},
        {Result(ReadError::rowBufferFailed), "tmp の確保に失敗しました。", "Could not allocate tmp."},
        {Result(ReadError::unknownFormat), "%s は読み込めない画像形式です。",
         "%s is in a picture format that cannot be read."},
        {Result(ReadError::damagedPicture, "", png), "%s は PNG ファイルですが、データが壊れています。",
         "%s is a PNG file, but its data is damaged."},
        {Result(ReadError::tooManyPixels), "%s は画素数が許容範囲（ 2147483648 画素 ）を超えています。",
         "%s has more pixels than allowed (2147483648 pixels)."},
        {Result(ReadError::wholeFrameTooLarge, "", png),
         "%s は PNG ファイルですが、展開に必要なメモリが許容範囲（ 671088640 バイト ）を超えています。",
         "%s is a PNG file, but decoding it needs more memory than allowed (671088640 bytes)."},
        {Result(ReadError::formatLibraryMissing),
         "%s を読むための画像形式ライブラリ（ liblumivert-picture-formats.so ）が開けません。",
         "The picture format library needed to read %s (liblumivert-picture-formats.so) cannot be opened."},
        {Result(WriteError::writeProtected), "%s は書き込みが禁止されています。", "%s is write-protected."},
        {Result(WriteError::writeFailed), "%s の書き込み中に異常が発生しました。",
         "Something went wrong while writing %s."},
        {Result(WriteError::formatNotWritable, "", png), "%s は PNG 形式では保存できません。",
         "%s cannot be saved in the PNG format."},
        {Result(WriteError::formatLibraryMissing),
         "%s を書くための画像形式ライブラリ（ liblumivert-picture-formats.so ）が開けません。",
         "The picture format library needed to write %s (liblumivert-picture-formats.so) cannot be opened."},
        {Result(WriteError::folderMissing), "%s の保存先のフォルダがありません。",
         "The folder to save %s in does not exist."},
        {Result(WriteError::tooLargeForFormat, "", FormatNameNumber("JPEG XL")),
         "%s は JPEG XL 形式で保存するには大きすぎます（ 必要なメモリが許容範囲の 671088640 バイトを超えます ）。",
         "%s is too large to save in the JPEG XL format (it needs more memory than allowed, 671088640 bytes)."},
        {Result(SettingsError::notFound), "Not Found", "Not Found"},
        {Result(SettingsError::dataError), "Data Error", "Data Error"},
        {Result(SettingsError::writeError), "Write Error", "Write Error"},
        {Result(SettingsError::diskQuotaError), "Disk Quota Error", "Disk Quota Error"},
    };
    for (const Case& c : cases) {
        const ResultMessage japaneseMessage = MessageOf(c.result, Language::japanese);
        const ResultMessage englishMessage = MessageOf(c.result, Language::english);
        EXPECT_EQ(japaneseMessage.text, c.japanese) << c.result.code;
        EXPECT_EQ(englishMessage.text, c.english) << c.result.code;
        // Only the words may depend on the language. The kind and whether the text names a path
        // must agree, or a caller would treat the same result differently in each language.
        EXPECT_EQ(englishMessage.kind, japaneseMessage.kind) << c.result.code;
        EXPECT_EQ(englishMessage.namesPath, japaneseMessage.namesPath) << c.result.code;
        // A call without a language must go on giving the Japanese text.
        EXPECT_EQ(MessageOf(c.result).text, c.japanese) << "the window's default";
    }
}

// The Japanese progress texts are compared word for word, the English ones only for their form:
// not empty, plain ASCII and with the same place for a name. The effect names are then checked
// against their numbers and against effectOrder.
TEST(TextsTest, ProgressTextsAndEffectNamesInBothLanguages) {
    const struct {
        ProgressText id;
        const char* japanese;
    } progress[] = {
        {ProgressText::readingTarget, "変換対象画像として %s を読み込んでいます。"},
        {ProgressText::readingBackground, "背景画像として %s を読み込んでいます。"},
        {ProgressText::allocating, "メモリを割り当てています。"},
        {ProgressText::brightness, "変換対象数値データを作成しています。"},
        {ProgressText::forwardTransform, "ＦＦＴを実行しています。"},
        {ProgressText::kernel, "%sを演算中"},
        {ProgressText::inverseTransform, "逆ＦＦＴを実行しています。"},
        {ProgressText::rendering, "表示用バッファをレンダリングしています。"},
        {ProgressText::done, "完了"},
    };
    for (const auto& p : progress) {
        // Called without a language, so this pins the Japanese default as well as the words.
        EXPECT_STREQ(ProgressTextOf(p.id), p.japanese);
        const std::string english = ProgressTextOf(p.id, Language::english);
        // Needed beside the next check, since all_of is true for an empty string.
        EXPECT_FALSE(english.empty()) << int(p.id);
        // Catches a Japanese text left in the English table. The bytes of its UTF-8 characters are
        // 0x80 or above: negative where char is signed, so they fail c > 0, and too large where it
        // is unsigned, so they fail c < 0x7F.
        EXPECT_TRUE(std::all_of(english.begin(), english.end(), [](char c) { return c > 0 && c < 0x7F; })) << english;
        // A text that names a file or an effect keeps its place for it.
        EXPECT_EQ(english.find("%s") != std::string::npos, std::string(p.japanese).find("%s") != std::string::npos);
    }
    // The effect's name goes into the place the kernel text keeps for it. The effect is given by
    // its zero-based id, the shown number counts from one: id 2 reads "No.3".
    EXPECT_EQ(KernelProgressText(EffectName(2, Language::english), Language::english), "Computing No.3 Star");
    // Here p is a place in the list of names, and effectOrder[p] is the id that EffectName expects
    // for it.
    for (int p = 0; p < effectCount; ++p) {
        // The same number as the Japanese name: "No'3 星" and "No.3 Star".
        const std::string number = "No." + std::to_string(p + 1) + " ";
        // rfind with position 0 can match only at the start, so 0 means the name begins with the
        // number. The space at its end matters: without it "No.1" would also accept "No.10".
        EXPECT_EQ(std::string(englishEffectNames[p]).rfind(number, 0), 0u) << englishEffectNames[p];
        EXPECT_EQ(std::string(effectNames[p]).rfind("No'" + std::to_string(p + 1) + " ", 0), 0u);
        // Ties the two ways to a name together: a change to effectOrder or to the names alone
        // would show an effect under another one's name and fail here.
        EXPECT_STREQ(EffectName(effectOrder[p], Language::english), englishEffectNames[p]);
    }
}

// The variables count in the order LC_ALL, LC_MESSAGES, LANG, and the first one that is set and
// not empty decides alone.
TEST(TextsTest, LocaleChoosesTheLanguage) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        Language expected;
    };
    // With en_GB.UTF-8 in LC_ALL the result is English although both others say Japanese, so a
    // later variable never overrules an earlier one. Neither the encoding nor the country is
    // needed for Japanese: ja_JP.eucJP and a bare ja both choose it. With nothing set, or with C,
    // the result is English.
    const Case cases[] = {
        {nullptr, nullptr, "ja_JP.UTF-8", Language::japanese},
        {nullptr, nullptr, "en_US.UTF-8", Language::english},
        {nullptr, nullptr, nullptr, Language::english},
        {nullptr, nullptr, "C", Language::english},
        {"ja_JP.UTF-8", nullptr, "en_US.UTF-8", Language::japanese},
        {"en_GB.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8", Language::english},
        {nullptr, "ja_JP.eucJP", "en_US.UTF-8", Language::japanese},
        {"", "", "ja", Language::japanese}, // an empty variable counts as unset
    };
    // In a failure's output "-" stands for an unset variable, which keeps it apart from an empty
    // one.
    for (const Case& c : cases)
        EXPECT_EQ(LanguageOfLocale(c.lcAll, c.lcMessages, c.lang), c.expected)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
    // A language given by name is stricter than a locale: "fr" gives nullopt instead of falling
    // back to English, so the caller can tell that the name is unknown.
    EXPECT_EQ(LanguageFromName("ja"), Language::japanese);
    EXPECT_EQ(LanguageFromName("en"), Language::english);
    EXPECT_EQ(LanguageFromName("fr"), std::nullopt);
}

} // namespace

// The command line's own lines under a Japanese locale are the words they always were; an
// argument holding a "%2" is put in as it is.
TEST(TextsTest, CommandLinesOwnLinesInBothLanguages) {
    // In bothWrittenTo the first argument itself holds "%2". Filling the places one after another
    // in the growing line would put the second argument into that name, so the expected line keeps
    // a%2.bmp whole. In replacesInput the second argument is a piece shaped like the comesFrom
    // line, whose leading space parts it from the name before it.
    const struct {
        CliLine id;
        std::vector<std::string> arguments;
        const char* line;
    } lines[] = {
        {CliLine::batchSummary, {"3", "1"}, "3 written, 1 failed"},
        {CliLine::batchSkipped, {"2"}, ", 2 skipped"},
        {CliLine::batchJobs, {"12", "4"}, "12 pictures, 4 at once"},
        {CliLine::noStandardInput, {}, "cannot read standard input"},
        {CliLine::noStandardOutputFile, {}, "cannot make a file for standard output"},
        {CliLine::standardOutputFailed, {}, "cannot write standard output"},
        {CliLine::namesNoFile, {"d/"}, "d/ names no file"},
        {CliLine::givenTwice, {"a.bmp"}, "a.bmp is given twice"},
        {CliLine::bothWrittenTo, {"a%2.bmp", "b/a%2.bmp", "out/a%2.bmp"},
         "a%2.bmp and b/a%2.bmp would both be written to out/a%2.bmp"},
        {CliLine::replacesInput, {"out/a.png", " (from a.bmp)", "out/a.png"},
         "out/a.png (from a.bmp) would replace the input out/a.png"},
        {CliLine::comesFrom, {"写真.bmp"}, " (from 写真.bmp)"},
    };
    // One expected line serves both languages, so translating any of these lines for one language
    // alone fails here.
    for (const auto& l : lines)
        for (const Language language : {Language::japanese, Language::english})
            EXPECT_EQ(CliLineOf(l.id, language, l.arguments), l.line) << int(l.id);
}
