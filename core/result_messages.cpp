/*
 * Turns a Result into what the user is shown. MessageOf finds the entry of the code, takes its
 * text in the language asked for, puts in the bit count or the format's name, and leaves "%s" for
 * whoever fills in the path. The Japanese table leads: it decides the kind for both languages, and
 * a code must be in it to give a message at all. The English table only supplies other texts for
 * the same codes. MessageCodes lists either table, which lets a caller compare the two.
 */
#include "core/result_messages.h"

#include <cstdio>
#include <cstring>

#include "core/format_names.h"

namespace {

using Kind = ResultMessage::Kind;

// Where a picture format's name goes; its number is the result's.
constexpr const char* formatPlace = "{format}";

// The code alone identifies an entry, because the error enums number their values from 100, 200,
// 300 and 400 and do not overlap. The text may hold "%s", "{format}" or, for unsupportedBitCount,
// "%d".
struct Entry {
    uint16_t code;
    Kind kind;
    const char* text;
};

// The search goes by code, so the order of the entries shows only in MessageCodes. A code added
// here needs a line in englishTable too, or English gives the same kind with an empty text. Only
// the unsupportedBitCount text is used as a printf format; in the others a percent sign stays as
// it stands.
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
    {uint16_t(ReadError::changedWhileRead), Kind::errorBox, "%s は読み込み中に変更されました。"},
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
    {uint16_t(WriteError::tooLargeForFormat), Kind::errorBox,
     "%s は {format} 形式で保存するには大きすぎます（ 必要なメモリが許容範囲の 671088640 バイトを超えます ）。"},
    {uint16_t(WriteError::formatLibraryMissing), Kind::errorBox,
     "%s を書くための画像形式ライブラリ（ liblumivert-picture-formats.so ）が開けません。"},
    {uint16_t(WriteError::folderMissing), Kind::errorBox, "%s の保存先のフォルダがありません。"},
    {uint16_t(SettingsError::notFound), Kind::settingsBox, "Not Found"},
    {uint16_t(SettingsError::dataError), Kind::settingsBox, "Data Error"},
    {uint16_t(SettingsError::writeError), Kind::settingsBox, "Write Error"},
    {uint16_t(SettingsError::diskQuotaError), Kind::settingsBox, "Disk Quota Error"},
    {uint16_t(MemoryError::exhausted), Kind::beep, ""},
};

// Without a kind, an entry whose code is missing from messageTable is never reached by MessageOf.
struct Translation {
    uint16_t code;
    const char* text;
};

// The same codes in English; the kinds are the Japanese table's.
constexpr Translation englishTable[] = {
    {uint16_t(ReadError::cannotOpen), "Cannot open %s."},
    {uint16_t(ReadError::fileHeaderCut), "The file header of %s is cut short."},
    {uint16_t(ReadError::notBitmap), "%s is not a bitmap file."},
    {uint16_t(ReadError::headerCut), "The header of %s is cut short."},
    {uint16_t(ReadError::notWindowsBitmap), "%s is not a Windows bitmap file."},
    {uint16_t(ReadError::compressed), "%s is not uncompressed."},
    {uint16_t(ReadError::sizeOutOfRange), "The picture size of %s is beyond the range allowed (1x1 to 8192x8192)."},
    {uint16_t(ReadError::unsupportedBitCount), "bitcount=%d: this picture format is not supported."},
    {uint16_t(ReadError::tooManyMonochromeColours), "%s is a monochrome file but has more than 2 colours."},
    {uint16_t(ReadError::tooManySixteenColours), "%s is a 16-colour file but has more than 16 colours."},
    {uint16_t(ReadError::tooMany256Colours), "%s is a 256-colour file but has more than 256 colours."},
    {uint16_t(ReadError::paletteCut), "The palette of %s is cut short."},
    {uint16_t(ReadError::dataCut), "The data of %s is cut short."},
    {uint16_t(ReadError::changedWhileRead), "%s changed while it was read."},
    {uint16_t(ReadError::rowBufferFailed), "Could not allocate tmp."},
    {uint16_t(ReadError::unknownFormat), "%s is in a picture format that cannot be read."},
    {uint16_t(ReadError::damagedPicture), "%s is a {format} file, but its data is damaged."},
    {uint16_t(ReadError::tooManyPixels), "%s has more pixels than allowed (2147483648 pixels)."},
    {uint16_t(ReadError::wholeFrameTooLarge),
     "%s is a {format} file, but decoding it needs more memory than allowed (671088640 bytes)."},
    {uint16_t(ReadError::formatLibraryMissing),
     "The picture format library needed to read %s (liblumivert-picture-formats.so) cannot be opened."},
    {uint16_t(WriteError::writeProtected), "%s is write-protected."},
    {uint16_t(WriteError::writeFailed), "Something went wrong while writing %s."},
    {uint16_t(WriteError::noView), ""},
    {uint16_t(WriteError::nothingToWrite), ""},
    {uint16_t(WriteError::declined), ""},
    {uint16_t(WriteError::formatNotWritable), "%s cannot be saved in the {format} format."},
    {uint16_t(WriteError::formatLibraryMissing),
     "The picture format library needed to write %s (liblumivert-picture-formats.so) cannot be opened."},
    {uint16_t(WriteError::folderMissing), "The folder to save %s in does not exist."},
    {uint16_t(WriteError::tooLargeForFormat),
     "%s is too large to save in the {format} format (it needs more memory than allowed, 671088640 bytes)."},
    {uint16_t(SettingsError::notFound), "Not Found"},
    {uint16_t(SettingsError::dataError), "Data Error"},
    {uint16_t(SettingsError::writeError), "Write Error"},
    {uint16_t(SettingsError::diskQuotaError), "Disk Quota Error"},
    {uint16_t(MemoryError::exhausted), ""},
};

