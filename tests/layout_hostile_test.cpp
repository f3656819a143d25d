// Layout fields from a damaged settings file: run under UndefinedBehaviorSanitizer (the
// sanitize preset), any overflow stops the test.
#include <climits>
#include <cstring>

#include "window/layout.h"
#include "window/window_settings.h"
#include "support/test_support.h"

namespace {

// Order matters here: EveryFieldAtOnce gives neighbouring entries opposite extremes. A layout
// field missing from this list never receives a hostile value in either test.
int32_t Settings::* const layoutFields[] = {
    &Settings::panelWidth,        &Settings::toolbarHeight,  &Settings::bigButtonWidth,
    &Settings::sliderTopMargin,   &Settings::applyButtonHeight, &Settings::valueBoxHeight,
    &Settings::presetMarginY,     &Settings::presetMarginX,  &Settings::presetRowHeight,
    &Settings::effectListHeight,
};

// 400000000 times 7 is 2800000000, past INT_MAX at 2147483647; 1 << 30 doubled is 2^31, one past
// it; and INT_MIN cannot be negated in an int.
const int32_t hostileValues[] = {INT_MIN, -1, 0, INT_MAX, 400000000, -400000000, 1 << 30, INT_MIN + 1};

struct ClientSize {
    int width, height;
};
const ClientSize clientSizes[] = {{800, 600}, {0, 0}};

// Compares with both bounds, which are themselves allowed, instead of taking an absolute value:
// that would overflow for INT_MIN.
bool InRange(int v) { return v >= -layoutCoordinateLimit && v <= layoutCoordinateLimit; }

// Every coordinate of the layout and of the big buttons, in range.
void ExpectInRange(const Settings& s, const ClientSize& client) {
    const MainWindowLayout layout = ComputeMainWindowLayout(client.width, client.height, 20, 16, 16, s);
    static_assert(sizeof layout % sizeof(int) == 0, "the layout holds only ints");
    // Viewing the layout as a flat run of ints checks a coordinate added later without a change
    // here. The index in a failure counts ints from the start of the struct.
    int values[sizeof layout / sizeof(int)];
    std::memcpy(values, &layout, sizeof layout);
    for (size_t i = 0; i < std::size(values); ++i)
        if (!InRange(values[i])) ADD_FAILURE() << "int " << i << " of the layout is " << values[i];
    for (int slot = 0; slot < 7; ++slot) {
        const LayoutRect r = BigButtonRect(slot, s);
        for (int v : {r.x, r.y, r.width, r.height})
            if (!InRange(v)) ADD_FAILURE() << "big button " << slot << " has " << v;
    }
}

class HostileLayoutTest : public EngineTest {};

TEST_F(HostileLayoutTest, EachFieldAloneAtEveryHostileValue) {
    for (const ClientSize& client : clientSizes)
        for (int32_t Settings::* field : layoutFields)
            for (int32_t value : hostileValues) {
                // A fresh copy for each value, so only one field is hostile at a time and a
                // failure points to it.
                Settings s = settings;
                s.*field = value;
                // A member pointer has no name to print, so the byte offset identifies the field.
                SCOPED_TRACE(testing::Message() << "field at offset " << (char*)&(s.*field) - (char*)&s
                                                << " = " << value << ", client " << client.width);
                ExpectInRange(s, client);
            }
}

TEST_F(HostileLayoutTest, EveryFieldAtOnce) {
    for (const ClientSize& client : clientSizes)
        for (int32_t value : hostileValues) {
            Settings s = settings;
            for (int32_t Settings::* field : layoutFields) s.*field = value;
            SCOPED_TRACE(testing::Message() << "all = " << value << ", client " << client.width);
            ExpectInRange(s, client);
        }
    // Opposite extremes side by side make the largest differences.
    Settings s = settings;
    // Even entries get INT_MAX and odd ones INT_MIN, so panelWidth is huge while toolbarHeight is
    // hugely negative. The second pass swaps the signs; it overwrites every listed field, so s can
    // be reused.
    for (size_t i = 0; i < std::size(layoutFields); ++i) s.*layoutFields[i] = i % 2 ? INT_MIN : INT_MAX;
    ExpectInRange(s, clientSizes[0]);
    for (size_t i = 0; i < std::size(layoutFields); ++i) s.*layoutFields[i] = i % 2 ? INT_MAX : INT_MIN;
    ExpectInRange(s, clientSizes[0]);
}

// A large panel far past the window still gives the exact values a normal computation would.
TEST_F(HostileLayoutTest, LargeValuesBelowTheLimitAreExact) {
    settings.panelWidth = 100000000;
    const MainWindowLayout l = ComputeMainWindowLayout(800, 600, 20, 16, 16, settings);
    // The expected width is -99999216: a negative size is kept as computed, not raised to zero.
    EXPECT_EQ(l.viewArea.width, 800 - 100000000 - 16);
    EXPECT_EQ(l.panelColumns[5], 100000000);
    EXPECT_EQ(l.presetColumns[7], 100000000 - 3);
}

} // namespace
