#pragma once
// Shared fixtures: the window's records and a recording user interface of its own for every
// test, and small BMP files written to a scratch folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/progress_reporter.h"
#include "support/recording_ui.h"
#include "window/window_state.h"

// Fresh window records (the settings at their defaults) on a recording user interface, and a
// scratch folder of the test's own.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string ScratchPath(const std::string& name) const;
    // Readable form of the recorded events ("wait", "progress TEXT", "beep", ...), for
    // comparing whole sequences.
    std::vector<std::string> EventLog() const;
    // Every buffer given back and each field of the workspace at its start value.
    void ResetWorkspace();
    // The recorded events forgotten and the replies at their defaults; onEvent stays.
    void ResetUi();
    std::filesystem::path scratch;
    RecordingUi ui;
    WindowState state{ui};
    Workspace& workspace = state.workspace;
    Settings& settings = state.settings;
};

std::vector<uint8_t> ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes);

// A BMP file with the 14 + 40 byte headers; pixels are the raw row bytes that follow the
// colour table. Fields are taken as given, so a test can make any malformed file.
struct BmpFields {
    int32_t width = 1;
    int32_t height = 1;
    uint16_t bitCount = 24;
    uint32_t compression = 0;
    uint32_t infoSize = 40;
    int32_t clrUsed = 0;
    int32_t xPelsPerMeter = 0;
    int32_t yPelsPerMeter = 0;
    uint32_t offBits = 0; // 0: directly after the colour table
    std::vector<uint8_t> palette; // raw RGBQUAD bytes
    std::vector<uint8_t> pixels;  // raw row bytes, padding included
};
std::vector<uint8_t> MakeBmp(const BmpFields& bmp);

// A 24-bit BMP of w x h whose pixel (x, y) (y from the bottom) is colour(x, y) = {b, g, r}.
struct Bgr {
    uint8_t b, g, r;
    friend bool operator==(const Bgr&, const Bgr&) = default;
};
void PrintTo(const Bgr& colour, std::ostream* out);
std::vector<uint8_t> Make24BitBmp(int w, int h, Bgr (*colour)(int x, int y));

// The log of one long step: wait cursor, its progress text, arrow cursor and "完了".
std::vector<std::string> AnnouncedStepLog(const std::string& progress);

// A reporter that keeps the failures of the engine's steps.
struct FailureRecorder : ProgressReporter {
    std::vector<Result> failures;
    void Failure(const Result& result) override { failures.push_back(result); }
    // The error boxes' texts, the path in place where the text names one.
    std::vector<std::string> ErrorTexts() const;
};

// A reporter of the engine's steps, logged as EventLog logs the window's.
struct RecordingReporter : ProgressReporter {
    std::vector<std::string> log;
    void WaitCursor() override { log.push_back("wait"); }
    void Progress(const ProgressAnnouncement& step) override;
    void ArrowCursor() override { log.push_back("arrow"); }
    void Status(ProgressText text) override { log.push_back(std::string("status ") + ProgressTextOf(text)); }
};
