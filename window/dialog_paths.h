#pragma once
// The file-name rules of the open and save dialogs.
#include <cstdint>
#include <string>

#include "engine/settings.h"
#include "image/picture_format.h"

// The save dialog's formats in the order of its filters: BMP first, as it always was, the
// 16-bit ones last.
struct SaveChoice {
    PictureFormat format;
    int32_t bitsPerChannel;
};
inline constexpr SaveChoice saveDialogChoices[] = {
    {PictureFormat::bmp, 8},  {PictureFormat::png, 8},  {PictureFormat::jpeg, 8},
    {PictureFormat::tiff, 8}, {PictureFormat::png, 16}, {PictureFormat::tiff, 16}};

struct SaveName {
    std::string name;
    PictureFormat format;
    int32_t bitsPerChannel = 8;
};

// The save dialog's name rule: a name ending in the extension of a format this build writes
// (any letter case) is written in that format as it is; any other name gets the extension of
// the chosen filter (1-based; out of range counts as the first), so a plain name still
// becomes NAME.bmp. A 16-bit filter gives 16 bits to the names written in its format.
SaveName NameForSave(const std::string& name, int filterIndex);

// The dialogs' directory rule: the path up to and including its last backslash (a backslash
// at index 0 does not count); the field is left unchanged when there is none or when the
// directory would not fit with its terminating zero. The path is UTF-8, the field CP932 as
// parameter.ini has always held it: a directory CP932 cannot spell leaves the field as it was.
void RememberDirectory(char (&field)[directoryFieldBytes], const std::string& path);
// A stored directory as the UTF-8 the dialogs take.
std::string DialogDirectory(const char (&field)[directoryFieldBytes]);
