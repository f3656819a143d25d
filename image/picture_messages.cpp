/*
 * Turns a PictureError into the Japanese message for its kind of failure. The format's name is
 * already built into the texts that need it, while %s is left in the returned string for the path.
 */
#include "image/picture_file.h"

std::string PictureErrorText(const PictureError& error) {
    const std::string& format = error.formatName;
    switch (error.failure) {
    case PictureFailure::none: return "";
    case PictureFailure::cannotOpen: return "%s を開けません。";
    case PictureFailure::unknownFormat: return "%s は読み込めない画像形式です。";
    case PictureFailure::damaged: return "%s は " + format + " ファイルですが、データが壊れています。";
    // The number is written out in the text, so it must be changed together with
    // largestPixelCount, which is 1 << 31.
    case PictureFailure::tooManyPixels:
        return "%s は画素数が許容範囲（ 2147483648 画素 ）を超えています。";
    case PictureFailure::noMemory: return "%s のためのメモリの確保に失敗しました。";
    case PictureFailure::cannotCreate: return "%s は書き込みが禁止されています。";
    case PictureFailure::writeFailed: return "%s の書き込み中に異常が発生しました。";
    case PictureFailure::notWritable: return "%s は " + format + " 形式では保存できません。";
    }
    return "";
}
