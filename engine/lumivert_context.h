#pragma once
// What a lumivert_context holds, and the reporter its calls hand the engine.
#include <new>

#include "core/progress_reporter.h"
#include "engine/lumivert.h"
#include "image/picture.h"

struct lumivert_context {
    int32_t workSize = 0; // 0: chosen for each picture
    Picture picture;
    bool rendered = false;
    lumivert_progress progress = nullptr;
    void* userData = nullptr;
};

// Asks the context's callback at the start of the call and of each step the engine announces,
// and tells the engine's long steps when it asked to stop.
class CallbackReporter final : public ProgressReporter {
public:
    CallbackReporter(const lumivert_context& context, lumivert_stage stage);
    void Progress(const ProgressAnnouncement& step) override;
    bool StopRequested() const override { return stopped; }
    // Asks the callback once more, as a step of the call's own begins; true to stop.
    bool Ask();

private:
    lumivert_progress progress;
    void* userData;
    lumivert_stage stage;
    bool stopped = false;
};

// The error code of an engine step's result.
lumivert_error ErrorOf(const Result& result);

// body's code, or the one of the exception it threw: none crosses into C.
template <class Body> lumivert_error Guarded(Body body) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return LUMIVERT_ERROR_NO_MEMORY;
    } catch (...) {
        return LUMIVERT_ERROR_INTERNAL;
    }
}
