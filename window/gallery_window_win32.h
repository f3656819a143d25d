#pragma once
// The effect gallery's window: the picture with each effect of the list as a thumbnail,
// made on a worker thread and shown as each is finished. A click chooses that effect in the
// effect list, a double click chooses and applies it.
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "core/progress_reporter.h"
#include "image/picture.h"
#include "transform/effect_kernels.h"

struct MainWindow;

// Asks the worker to stop between the steps of a tile.
class GalleryStopFlag final : public ProgressReporter {
public:
    bool StopRequested() const override { return stop.load(); }
    std::atomic<bool> stop{false};
};

// What the worker hands over: a tile's rows once finished.
struct Thumbnails {
    std::mutex lock;
    std::vector<uint8_t> rows[effectCount]; // empty until finished
    int finished = 0;
};

// An open gallery, held by the main window while its window lives.
struct Gallery {
    Gallery() = default;
    Gallery(const Gallery&) = delete;
    Gallery& operator=(const Gallery&) = delete;
    // Stops the worker between two steps and waits for it.
    ~Gallery();

    HWND window = nullptr;
    GalleryStopFlag reporter;
    Thumbnails thumbnails;
    Picture tile;
    std::thread worker;
};

// Start-up: the gallery's window class. Without it the gallery cannot be made, and opening it
// beeps.
void RegisterGalleryClass();

// Opens it (or brings it forward, made afresh) for the picture loaded; a beep without one.
void OpenGalleryWindow(MainWindow& main);

// The effect list's context menu at the screen point (-1, -1: under the list, as from the
// keyboard), with the entry that opens the gallery.
void ShowEffectListMenu(MainWindow& main, LPARAM screenPoint);
