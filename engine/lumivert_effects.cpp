// The effect list and the effect step. Built with UTF-8 literals: the names are the library's.
#include "engine/lumivert_context.h"
#include "engine/effect.h"
#include "transform/effect_kernels.h"

// The public header carries its version as literals, so a version changed in the project alone
// stops the build here.
static_assert(LUMIVERT_VERSION_MAJOR == LUMIVERT_PROJECT_VERSION_MAJOR &&
                  LUMIVERT_VERSION_MINOR == LUMIVERT_PROJECT_VERSION_MINOR &&
                  LUMIVERT_VERSION_PATCH == LUMIVERT_PROJECT_VERSION_PATCH,
              "lumivert.h's version is the project's");

namespace {

const char* const utf8EffectNames[effectCount] = {
#include "transform/effect_names.inc"
};

// List numbers start at 1 while the tables start at 0; callers check here before indexing with
// effect - 1.
bool Listed(int effect) { return effect >= 1 && effect <= effectCount; }

} // namespace

extern "C" {

const char* lumivert_version(int* major, int* minor, int* patch) {
    if (major) *major = LUMIVERT_VERSION_MAJOR;
    if (minor) *minor = LUMIVERT_VERSION_MINOR;
    if (patch) *patch = LUMIVERT_VERSION_PATCH;
    return LUMIVERT_VERSION_TEXT;
}

int lumivert_effect_count(void) { return effectCount; }

const char* lumivert_effect_name(int effect) { return Listed(effect) ? utf8EffectNames[effect - 1] : nullptr; }

lumivert_error lumivert_apply_effect(lumivert_context* context, int effect, lumivert_direction direction,
                                     uint32_t* random_state) {
    // C callers can pass any integer as the enum, so the direction is compared with both values
    // instead of being taken as inverse when it is not forward.
    if (!context || !Listed(effect) || (direction != LUMIVERT_FORWARD && direction != LUMIVERT_INVERSE))
        return LUMIVERT_ERROR_ARGUMENT;
    if (!context->picture.Loaded()) return LUMIVERT_ERROR_NO_PICTURE;
    return Guarded([&] {
        CallbackReporter reporter(*context, LUMIVERT_STAGE_EFFECT);
        RandomGenerator random;
        if (random_state) random.state = *random_state;
        // Cleared before the plane changes, so the composite of the earlier plane can no longer be
        // written as if it were current.
        context->rendered = false;
        if (!reporter.Ask())
            ApplyEffect(context->picture, effectOrder[effect - 1], direction == LUMIVERT_FORWARD, random, reporter);
        if (reporter.StopRequested()) {
            // Stopped between its transforms, the plane is neither the old one nor the new.
            context->picture.ReleaseAll();
            return LUMIVERT_ERROR_CANCELLED;
        }
        // Stored only on success: after a cancelled call the caller's state is still the one it
        // passed in, and the same random sequence can be drawn again.
        if (random_state) *random_state = random.state;
        return LUMIVERT_OK;
    });
}

} // extern "C"
