/*
 * Lists saves that must fail, with the expected message for each.
 */
#include "support/save_failures.h"

#include <filesystem>

#include "image/save_region.h"

std::vector<SaveFailure> SaveFailures(const std::string& scratch) {
    const std::string folder = scratch + "/folder.bmp";
    // Makes one level only, so scratch must exist; an existing folder is no error. The "missing"
    // folder is not created.
    std::filesystem::create_directory(folder);
    return {
        {scratch + "/missing/saved.bmp", saveInternal, "%s の保存先のフォルダがありません。"},
        {folder, saveInternal, "%s は書き込みが禁止されています。"},
        {"/dev/full", saveTrimmed, "%s の書き込み中に異常が発生しました。"},
        {"/dev/full", saveInternal, "%s の書き込み中に異常が発生しました。"},
    };
}
