#include "image/loading.h"

#include <algorithm>
#include <cstdio>

#include "app/user_interface.h"
#include "image/bmp_reader.h"
#include "image/brightness.h"
#include "image/workspace.h"
#include "mainwindow/picture_refresh.h"

namespace {

constexpr const char* allocatingText = "メモリを割り当てています。";
constexpr const char* readingTargetFormat = "変換対象画像として %s を読み込んでいます。";
constexpr const char* readingBackgroundFormat = "背景画像として %s を読み込んでいます。";

template <typename T> T* AllocateBuffer(size_t bytes) {
    return static_cast<T*>(AllocateZeroed(bytes));
}

void ReleaseTargetBuffers() {
    ReleaseBuffer(workspace.targetPixels);
    ReleaseBuffer(workspace.renderedPixels);
    ReleaseBuffer(workspace.workPlane);
}

void ShowDone() {
    ShowArrowCursor();
    SetStatusText(doneText);
}

// Decides N from the header, through the resize dialog after a right click. 0 when no size
// was chosen.
int ChooseSizeFor(const BmpHeaderInfo& info) {
    workspace.resizeWidth = info.width;
    workspace.resizeHeight = info.height;
    if (workspace.rightButtonCommand == 1) {
        if (RunResizeDialog() != 1) return 0;
        return workspace.resizeWidth == workspace.resizeHeight;
    }
    workspace.resizeWidth = workspace.resizeHeight =
        ChooseWorkSize(std::max(info.width, info.height));
    return 1;
}

// Decodes the rows under the progress text naming the file, which is closed either way.
int ReadPixels(std::FILE* file, const char* path, const BmpHeaderInfo& info,
               const char* progressFormat, uint8_t* destination) {
    ShowWaitCursor();
    ProgressLine(progressFormat, path);
    const int decoded = DecodeBmpPixels(file, path, info, destination);
    std::fclose(file);
    ShowDone();
    return decoded;
}

} // namespace

int32_t ChooseWorkSize(int32_t m) {
    int32_t n = 64;
    while (n < 8192 && m > n) n *= 2;
    return n;
}

int LoadTargetImage(const char* path) {
    BmpHeaderInfo info;
    std::FILE* file = OpenBmpFile(path, info);
    if (!file) return 0;
    if (!ChooseSizeFor(info)) {
        std::fclose(file);
        return 0;
    }
    workspace.sourceWidth = info.width;
    workspace.sourceHeight = info.height;
    workspace.targetXPelsPerMeter = info.xPelsPerMeter;
    workspace.targetYPelsPerMeter = info.yPelsPerMeter;
    workspace.workSize = workspace.resizeWidth;
    const int32_t n = workspace.workSize;

    ReleaseBuffer(workspace.backgroundPixels);
    ReleaseTargetBuffers();

    ShowWaitCursor();
    ProgressLine(allocatingText);
    workspace.renderedPixels = AllocateBuffer<uint8_t>(RenderStride(n) * size_t(n));
    workspace.targetPixels = AllocateBuffer<uint8_t>(ColourBufferBytes(n));
    workspace.workPlane = AllocateBuffer<float>(PlaneBytes(n));
    ShowDone();
    if (!TargetLoaded()) {
        DefaultBeep();
        std::fclose(file);
        ReleaseTargetBuffers();
        return 0;
    }

    if (!ReadPixels(file, path, info, readingTargetFormat, workspace.targetPixels)) {
        ReleaseTargetBuffers();
        return 0;
    }
    return 1;
}

int LoadBackgroundImage(const char* path) {
    if (!TargetLoaded()) {
        DefaultBeep();
        return 0;
    }
    BmpHeaderInfo info;
    std::FILE* file = OpenBmpFile(path, info);
    if (!file) return 0;

    ReleaseBuffer(workspace.backgroundPixels);
    ShowWaitCursor();
    ProgressLine(allocatingText);
    workspace.backgroundPixels = AllocateBuffer<uint8_t>(ColourBufferBytes(workspace.workSize));
    ShowDone();
    if (!workspace.backgroundPixels) {
        std::fclose(file);
        DefaultBeep();
        return 0;
    }

    if (!ReadPixels(file, path, info, readingBackgroundFormat, workspace.backgroundPixels)) {
        ReleaseBuffer(workspace.backgroundPixels);
        return 0;
    }
    return 1;
}

int LoadTargetAndShow(const char* path) {
    if (!LoadTargetImage(path) || !BuildBrightnessPlane()) {
        RenderAndShowPicture();
        return 0;
    }
    // A new picture starts unshifted at one to one, centred in the view.
    workspace.zoomExponent = 0;
    workspace.shiftX = 0;
    workspace.shiftY = 0;
    workspace.viewX = workspace.workSize / 2.0 - workspace.viewWidth / 2.0;
    workspace.viewY = workspace.workSize / 2.0 - workspace.viewHeight / 2.0;
    RenderAndShowPicture();
    return 1;
}

int LoadBackgroundAndShow(const char* path) {
    if (!TargetLoaded()) {
        DefaultBeep();
        return 0;
    }
    const int loaded = LoadBackgroundImage(path);
    RenderAndShowPicture();
    return loaded ? 1 : 0;
}
