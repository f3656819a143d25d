#include "core/progress_texts.h"

#include <cstring>

namespace {

struct Entry {
    ProgressText text;
    const char* japanese;
};

constexpr Entry progressTable[] = {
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

} // namespace

const char* ProgressTextOf(ProgressText text) {
    for (const Entry& entry : progressTable)
        if (entry.text == text) return entry.japanese;
    return "";
}

std::string KernelProgressText(const char* effectName) {
    std::string text = ProgressTextOf(ProgressText::kernel);
    text.replace(text.find("%s"), 2, effectName);
    return text;
}
