/*
 * Checks that KeyButtonPalette recolours exact pure blue, and nothing else, within the first 16
 * entries of a table with four bytes per entry. One call works on a table holding matches, near
 * misses and a match just past the end.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "window/controls/button_palette.h"

namespace {

TEST(ButtonPalette, OnlyPureBlueWithZeroReservedTakesTheFaceColour) {
    std::array<uint8_t, 4 * 17> table{};
    const std::array<uint8_t, 4> blue{255, 0, 0, 0}, red{0, 0, 255, 0}, blueReserved{255, 0, 0, 1},
        nearBlue{255, 1, 0, 0};
    auto put = [&](size_t entry, const std::array<uint8_t, 4>& quad) {
        for (size_t i = 0; i < 4; ++i) table[4 * entry + i] = quad[i];
    };
    put(0, blue);
    put(3, red);
    put(7, blueReserved);
    put(9, nearBlue);
    put(15, blue);
    put(16, blue); // beyond the 16 entries examined

    KeyButtonPalette(table.data(), 0x00C0D0E0); // red E0, green D0, blue C0
    auto at = [&](size_t entry) {
        return std::array<uint8_t, 4>{table[4 * entry], table[4 * entry + 1], table[4 * entry + 2],
                                      table[4 * entry + 3]};
    };
    // The table stores blue first, while the colour argument has red in its lowest byte, so the
    // bytes appear reversed.
    const std::array<uint8_t, 4> face{0xC0, 0xD0, 0xE0, 0};
    EXPECT_EQ(at(0), face);
    EXPECT_EQ(at(15), face);
    EXPECT_EQ(at(3), red);
    EXPECT_EQ(at(7), blueReserved);
    EXPECT_EQ(at(9), nearBlue);
    EXPECT_EQ(at(16), blue);
    EXPECT_EQ(at(1), (std::array<uint8_t, 4>{0, 0, 0, 0}));
}

} // namespace
