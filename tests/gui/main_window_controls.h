/*
 * Ties the tests' button indices to the captions by which the controls are looked up.
 */
#pragma once
// The main window's children as the tests name them, and the texts they show.
#include <windows.h>

#include <array>

struct BigButtonFacts {
    const char* caption;
    const char* description;
    int slot;
};

// In creation order.
inline constexpr std::array<BigButtonFacts, 7> bigButtons{{
    {"元画像読込", "現在読み込まれている画像を開放し、新規に変換対象画像を読み込みます。", 0},
    {"拡大", "見かけ上、画像を拡大します。", 4},
    {"縮小", "見かけ上、画像を縮小します。", 5},
    {"保存", "変換対象画像と背景画像を合成した画像を保存します。", 1},
    {"ルミベール", "変換対象画像をルミベールし、新たな変換対象画像にします。", 6},
    {"背景読込", "変換対象画像に合成する背景画像を読み込みます。", 2},
    {"再読込", "変換対象画像を読み込み時の状態に戻します。", 3},
}};
// The values are positions in bigButtons, so both must keep the same order. slot is a separate
// numbering: "保存" has index 3 but slot 1.
enum BigButtonIndex { loadTargetIndex, zoomInIndex, zoomOutIndex, saveIndex, effectIndex, loadBackgroundIndex, reloadIndex };

inline constexpr const char* addCaption = "＋";
inline constexpr const char* multiplyCaption = "×";
inline constexpr const char* recordCaption = "●";

HWND BigButton(HWND mainWindow, int index);
HWND Toggle(HWND mainWindow, const char* caption);
