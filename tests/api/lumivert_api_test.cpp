// The C API's calls: pictures in and out of memory and files, effects, errors, threads.
#include <lumivert.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "api_pictures.h"

namespace {

// Lets a context be destroyed at the end of its scope, also when a failed ASSERT leaves the test
// early.
struct ContextDeleter {
    void operator()(lumivert_context* context) const { lumivert_destroy(context); }
};
using Context = std::unique_ptr<lumivert_context, ContextDeleter>;

// A workSize of 0 leaves the choice to the library. The check is an EXPECT because an ASSERT
// returns without a value and would not compile in a function that returns one.
Context Create(int32_t workSize = 0) {
    lumivert_context* context = nullptr;
    EXPECT_EQ(lumivert_create(workSize, &context), LUMIVERT_OK);
    return Context(context);
}

// The defaults go in first, since filling them later would overwrite the two levels set here.
lumivert_values Glowing() {
    lumivert_values values;
    lumivert_default_values(&values);
    values.lightness = 520;
    values.original_level = 255;
    return values;
}

// The composite of a run in memory, rows top first in layout.
std::vector<uint8_t> Composite(lumivert_context* context, lumivert_save_mode mode, lumivert_layout layout,
                               size_t padding = 0) {
    // The size depends on the mode, so it is asked for before the buffer is made. The null view
    // fits the trimmed and internal modes only; the visible mode needs a view.
    int32_t width = 0, height = 0;
    EXPECT_EQ(lumivert_output_size(context, mode, nullptr, &width, &height), LUMIVERT_OK);
    const size_t stride = size_t(width) * (layout == LUMIVERT_RGBA ? 4 : 3) + padding;
    std::vector<uint8_t> rows(stride * size_t(height));
    EXPECT_EQ(lumivert_write_memory(context, mode, nullptr, rows.data(), stride, layout), LUMIVERT_OK);
    return rows;
}

// Effects applied in order to rows, rendered with Glowing, as trimmed BGR rows.
std::vector<uint8_t> Glow(const Rows& rows, const std::vector<int>& effects, int32_t workSize = 0) {
    // Each call uses a fresh context, so nothing carries over between two results being compared.
    Context context = Create(workSize);
    EXPECT_EQ(lumivert_read_memory(context.get(), rows.bytes.data(), rows.width, rows.height, rows.stride,
                                   rows.layout),
              LUMIVERT_OK);
    // The state starts at 1 and passes from effect to effect, so equal arguments draw equal
    // numbers and give equal bytes.
    uint32_t random = 1;
    for (int effect : effects)
        EXPECT_EQ(lumivert_apply_effect(context.get(), effect, LUMIVERT_FORWARD, &random), LUMIVERT_OK);
    const lumivert_values values = Glowing();
    EXPECT_EQ(lumivert_render(context.get(), &values), LUMIVERT_OK);
    return Composite(context.get(), LUMIVERT_SAVE_TRIMMED, LUMIVERT_BGR);
}

TEST(LumivertApiTest, EveryLayoutOfTheRowsReadsAndWritesTheSamePicture) {
    // This result is the reference for the other layouts. Its size check comes first because the
    // loop at the end indexes into it.
    const std::vector<uint8_t> bgr = Glow(SpotPicture(90, 50, LUMIVERT_BGR), {3});
    ASSERT_EQ(bgr.size(), size_t(90) * 50 * 3);
    // A stride of 277 against 270 bytes of pixels puts 7 junk bytes after each row; reading them
    // as pixels would change the result.
    EXPECT_EQ(Glow(SpotPicture(90, 50, LUMIVERT_RGB, 90 * 3 + 7), {3}), bgr);
    EXPECT_EQ(Glow(SpotPicture(90, 50, LUMIVERT_RGBA), {3}), bgr);

    // Glow returns BGR only, so checking RGBA output takes a run spelled out here with the same
    // effect and values.
    Context context = Create();
    const Rows rows = SpotPicture(90, 50, LUMIVERT_BGR);
    ASSERT_EQ(lumivert_read_memory(context.get(), rows.bytes.data(), 90, 50, rows.stride, LUMIVERT_BGR), LUMIVERT_OK);
    uint32_t random = 1;
    ASSERT_EQ(lumivert_apply_effect(context.get(), 3, LUMIVERT_FORWARD, &random), LUMIVERT_OK);
    const lumivert_values values = Glowing();
    ASSERT_EQ(lumivert_render(context.get(), &values), LUMIVERT_OK);
    const std::vector<uint8_t> rgba = Composite(context.get(), LUMIVERT_SAVE_TRIMMED, LUMIVERT_RGBA, 5);
    for (size_t p = 0; p < size_t(90) * 50; ++p) {
        // Each output row takes 365 bytes, 360 of pixels and 5 of padding. Pixel 91 is thus column
        // 1 of row 1, at byte 365 + 4 = 369.
        const size_t row = p / 90, at = row * (90 * 4 + 5) + p % 90 * 4;
        ASSERT_EQ(rgba[at], bgr[3 * p + 2]) << p;
        ASSERT_EQ(rgba[at + 2], bgr[3 * p]) << p;
        ASSERT_EQ(rgba[at + 3], 255) << p;
    }
}

TEST(LumivertApiTest, RowsInMemoryAndTheSamePictureInAFileGiveOneResult) {
    const ScratchFolder folder;
    WriteSpotBmp(folder.Path("spots.bmp"), 90, 50);
    Context context = Create();
    ASSERT_EQ(lumivert_read_file(context.get(), folder.Path("spots.bmp").c_str()), LUMIVERT_OK);
    // Create was given 0, and the library settled on 128 for a picture of 90 x 50.
    EXPECT_EQ(lumivert_work_size(context.get()), 128);
    uint32_t random = 1;
    ASSERT_EQ(lumivert_apply_effect(context.get(), 3, LUMIVERT_FORWARD, &random), LUMIVERT_OK);
    const lumivert_values values = Glowing();
    ASSERT_EQ(lumivert_render(context.get(), &values), LUMIVERT_OK);
    // The left side came through the file reader and the right through memory, with the same
    // effect, starting state and values.
    EXPECT_EQ(Composite(context.get(), LUMIVERT_SAVE_TRIMMED, LUMIVERT_BGR), Glow(SpotPicture(90, 50, LUMIVERT_BGR), {3}));

    // The file the trimmed mode writes holds those rows, bottom first and padded.
    ASSERT_EQ(lumivert_write_file(context.get(), folder.Path("out.bmp").c_str(), nullptr, 0, LUMIVERT_SAVE_TRIMMED,
                                  nullptr),
              LUMIVERT_OK);
    const std::vector<uint8_t> file = FileBytes(folder.Path("out.bmp"));
    const std::vector<uint8_t> rows = Composite(context.get(), LUMIVERT_SAVE_TRIMMED, LUMIVERT_BGR);
    // 54 bytes of headers, then 50 rows of 270 bytes padded to 272: 13654 in all.
    ASSERT_EQ(file.size(), 54u + 50 * 272);
    // Row y from the top is stored as row 49 - y, so the top row starts at 54 + 49 * 272 = 13382.
    // Only the 270 pixel bytes are compared, as the rows in memory have no padding.
    for (int y = 0; y < 50; ++y)
        ASSERT_EQ(std::memcmp(&file[54 + size_t(49 - y) * 272], &rows[size_t(y) * 270], 270), 0) << y;
}

// Spots as the target with the background read by addBackground, effect 3, the background shown.
std::vector<uint8_t> OverBackground(const std::function<lumivert_error(lumivert_context*)>& addBackground) {
    const Rows rows = SpotPicture(90, 50, LUMIVERT_BGR);
    Context context = Create();
    EXPECT_EQ(lumivert_read_memory(context.get(), rows.bytes.data(), 90, 50, rows.stride, LUMIVERT_BGR), LUMIVERT_OK);
    // The background has to come after the picture: a context without one refuses it with
    // LUMIVERT_ERROR_NO_PICTURE.
    EXPECT_EQ(addBackground(context.get()), LUMIVERT_OK);
    EXPECT_EQ(lumivert_apply_effect(context.get(), 3, LUMIVERT_FORWARD, nullptr), LUMIVERT_OK);
    lumivert_values values = Glowing();
    values.background_level = 255;
    EXPECT_EQ(lumivert_render(context.get(), &values), LUMIVERT_OK);
    return Composite(context.get(), LUMIVERT_SAVE_INTERNAL, LUMIVERT_BGR);
}

TEST(LumivertApiTest, ABackgroundFromAFileOrFromRowsShowsTheSame) {
    const ScratchFolder folder;
    WriteSpotBmp(folder.Path("spots.bmp"), 90, 50);
    const std::string path = folder.Path("spots.bmp");
    // The file stores B, G, R while these rows are R, G, B, so equal results also show that the
    // background's layout is honoured.
    const Rows rgb = SpotPicture(90, 50, LUMIVERT_RGB);
    const std::vector<uint8_t> fromFile =
        OverBackground([&](lumivert_context* context) { return lumivert_read_background_file(context, path.c_str()); });
    EXPECT_EQ(OverBackground([&](lumivert_context* context) {
                  return lumivert_read_background_memory(context, rgb.bytes.data(), 90, 50, rgb.stride, LUMIVERT_RGB);
              }),
              fromFile);
    // Leaving the background out has to change the result, or the equality above would hold even
    // if backgrounds were ignored.
    EXPECT_NE(OverBackground([](lumivert_context*) { return LUMIVERT_OK; }), fromFile);

    Context empty = Create();
    EXPECT_EQ(lumivert_read_background_file(empty.get(), path.c_str()), LUMIVERT_ERROR_NO_PICTURE);
}

TEST(LumivertApiTest, RandomEffectsDrawFromTheStateGivenAndLeaveItWhereTheyStopped) {
    const Rows rows = SpotPicture(60, 40, LUMIVERT_BGR);
    Context context = Create();
    ASSERT_EQ(lumivert_read_memory(context.get(), rows.bytes.data(), 60, 40, rows.stride, LUMIVERT_BGR), LUMIVERT_OK);
    uint32_t random = 1;
    ASSERT_EQ(lumivert_apply_effect(context.get(), 3, LUMIVERT_FORWARD, &random), LUMIVERT_OK);
    // Effect 3 draws no random numbers and leaves the state alone, while effect 13 below moves it
    // on.
    EXPECT_EQ(random, 1u);
    ASSERT_EQ(lumivert_apply_effect(context.get(), 13, LUMIVERT_INVERSE, &random), LUMIVERT_OK);
    EXPECT_NE(random, 1u);
    // Null draws from the programs' start, as a state of 1 does.
    EXPECT_EQ(Glow(rows, {13}), Glow(rows, {13}));
    Context fromNull = Create();
    ASSERT_EQ(lumivert_read_memory(fromNull.get(), rows.bytes.data(), 60, 40, rows.stride, LUMIVERT_BGR), LUMIVERT_OK);
    ASSERT_EQ(lumivert_apply_effect(fromNull.get(), 13, LUMIVERT_FORWARD, nullptr), LUMIVERT_OK);
    const lumivert_values values = Glowing();
    ASSERT_EQ(lumivert_render(fromNull.get(), &values), LUMIVERT_OK);
    EXPECT_EQ(Composite(fromNull.get(), LUMIVERT_SAVE_TRIMMED, LUMIVERT_BGR), Glow(rows, {13}));
}

TEST(LumivertApiTest, TwoThreadsWithAContextEachGetTheirSequentialResults) {
    const Rows first = SpotPicture(200, 120, LUMIVERT_BGR);
    const Rows second = SpotPicture(150, 256, LUMIVERT_RGB);
    const std::vector<int> firstEffects{13, 3}, secondEffects{14, 6, 27};
    // The expected results are made one after the other before any thread starts. The two jobs
    // differ in size, layout and effects, so state leaking between contexts would be likely to
    // show.
    const std::vector<uint8_t> firstAlone = Glow(first, firstEffects);
    const std::vector<uint8_t> secondAlone = Glow(second, secondEffects);
    std::vector<uint8_t> firstTogether, secondTogether;
    // Each thread writes its own vector and only reads the shared inputs. Both are joined before
    // the results are compared.
    std::thread a([&] { firstTogether = Glow(first, firstEffects); });
    std::thread b([&] { secondTogether = Glow(second, secondEffects); });
    a.join();
    b.join();
    EXPECT_EQ(firstTogether, firstAlone);
    EXPECT_EQ(secondTogether, secondAlone);
}

TEST(LumivertApiTest, TheEffectListIsNumberedAsShownWithUtf8Names) {
    // Numbers run from 1 to 40, so 0 and 41 are the nearest ones outside and have no name.
    ASSERT_EQ(lumivert_effect_count(), 40);
    // Since C++20 a u8 literal is made of char8_t, which EXPECT_STREQ does not take, hence the
    // cast.
    EXPECT_STREQ(lumivert_effect_name(3), reinterpret_cast<const char*>(u8"No'3 星"));
    EXPECT_STREQ(lumivert_effect_name(40), reinterpret_cast<const char*>(u8"No'40 めらめら"));
    EXPECT_EQ(lumivert_effect_name(0), nullptr);
    EXPECT_EQ(lumivert_effect_name(41), nullptr);
}

TEST(LumivertApiTest, StepsOutOfOrderOrWithBadArgumentsSayWhy) {
    lumivert_context* none = nullptr;
    // Work sizes double from 64 to 8192, so 100 falls between two of them and 16384 lies above the
    // last. The pointer must still be null after both refusals.
    EXPECT_EQ(lumivert_create(100, &none), LUMIVERT_ERROR_ARGUMENT);
    EXPECT_EQ(lumivert_create(16384, &none), LUMIVERT_ERROR_ARGUMENT);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(lumivert_create(64, nullptr), LUMIVERT_ERROR_ARGUMENT);

    const ScratchFolder folder;
    Context context = Create(64);
    const lumivert_values values = Glowing();
    // Nothing has been read into this context yet, so neither step has a picture to work on.
    EXPECT_EQ(lumivert_apply_effect(context.get(), 3, LUMIVERT_FORWARD, nullptr), LUMIVERT_ERROR_NO_PICTURE);
    EXPECT_EQ(lumivert_render(context.get(), &values), LUMIVERT_ERROR_NO_PICTURE);
    EXPECT_EQ(lumivert_read_file(context.get(), folder.Path("missing.bmp").c_str()), LUMIVERT_ERROR_CANNOT_OPEN);
    // Streaming the literal stops at its zero byte, so the file holds 3 bytes: the BMP signature
    // and one byte of the size. The temporary stream closes at the end of the statement, before
    // the file is read.
    std::ofstream(folder.Path("cut.bmp")) << "BM\x36\x00";
    EXPECT_EQ(lumivert_read_file(context.get(), folder.Path("cut.bmp").c_str()), LUMIVERT_ERROR_DAMAGED);
    // With no known signature at its start, the file counts as an unknown format and not as a
    // damaged picture.
    std::ofstream(folder.Path("text.bmp")) << "not a picture at all, only words";
    EXPECT_EQ(lumivert_read_file(context.get(), folder.Path("text.bmp").c_str()), LUMIVERT_ERROR_UNKNOWN_FORMAT);
    const Rows rows = SpotPicture(100, 30, LUMIVERT_BGR);
    // 100 pixels of 3 bytes need a stride of at least 300, so 299 is short by one.
    EXPECT_EQ(lumivert_read_memory(context.get(), rows.bytes.data(), 100, 30, 299, LUMIVERT_BGR),
              LUMIVERT_ERROR_ARGUMENT);
    ASSERT_EQ(lumivert_read_memory(context.get(), rows.bytes.data(), 100, 30, rows.stride, LUMIVERT_BGR), LUMIVERT_OK);
    EXPECT_EQ(lumivert_work_size(context.get()), 64); // cropped into the work size asked for
    EXPECT_EQ(lumivert_apply_effect(context.get(), 41, LUMIVERT_FORWARD, nullptr), LUMIVERT_ERROR_ARGUMENT);
    const std::string out = folder.Path("out.png");
    // A picture has been read but not rendered, and writing needs the rendered one. The same
    // context can write once the render below succeeds.
    EXPECT_EQ(lumivert_write_file(context.get(), out.c_str(), nullptr, 0, LUMIVERT_SAVE_INTERNAL, nullptr),
              LUMIVERT_ERROR_NO_PICTURE);
    ASSERT_EQ(lumivert_render(context.get(), &values), LUMIVERT_OK);
    EXPECT_EQ(lumivert_write_file(context.get(), out.c_str(), "gif", 0, LUMIVERT_SAVE_INTERNAL, nullptr),
              LUMIVERT_ERROR_ARGUMENT);
    // The visible mode is refused because the last argument, the view, is null.
    EXPECT_EQ(lumivert_write_file(context.get(), out.c_str(), nullptr, 0, LUMIVERT_SAVE_VISIBLE, nullptr),
              LUMIVERT_ERROR_ARGUMENT);
    EXPECT_EQ(lumivert_write_file(context.get(), folder.Path("no/such/folder.bmp").c_str(), nullptr, 0,
                                  LUMIVERT_SAVE_INTERNAL, nullptr),
              LUMIVERT_ERROR_CANNOT_WRITE);
    uint8_t small[64 * 3];
    // A row of 64 pixels takes 192 bytes and the stride offers 189. The buffer holds a single row,
    // so the refusal has to come before any rows are written.
    EXPECT_EQ(lumivert_write_memory(context.get(), LUMIVERT_SAVE_INTERNAL, nullptr, small, 63 * 3, LUMIVERT_BGR),
              LUMIVERT_ERROR_BUFFER_TOO_SMALL);
    // The visible mode writes a view of the size asked for.
    const lumivert_view view{40, 30, -1, 1};
    int32_t width = 0, height = 0;
    ASSERT_EQ(lumivert_output_size(context.get(), LUMIVERT_SAVE_VISIBLE, &view, &width, &height), LUMIVERT_OK);
    // Checks both sizes in one number: 40 * 100 + 30 is 4030, while swapped sides would give 3040.
    EXPECT_EQ(width * 100 + height, 4030);
    std::vector<uint8_t> shown(40 * 30 * 3);
    EXPECT_EQ(lumivert_write_memory(context.get(), LUMIVERT_SAVE_VISIBLE, &view, shown.data(), 120, LUMIVERT_RGB),
              LUMIVERT_OK);
}

TEST(LumivertApiTest, EveryErrorHasItsOwnText) {
    std::set<std::string> texts;
    // The set drops repeated texts, so its size matches only if all of them differ and the codes
    // start at 0. An error numbered after LUMIVERT_ERROR_INTERNAL would need this bound moved.
    for (int code = LUMIVERT_OK; code <= LUMIVERT_ERROR_INTERNAL; ++code)
        texts.insert(lumivert_strerror(lumivert_error(code)));
    EXPECT_EQ(texts.size(), size_t(LUMIVERT_ERROR_INTERNAL) + 1);
    int major = 0, minor = -1, patch = -1;
    EXPECT_STREQ(lumivert_version(&major, &minor, &patch), LUMIVERT_VERSION_TEXT);
    EXPECT_EQ(major, LUMIVERT_VERSION_MAJOR);
}

} // namespace