// The text of an entry in the language; "" where the language has none.
const char* TextIn(const Entry& entry, Language language) {
    // Japanese needs no second search: the entry found by its code already holds the text.
    if (language == Language::japanese) return entry.text;
    for (const Translation& translation : englishTable)
        if (translation.code == entry.code) return translation.text;
    // Empty and not null, because MessageOf builds a std::string from it and HoldsPath reads its
    // characters.
    return "";
}

// Compares neighbouring characters and stops when fewer than two are left, so "" and a text of one
// character give false without a read past the terminating null.
bool HoldsPath(const char* text) {
    for (const char* p = text; p[0] && p[1]; ++p)
        if (p[0] == '%' && p[1] == 's') return true;
    return false;
}

} // namespace

// Codes with an empty text, such as declined, are listed like the others.
std::vector<uint16_t> MessageCodes(Language language) {
    std::vector<uint16_t> codes;
    if (language == Language::japanese)
        for (const Entry& entry : messageTable) codes.push_back(entry.code);
    else
        for (const Translation& translation : englishTable) codes.push_back(translation.code);
    return codes;
}

// Success has code 0, which no entry uses, so it falls through to the default message, as does a
// code without an entry. The result's path is not put in here; namesPath tells the caller whether
// there is a place for it.
ResultMessage MessageOf(const Result& result, Language language) {
    for (const Entry& entry : messageTable) {
        if (entry.code != result.code) continue;
        const char* const format = TextIn(entry, language);
        // Only an error box can name the path. The flag is true for cannotOpen, but false for
        // rowBufferFailed, whose text has no "%s", and for the captions of settings boxes.
        ResultMessage message{entry.kind, format, entry.kind == Kind::errorBox && HoldsPath(format)};
        // The one text with a "%d". It must not gain a "%s", since the number is the only argument
        // passed: with number 16 the text begins "bitcount=16".
        if (result.Is(ReadError::unsupportedBitCount)) {
            // In UTF-8 the Japanese text takes 64 bytes without its number; with 11 characters for
            // the longest int32_t and the null that is 76. A longer text would be cut at 95 bytes,
            // not overflow.
            char text[96];
            std::snprintf(text, sizeof text, format, int(result.number));
            message.text = text;
        }
        // Replaces the first "{format}" only, so a text can name the format once. The "%s" beside
        // it is left alone, which keeps namesPath true for damagedPicture.
        if (const size_t at = message.text.find(formatPlace); at != std::string::npos)
            message.text.replace(at, std::strlen(formatPlace), FormatNameOfNumber(result.number));
        return message;
    }
    return ResultMessage{};
}
