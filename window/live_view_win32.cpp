#include "window/live_view_win32.h"

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <new>
#include <optional>
#include <thread>
#include <vector>

#include "engine/live_view.h"
#include "window/main_window_win32.h"
#include "window/user_interface_win32.h"
#include "window/window_steps.h"

namespace {

// Copies of what the worker needs, so it never reads the window's records while they change.
// The picture's buffers it reads stay as they are until StopLiveView returns.
struct LiveRequest {
    const Picture* picture;
    RenderValues values;
    View view; // its viewPixels unused
    bool strictReduction;
};

bool SameView(const View& a, const View& b) {
    return a.viewWidth == b.viewWidth && a.viewHeight == b.viewHeight && a.zoomExponent == b.zoomExponent &&
           a.viewX == b.viewX && a.viewY == b.viewY;
}

class LiveRenderer {
public:
    // An exit without the window's WM_DESTROY still ends the worker before its thread object goes.
    ~LiveRenderer() { End(); }

    void Request(const LiveRequest& request) {
        std::lock_guard<std::mutex> lock(mutex);
        if (!worker.joinable()) worker = std::thread([this] { Serve(); });
        pending = request;
        wake.notify_all();
    }

    // Runs on the window's thread; the lock is held only while the bitmap is copied.
    void Show(WindowState& state) {
        std::unique_lock<std::mutex> lock(mutex);
        if (!ready) return;
        ready = false;
        View& view = state.workspace.view;
        if (!view.viewPixels) return;
        if (!SameView(view, finishedView)) {
            lock.unlock();
            RequestLiveView(state);
            return;
        }
        std::memcpy(view.viewPixels, finished.data(), finished.size());
        lock.unlock();
        state.ui.InvalidateView();
    }

    void Stop() {
        std::unique_lock<std::mutex> lock(mutex);
        pending.reset();
        ready = false;
        ++generation;
        idle.wait(lock, [this] { return !busy; });
    }

    void End() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            quitting = true;
            pending.reset();
            wake.notify_all();
        }
        if (worker.joinable()) worker.join();
    }

private:
    void Serve() {
        std::vector<uint8_t> working, rows;
        for (;;) {
            std::unique_lock<std::mutex> lock(mutex);
            wake.wait(lock, [this] { return pending || quitting; });
            if (quitting) return;
            LiveRequest request = *pending;
            pending.reset();
            busy = true;
            const unsigned long long taken = generation;
            lock.unlock();
            const bool rendered = Render(request, working, rows);
            lock.lock();
            busy = false;
            if (rendered && taken == generation) {
                working.swap(finished);
                finishedView = request.view;
                ready = true;
                PostMessageW(handles.mainWindow, liveViewReadyMessage, 0, 0);
            }
            idle.notify_all();
        }
    }

    static bool Render(const LiveRequest& request, std::vector<uint8_t>& working, std::vector<uint8_t>& rows) {
        try {
            working.resize(ViewRowBytes(request.view.viewWidth) * size_t(request.view.viewHeight));
            View view = request.view;
            view.viewPixels = working.data();
            RenderLiveView(*request.picture, request.values, view, request.strictReduction, rows);
            return true;
        } catch (const std::bad_alloc&) {
            // The release renders the whole picture anyway.
            return false;
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::thread worker;
    std::optional<LiveRequest> pending;
    std::vector<uint8_t> finished;
    View finishedView;
    unsigned long long generation = 0;
    bool busy = false;
    bool ready = false;
    bool quitting = false;
};

LiveRenderer liveRenderer;

} // namespace

void RequestLiveView(const WindowState& state) {
    const Workspace& workspace = state.workspace;
    if (!TargetLoaded(workspace) || !workspace.view.viewPixels) return;
    liveRenderer.Request(LiveRequest{&workspace.picture, WindowRenderValues(state), workspace.view,
                                     state.settings.strictReduction == 1});
}

void ShowLiveView(WindowState& state) { liveRenderer.Show(state); }

void Win32UserInterface::StopLiveView() { liveRenderer.Stop(); }

void EndLiveView() { liveRenderer.End(); }
