#include "core/result_messages.h"

#include <cstdio>
#include <cstring>

#include "core/format_names.h"

namespace {

using Kind = ResultMessage::Kind;

// Where a picture format's name goes; its number is the result's.
constexpr const char* formatPlace = "{format}";

struct Entry {
    uint16_t code;
    Kind kind;
    const char* text;
};

constexpr Entry messageTable[] = {
    {uint16_t(ReadError::cannotOpen), Kind::errorBox, "%s を開けません。"},
    {uint16_t(ReadError::fileHeaderCut), Kind::errorBox, "%s はファイルヘッダが切れています。"},
    {uint16_t(ReadError::notBitmap), Kind::errorBox, "%s は Bitmap ファイルではありません。"},
    {uint16_t(ReadError::headerCut), Kind::errorBox, "%s はヘッダが切れています。"},
    {uint16_t(ReadError::notWindowsBitmap), Kind::errorBox,
     "%s は Windows の Bitmap ファイルではありません。"},
    {uint16_t(ReadError::compressed), Kind::errorBox, "%s は 非圧縮形式ではありません。"},
    {uint16_t(ReadError::sizeOutOfRange), Kind::errorBox,
     "%s は画像サイズが許容範囲（ 1x1 ～ 8192x8192 ）を超えています。"},
    {uint16_t(ReadError::unsupportedBitCount), Kind::errorBox,
     "bitcount=%d この画像形式はサポートしていません。"},
    {uint16_t(ReadError::tooManyMonochromeColours), Kind::errorBox,
     "%s はモノクロファイルですが、色数が２色を超えています。"},
    {uint16_t(ReadError::tooManySixteenColours), Kind::errorBox,
     "%s は１６色ファイルですが、色数が１６色を超えています。"},
    {uint16_t(ReadError::tooMany256Colours), Kind::errorBox,
     "%s は２５６色ファイルですが、色数が２５６色を超えています。"},
    {uint16_t(ReadError::paletteCut), Kind::errorBox, "%s のパレットデータが切れています。"},
    {uint16_t(ReadError::dataCut), Kind::errorBox, "%s はデータが途中で切れています。"},
    {uint16_t(ReadError::rowBufferFailed), Kind::errorBox, "tmp の確保に失敗しました。"},
    {uint16_t(ReadError::unknownFormat), Kind::errorBox, "%s は読み込めない画像形式です。"},
    {uint16_t(ReadError::damagedPicture), Kind::errorBox, "%s は {format} ファイルですが、データが壊れています。"},
    {uint16_t(ReadError::tooManyPixels), Kind::errorBox,
     "%s は画素数が許容範囲（ 2147483648 画素 ）を超えています。"},
    {uint16_t(ReadError::wholeFrameTooLarge), Kind::errorBox,
     "%s は {format} ファイルですが、展開に必要なメモリが許容範囲（ 671088640 バイト ）を超えています。"},
    {uint16_t(ReadError::formatLibraryMissing), Kind::errorBox,
     "%s を読むための画像形式ライブラリ（ liblumivert-picture-formats.so ）が開けません。"},
    {uint16_t(WriteError::writeProtected), Kind::errorBox, "%s は書き込みが禁止されています。"},
    {uint16_t(WriteError::writeFailed), Kind::errorBox, "%s の書き込み中に異常が発生しました。"},
    {uint16_t(WriteError::noView), Kind::beep, ""},
    {uint16_t(WriteError::nothingToWrite), Kind::none, ""},
    {uint16_t(WriteError::declined), Kind::none, ""},
    {uint16_t(WriteError::formatNotWritable), Kind::errorBox, "%s は {format} 形式では保存できません。"},
    {uint16_t(WriteError::formatLibraryMissing), Kind::errorBox,
     "%s を書くための画像形式ライブラリ（ liblumivert-picture-formats.so ）が開けません。"},
    {uint16_t(WriteError::folderMissing), Kind::errorBox, "%s の保存先のフォルダがありません。"},
    {uint16_t(SettingsError::notFound), Kind::settingsBox, "Not Found"},
    {uint16_t(SettingsError::dataError), Kind::settingsBox, "Data Error"},
    {uint16_t(SettingsError::writeError), Kind::settingsBox, "Write Error"},
    {uint16_t(SettingsError::diskQuotaError), Kind::settingsBox, "Disk Quota Error"},
    {uint16_t(MemoryError::exhausted), Kind::beep, ""},
};

bool HoldsPath(const char* text) {
    for (const char* p = text; p[0] && p[1]; ++p)
        if (p[0] == '%' && p[1] == 's') return true;
    return false;
}

} // namespace

ResultMessage MessageOf(const Result& result) {
    for (const Entry& entry : messageTable) {
        if (entry.code != result.code) continue;
        ResultMessage message{entry.kind, entry.text, entry.kind == Kind::errorBox && HoldsPath(entry.text)};
        if (result.Is(ReadError::unsupportedBitCount)) {
            char text[96];
            std::snprintf(text, sizeof text, entry.text, int(result.number));
            message.text = text;
        }
        if (const size_t at = message.text.find(formatPlace); at != std::string::npos)
            message.text.replace(at, std::strlen(formatPlace), FormatNameOfNumber(result.number));
        return message;
    }
    return ResultMessage{};
}
