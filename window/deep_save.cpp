#include "window/deep_save.h"

#include <utility>

#include "engine/effect.h"
#include "engine/visible_view.h"
#include "image/brightness.h"
#include "window/window_steps.h"

namespace {

// The kept samples and a plane of their own put into the picture for one write; the picture's
// own buffers are back when it ends.
class LentToPicture {
public:
    LentToPicture(Picture& picture, KeptSamples& kept, float*& plane) : picture(picture), kept(kept), plane(plane) {
        Exchange();
    }
    LentToPicture(const LentToPicture&) = delete;
    LentToPicture& operator=(const LentToPicture&) = delete;
    ~LentToPicture() { Exchange(); }

private:
    void Exchange() {
        std::swap(picture.targetDeep, kept.target);
        std::swap(picture.backgroundDeep, kept.background);
        std::swap(picture.workPlane, plane);
    }
    Picture& picture;
    KeptSamples& kept;
    float*& plane;
};

// The picture's plane made from its wider samples by the steps that made the window's.
bool ReplayPlane(Picture& picture, const PlaneSteps& steps, ProgressReporter& reporter) {
    if (!BuildBrightnessPlane(picture, reporter)) return false;
    for (const PlaneSteps::Effect& effect : steps.effects) {
        RandomGenerator random = effect.randomBefore;
        if (!ApplyEffect(picture, effect.kind, effect.forward, random, reporter)) return false;
    }
    return true;
}

} // namespace

Result WriteDeepSave(WindowState& state, const char* path, const OutputFormat& output, int32_t mode) {
    Workspace& workspace = state.workspace;
    Picture& picture = workspace.picture;
    const auto write = [&] {
        return WriteDeepPicture(path, output, picture, WindowRenderValues(state), mode,
                                workspace.view.viewPixels ? &workspace.view : nullptr,
                                state.settings.strictReduction == 1, state.reporter);
    };
    if (!workspace.keptSamples.Any() || !workspace.planeSteps.complete || !picture.Loaded()) return write();
    // A live render reads the plane the loan takes away.
    state.ui.StopLiveView();
    float* plane = AllocateBuffer<float>(PlaneBytes(picture.workSize));
    if (!plane) return write();
    bool replayed = false;
    Result written;
    {
        const LentToPicture lent(picture, workspace.keptSamples, plane);
        replayed = ReplayPlane(picture, workspace.planeSteps, state.reporter);
        if (replayed) written = write();
    }
    ReleaseBuffer(plane);
    return replayed ? written : write();
}
