/*
 * Supplies what the tests share: a scratch folder per test, window records on a recording
 * interface, BMP files built byte by byte, and readable logs. SetUp and TearDown frame each test
 * and own the folder that ScratchPath points into. EventLog, RecordingReporter and
 * AnnouncedStepLog write the same words for the same steps, so their lists can be compared
 * directly; a change of wording in one has to be made in the others.
 */
#include "support/test_support.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "core/result_messages.h"
#include "engine/progress_format.h"

void EngineTest::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // One folder per process, so test runs of several builds at once keep apart; one level
    // below it, so it can go when the test ends (parametrised names hold slashes).
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    std::replace(name.begin(), name.end(), '/', '_');
    scratch = std::filesystem::temp_directory_path() / ("lumivert-tests-" + std::to_string(getpid())) / name;
    // A process id can come round again, so leftovers of an earlier run are cleared before the
    // folder is made.
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch);
}

void EngineTest::TearDown() {
    std::filesystem::remove_all(scratch);
    std::error_code ignored;
    // Removing a folder that still has entries fails, and that error is ignored.
    std::filesystem::remove(scratch.parent_path(), ignored); // once empty
}

void EngineTest::ResetWorkspace() {
    // Released by hand before the assignment below overwrites the pointer.
    ReleaseBuffer(workspace.view.viewPixels);
    workspace = Workspace{};
}

void EngineTest::ResetUi() {
    // Moved aside first, because assigning a new RecordingUi would clear the callback along with
    // the events and replies.
    auto onEvent = std::move(ui.onEvent);
    ui = RecordingUi{};
    ui.onEvent = std::move(onEvent);
}

std::string EngineTest::ScratchPath(const std::string& name) const {
    return (scratch / name).string();
}

void PrintTo(const Bgr& colour, std::ostream* out) {
    *out << "{b " << int(colour.b) << ", g " << int(colour.g) << ", r " << int(colour.r) << "}";
}

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
    // A file that cannot be opened reads as an empty vector, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    // An existing file is cut to nothing first, so no old bytes remain behind shorter contents.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

namespace {
// Little-endian, as BMP fields are: 0x1234 goes out as 34 12. Bits above the low 16 are dropped.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
} // namespace

std::vector<uint8_t> MakeBmp(const BmpFields& bmp) {
    // 54 is the 14-byte file header plus the 40-byte info header, which are written at that size
    // even when infoSize says otherwise.
    const uint32_t natural = 54 + uint32_t(bmp.palette.size());
    const uint32_t offBits = bmp.offBits ? bmp.offBits : natural;
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    // The file size field follows from the offset: a 2 x 1 picture of 24 bits has 8 row bytes and
    // gives 54 + 8 = 62.
    Put32(out, offBits + uint32_t(bmp.pixels.size()));
    Put32(out, 0);
    Put32(out, offBits);
    Put32(out, bmp.infoSize);
    Put32(out, uint32_t(bmp.width));
    // The cast keeps the bits of a negative height, which in a BMP means rows from the top down.
    Put32(out, uint32_t(bmp.height));
    Put16(out, 1);
    Put16(out, bmp.bitCount);
    Put32(out, bmp.compression);
    Put32(out, uint32_t(bmp.pixels.size()));
    Put32(out, uint32_t(bmp.xPelsPerMeter));
    Put32(out, uint32_t(bmp.yPelsPerMeter));
    Put32(out, uint32_t(bmp.clrUsed));
    Put32(out, 0);
    out.insert(out.end(), bmp.palette.begin(), bmp.palette.end());
    // An offset past the colour table is filled up with zeros. One that is too small cuts nothing:
    // the pixels still follow the table, and just the field holds the small value.
    out.resize(std::max<size_t>(out.size(), offBits), 0);
    out.insert(out.end(), bmp.pixels.begin(), bmp.pixels.end());
    return out;
}

std::vector<uint8_t> Make24BitBmp(int w, int h, Bgr (*colour)(int x, int y)) {
    BmpFields bmp;
    bmp.width = w;
    bmp.height = h;
    // BMP rows end on a multiple of 4 bytes, and w % 4 is exactly the padding: w = 5 gives 15 + 1
    // = 16, w = 2 gives 6 + 2 = 8.
    const int rowBytes = 3 * w + w % 4;
    bmp.pixels.assign(size_t(rowBytes) * size_t(h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Bgr c = colour(x, y);
            uint8_t* p = &bmp.pixels[size_t(y) * rowBytes + 3 * x];
            p[0] = c.b;
            p[1] = c.g;
            p[2] = c.r;
        }
    return MakeBmp(bmp);
}

std::vector<std::string> EngineTest::EventLog() const {
    std::vector<std::string> log;
    for (const UiEvent& event : ui.events) {
        switch (event.kind) {
        case UiEventKind::waitCursor: log.push_back("wait"); break;
        case UiEventKind::arrowCursor: log.push_back("arrow"); break;
        case UiEventKind::progress: log.push_back("progress " + event.text); break;
        case UiEventKind::statusText: log.push_back("status " + event.text); break;
        case UiEventKind::beep: log.push_back("beep"); break;
        case UiEventKind::errorMessage: log.push_back("message " + event.text); break;
        case UiEventKind::resizeDialog: log.push_back("resize dialog"); break;
        case UiEventKind::invalidateView: log.push_back("invalidate"); break;
        // Settings file errors, overwrite questions and the zoom dialog end up here; the dialog
        // has no text of its own to tell it by.
        default: log.push_back("other " + event.text); break;
        }
    }
    return log;
}

std::vector<std::string> FailureRecorder::ErrorTexts() const {
    std::vector<std::string> texts;
    for (const Result& failure : failures) {
        const ResultMessage message = MessageOf(failure);
        // Failures whose message is not an error box are left out, so this list can be shorter
        // than failures.
        if (message.kind != ResultMessage::Kind::errorBox) continue;
        texts.push_back(TextWithPath(message.text.c_str(), message.namesPath ? failure.path.c_str() : ""));
    }
    return texts;
}

void RecordingReporter::Progress(const ProgressAnnouncement& step) {
    // The language is fixed to Japanese, so the log does not depend on any setting.
    log.push_back("progress " + TextWithPath(ProgressFormat(step, Language::japanese).c_str(), step.path));
}

std::vector<std::string> AnnouncedStepLog(const std::string& progress) {
    // Compared as a whole list, this also proves that nothing else was logged between the two
    // cursor changes.
    return {"wait", "progress " + progress, "arrow", "status 完了"};
}
