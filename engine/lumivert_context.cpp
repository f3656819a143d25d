// The context's life, and the callback its calls report to.
#include "engine/lumivert_context.h"

// Copies the callback and its user data, so a lumivert_set_progress made while a call is running
// takes effect from the next call.
CallbackReporter::CallbackReporter(const lumivert_context& context, lumivert_stage stage)
    : progress(context.progress), userData(context.userData), stage(stage) {}

void CallbackReporter::Progress(const ProgressAnnouncement&) { Ask(); }

bool CallbackReporter::Ask() {
    // The stop is sticky: after one non-zero return the callback is not asked again and every
    // later query answers true.
    if (!stopped && progress) stopped = progress(userData, stage) != 0;
    return stopped;
}

extern "C" {

lumivert_error lumivert_create(int32_t work_size, lumivert_context** context) {
    if (!context) return LUMIVERT_ERROR_ARGUMENT;
    *context = nullptr;
    // A power of two has a single bit set, so clearing its lowest bit gives 0: 256 & 255 is 0,
    // while 96 & 95 is 64 and is refused.
    const bool powerOfTwo = work_size > 0 && (work_size & (work_size - 1)) == 0;
    if (work_size != 0 && !(powerOfTwo && work_size >= 64 && work_size <= 8192)) return LUMIVERT_ERROR_ARGUMENT;
    return Guarded([&] {
        *context = new lumivert_context;
        (*context)->workSize = work_size;
        return LUMIVERT_OK;
    });
}

void lumivert_destroy(lumivert_context* context) { delete context; }

void lumivert_set_progress(lumivert_context* context, lumivert_progress progress, void* user_data) {
    if (!context) return;
    context->progress = progress;
    context->userData = user_data;
}

int32_t lumivert_work_size(const lumivert_context* context) {
    return context && context->picture.Loaded() ? context->picture.workSize : 0;
}

} // extern "C"
