// The progress callback: its stages, and a run it cancels, which writes nothing.
#include <lumivert.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "api_pictures.h"

namespace {

// Records every call and asks to stop at the stopAt-th call of stopStage (from 1; 0: never).
struct Listener {
    // The tests fill this struct by position, as in {stage, stopAt, {}}, so the order of the
    // fields matters.
    lumivert_stage stopStage = LUMIVERT_STAGE_READ;
    size_t stopAt = 0;
    std::vector<lumivert_stage> stages;
    static int Called(void* self, lumivert_stage stage) {
        auto& listener = *static_cast<Listener*>(self);
        listener.stages.push_back(stage);
        // The call is recorded before it is counted, so a stopAt of 1 matches the very first call.
        // The count is at least 1 here, which is why a stopAt of 0 never matches.
        return stage == listener.stopStage && listener.CallsOf(stage) == listener.stopAt;
    }
    size_t CallsOf(lumivert_stage stage) const {
        size_t calls = 0;
        for (lumivert_stage s : stages) calls += s == stage;
        return calls;
    }
};

// Read, effect 6, render and write folder/out.bmp: the first error met, or success.
lumivert_error RunTo(const ScratchFolder& folder, int32_t workSize, Listener& listener) {
    lumivert_context* context = nullptr;
    if (lumivert_error error = lumivert_create(workSize, &context)) return error;
    // The listener is handed over by address, so it has to outlive the calls on this context.
    lumivert_set_progress(context, &Listener::Called, &listener);
    const Rows rows = SpotPicture(64, 48, LUMIVERT_BGR);
    lumivert_values values;
    lumivert_default_values(&values);
    // Each later step runs only while error is still clear. The first failure therefore reaches
    // the end unchanged, and the context is destroyed on both outcomes.
    lumivert_error error = lumivert_read_memory(context, rows.bytes.data(), 64, 48, rows.stride, LUMIVERT_BGR);
    if (!error) error = lumivert_apply_effect(context, 6, LUMIVERT_FORWARD, nullptr);
    if (!error) error = lumivert_render(context, &values);
    if (!error)
        error = lumivert_write_file(context, folder.Path("out.bmp").c_str(), nullptr, 0, LUMIVERT_SAVE_TRIMMED,
                                    nullptr);
    // A cancelled read or effect leaves no picture to go on with.
    if (error == LUMIVERT_ERROR_CANCELLED && listener.stopStage <= LUMIVERT_STAGE_EFFECT &&
        lumivert_work_size(context) != 0)
        error = LUMIVERT_ERROR_INTERNAL;
    lumivert_destroy(context);
    return error;
}

TEST(LumivertApiCancelTest, TheCallbackHearsEachStageInTurn) {
    const ScratchFolder folder;
    Listener listener;
    ASSERT_EQ(RunTo(folder, 0, listener), LUMIVERT_OK);
    // Repeated calls of one stage collapse into one entry. A stage that came back after another
    // had begun would add a further entry and fail the comparison.
    std::vector<lumivert_stage> distinct;
    for (lumivert_stage stage : listener.stages)
        if (distinct.empty() || distinct.back() != stage) distinct.push_back(stage);
    EXPECT_EQ(distinct, (std::vector<lumivert_stage>{LUMIVERT_STAGE_READ, LUMIVERT_STAGE_EFFECT,
                                                     LUMIVERT_STAGE_RENDER, LUMIVERT_STAGE_WRITE}));
    // The exact list also shows that a finished run leaves no other file beside its output.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"out.bmp"});
}

// The first run never stops and only counts the calls of each stage. Each of those calls is then
// stopped in a run of its own, which relies on equal runs making equal numbers of calls.
TEST(LumivertApiCancelTest, EveryCallOfTheCallbackCanStopTheRunWhichWritesNothing) {
    Listener all;
    {
        const ScratchFolder folder;
        ASSERT_EQ(RunTo(folder, 0, all), LUMIVERT_OK);
    }
    for (lumivert_stage stage : {LUMIVERT_STAGE_READ, LUMIVERT_STAGE_EFFECT, LUMIVERT_STAGE_RENDER,
                                 LUMIVERT_STAGE_WRITE})
        for (size_t stopAt = 1; stopAt <= all.CallsOf(stage); ++stopAt) {
            // A new folder for each run keeps the check for an empty one free of files from
            // earlier runs.
            const ScratchFolder folder;
            Listener listener{stage, stopAt, {}};
            EXPECT_EQ(RunTo(folder, 0, listener), LUMIVERT_ERROR_CANCELLED) << stage << " " << stopAt;
            EXPECT_EQ(listener.stages.back(), stage) << "asked again after it stopped the run";
            EXPECT_TRUE(folder.Names().empty()) << stage << " " << stopAt;
        }
}

TEST(LumivertApiCancelTest, AnEffectAt8192StopsAfterTheTransformUnderWay) {
    // The call itself, then the forward transform: the rest of the effect never runs.
    const ScratchFolder folder;
    Listener listener{LUMIVERT_STAGE_EFFECT, 2, {}};
    EXPECT_EQ(RunTo(folder, 8192, listener), LUMIVERT_ERROR_CANCELLED);
    // A count of exactly 2 shows that the effect stage did not call back again after the stop.
    EXPECT_EQ(listener.CallsOf(LUMIVERT_STAGE_EFFECT), 2u);
    EXPECT_TRUE(folder.Names().empty());
}

} // namespace
