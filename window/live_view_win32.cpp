/*
 * Renders the view on one worker thread while a slider is dragged, so the window stays responsive.
 * Request stores a single pending job, Serve renders it into its own buffer and posts
 * liveViewReadyMessage, and Show copies the result into the view bitmap. One mutex guards all they
 * share; it is free during the render itself.
 */
#include "window/live_view_win32.h"

#include <cstring>
#include <new>

#include "engine/live_view.h"
#include "window/window_steps.h"

namespace {

// viewPixels is left out, as the worker renders into a buffer of its own.
bool SameView(const View& a, const View& b) {
    return a.viewWidth == b.viewWidth && a.viewHeight == b.viewHeight && a.zoomExponent == b.zoomExponent &&
           a.viewX == b.viewX && a.viewY == b.viewY;
}

bool Render(const Picture& picture, const RenderValues& values, const View& asked, bool strictReduction,
            std::vector<uint8_t>& working, std::vector<uint8_t>& rows) {
    try {
        working.resize(ViewRowBytes(asked.viewWidth) * size_t(asked.viewHeight));
        View view = asked;
        view.viewPixels = working.data();
        RenderLiveView(picture, values, view, strictReduction, rows);
        return true;
    } catch (const std::bad_alloc&) {
        // The release renders the whole picture anyway.
        return false;
    }
}

} // namespace

void LiveView::Request(const WindowState& state, HWND window) {
    const Workspace& workspace = state.workspace;
    if (!TargetLoaded(workspace) || !workspace.view.viewPixels) return;
    const Job job{&workspace.picture, WindowRenderValues(state), workspace.view, state.settings.strictReduction == 1,
                  window};
    std::lock_guard<std::mutex> lock(mutex);
    if (!worker.joinable()) worker = std::thread([this] { Serve(); });
    pending = job;
    wake.notify_all();
}

// Runs on the window's thread; the lock is held only while the bitmap is copied.
void LiveView::Show(WindowState& state, HWND window) {
    std::unique_lock<std::mutex> lock(mutex);
    if (!ready) return;
    ready = false;
    View& view = state.workspace.view;
    if (!view.viewPixels) return;
    // The view moved or was resized, so the finished pixels no longer fit it. Request locks the
    // same mutex, which is not recursive, hence the unlock first.
    if (!SameView(view, finishedView)) {
        lock.unlock();
        Request(state, window);
        return;
    }
    std::memcpy(view.viewPixels, finished.data(), finished.size());
    lock.unlock();
    state.ui.InvalidateView();
}

// The new generation makes Serve discard a render under way. The wait releases the mutex, so the
// worker can take it and clear busy.
void LiveView::Stop() {
    std::unique_lock<std::mutex> lock(mutex);
    pending.reset();
    ready = false;
    ++generation;
    idle.wait(lock, [this] { return !busy; });
}

void LiveView::End() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        quitting = true;
        pending.reset();
        wake.notify_all();
    }
    // Joined outside the lock, which the worker needs to see quitting.
    if (worker.joinable()) worker.join();
}

void LiveView::Serve() {
    std::vector<uint8_t> working, rows;
    for (;;) {
        std::unique_lock<std::mutex> lock(mutex);
        wake.wait(lock, [this] { return pending || quitting; });
        if (quitting) return;
        const Job job = *pending;
        pending.reset();
        // Set under the same lock that takes the job, so Stop cannot find the worker idle in
        // between.
        busy = true;
        const unsigned long long taken = generation;
        lock.unlock();
        const bool rendered = Render(*job.picture, job.values, job.view, job.strictReduction, working, rows);
        lock.lock();
        busy = false;
        if (rendered && taken == generation) {
            // Swapping hands over the pixels without a copy and keeps the old buffer for the next
            // render.
            working.swap(finished);
            finishedView = job.view;
            ready = true;
            PostMessageW(job.window, liveViewReadyMessage, 0, 0);
        }
        idle.notify_all();
    }
}
