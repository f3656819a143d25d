/*
 * Finds the text of a long step by its id in one table per language, and puts the effect's name
 * into the kernel text. The two reading texts leave here with their "%s" still in place for the
 * path.
 */
#include "core/progress_texts.h"

namespace {

struct Entry {
    ProgressText id;
    const char* text;
};

constexpr Entry japaneseTable[] = {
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

constexpr Entry englishTable[] = {
    {ProgressText::readingTarget, "Reading %s as the target picture."},
    {ProgressText::readingBackground, "Reading %s as the background picture."},
    {ProgressText::allocating, "Allocating memory."},
    {ProgressText::brightness, "Making the target's brightness plane."},
    {ProgressText::forwardTransform, "Running the FFT."},
    {ProgressText::kernel, "Computing %s"},
    {ProgressText::inverseTransform, "Running the inverse FFT."},
    {ProgressText::rendering, "Rendering the display buffer."},
    {ProgressText::done, "Done"},
};

} // namespace

// A linear search. An id without an entry gives "" and not null, so a gap in a table shows as an
// empty text.
const char* ProgressTextOf(ProgressText text, Language language) {
    for (const Entry& entry : language == Language::japanese ? japaneseTable : englishTable)
        if (entry.id == text) return entry.text;
    return "";
}

// The "%s" must stay in the kernel entry of both tables: without it find returns npos and replace
// throws std::out_of_range.
std::string KernelProgressText(const char* effectName, Language language) {
    std::string text = ProgressTextOf(ProgressText::kernel, language);
    text.replace(text.find("%s"), 2, effectName);
    return text;
}
