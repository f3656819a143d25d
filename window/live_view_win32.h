#pragma once
// A dragged slider's view, rendered off the window's thread by one worker: the newest
// values win, and the window's thread never waits for a render it asked for.
#include <windows.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "window/window_state.h"

// Posted to the main window when a live view is ready to be shown.
inline constexpr UINT liveViewReadyMessage = WM_APP + 1;

class LiveView {
public:
    LiveView() = default;
    LiveView(const LiveView&) = delete;
    LiveView& operator=(const LiveView&) = delete;
    // An exit without the window's WM_DESTROY still ends the worker before its thread object goes.
    ~LiveView() { End(); }

    // Asks for the view rendered with the workspace's current values and view, announced to
    // window when ready; returns at once. A request not yet taken is replaced.
    void Request(const WindowState& state, HWND window);
    // On liveViewReadyMessage: the finished view into the view bitmap, repainted, where the view
    // has not moved since it was asked for; asked for again where it has.
    void Show(WindowState& state, HWND window);
    // Drops what is asked for and waits for a render under way, so the picture may change.
    void Stop();
    // Ends the worker, when the window goes.
    void End();

private:
    // Copies of what the worker needs, so it never reads the window's records while they change.
    // The picture's buffers it reads stay as they are until Stop returns.
    struct Job {
        const Picture* picture;
        RenderValues values;
        View view; // its viewPixels unused
        bool strictReduction;
        HWND window;
    };

    void Serve();

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::thread worker;
    std::optional<Job> pending;
    std::vector<uint8_t> finished;
    View finishedView;
    unsigned long long generation = 0;
    bool busy = false;
    bool ready = false;
    bool quitting = false;
};
