/*
 * Exercises the three-step effect on a work plane: forward transform, multiplication by a kernel
 * value per frequency, inverse transform. Some tests go through the window's state and read its
 * event log, others pass their own picture, generator and reporter to the same steps. The fast
 * kernel stage and the combined effect are compared bit for bit with plainer routes to the same
 * result, which only works if both sides start from equal planes and equal generator states.
 * Worker count and transform path are settings shared between tests, so a test that changes them
 * has to put them back.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "window/window_settings.h"
#include "core/text_with_path.h"
#include "engine/progress_format.h"
#include "image/brightness.h"
#include "window/window_steps.h"
#include "support/reference_effect.h"
#include "support/test_support.h"
#include "engine/effect.h"
#include "transform/effect_kernels.h"
#include "transform/fft_paths.h"
#include "transform/kernel_visit.h"
#include "core/parallel.h"

namespace {

using EffectTest = EngineTest;

// Gives picture work size n and its plane, target and rendered buffers, all zeros.
void GiveBuffers(Picture& picture, int n) {
    // The pointers are overwritten without releasing what they held, so call this only on a
    // picture that has no buffers yet.
    picture.workSize = n;
    picture.workPlane = static_cast<float*>(AllocateZeroed(PlaneBytes(n)));
    picture.targetPixels = static_cast<uint8_t*>(AllocateZeroed(ColourBufferBytes(n)));
    picture.renderedPixels = static_cast<uint8_t*>(AllocateZeroed(RenderStride(n) * n));
}

// One kernel evaluation: the kind, the frequency pair and the last argument s, chosen so that the
// result falls in the class named by what, which also labels a failure.
struct InverseCase {
    const char* what;
    int32_t kind;
    int32_t a, b;
    double s;
};

TEST_F(EffectTest, InverseDirectionDividesAndReplacesZeroAndNotANumber) {
    const InverseCase cases[] = {
        {"zero", 11, 0, 0, 1.0 / 4096},
        {"negative zero", 12, 0, 0, -1.0},
        {"not a number", 0, 3, 4, NAN},
        {"negative", 17, 3, 4, 1.0 / 4096},
        {"positive", 0, 3, 4, 1.0 / 4096},
    };
    for (const InverseCase& c : cases) {
        SCOPED_TRACE(c.what);
        settings.selectedEffect = c.kind;
        // Direction 1 must hand back the kernel's value untouched; direction 0 below must hand
        // back its reciprocal. WindowKernel is called again after the switch so that it sees the
        // new direction.
        workspace.transformDirection = 1;
        const double v = DirectedKernel(WindowKernel(state), c.a, c.b, 0.5, c.s);
        const double kernel = EffectKernel(WindowKernel(state), c.a, c.b, 0.5, c.s);
        // Compared as bytes because == would reject two equal NaNs and would accept 0 for -0.
        EXPECT_EQ(std::memcmp(&v, &kernel, sizeof v), 0);
        workspace.transformDirection = 0;
        const double inverse = DirectedKernel(WindowKernel(state), c.a, c.b, 0.5, c.s);
        // The first test is true for -0 as well, so both zeros give 1e21 instead of an infinity of
        // either sign. NaN compares unequal to everything and needs its own check.
        if (v == 0.0 || std::isnan(v))
            EXPECT_EQ(inverse, 1e21);
        else
            EXPECT_EQ(inverse, 1.0 / v);
    }
    settings.selectedEffect = 12;
    EXPECT_TRUE(std::signbit(EffectKernel(WindowKernel(state), 0, 0, 0.0, -1.0))); // the case above really is -0
}

// Records each evaluation and answers with its number plus two, so every element of a
// plane of ones ends up naming the evaluation that multiplied it.
struct RecordingFactor {
    static constexpr bool readsTheta = true;
    struct Evaluation {
        int32_t a, b;
        double theta;
    };
    // A pointer, because the call operator is const and a copied functor must still write to the
    // caller's list.
    std::vector<Evaluation>* evaluations;
    double operator()(int32_t a, int32_t b, double theta) const {
        evaluations->push_back({a, b, theta});
        // The size is read after the push, so the first evaluation answers 2. An element left at 1
        // was therefore never multiplied, and one multiplied twice would show a product.
        return double(evaluations->size() + 1);
    }
};

// Frequencies run from 0 to 2 on each axis, which makes nine pairs. The tenth evaluation is the
// second visit to (1, 1), with the angle negated for the mirrored row.
TEST(VisitingOrder, TenEvaluationsOfFourByFourInOrder) {
    std::vector<RecordingFactor::Evaluation> evaluations;
    std::vector<float> plane(16, 1.0f);
    MultiplyInVisitingOrder(plane.data(), 4, RecordingFactor{&evaluations});

    // The angles come from atan2 itself because the comparison below is exact; a decimal constant
    // could differ in the last bit.
    const double quarter = std::atan2(1.0, 1.0);
    const double right = std::atan2(1.0, 0.0);
    const RecordingFactor::Evaluation expected[] = {
        {1, 0, 0.0},   {1, 1, quarter}, {1, 2, std::atan2(2.0, 1.0)}, {1, 1, -quarter},
        {0, 1, right}, {2, 1, std::atan2(1.0, 2.0)}, {0, 2, right},   {2, 2, quarter},
        {2, 0, 0.0},   {0, 0, 0.0},
    };
    // Must stop the test on a mismatch, since the loop indexes expected by the recorded count.
    ASSERT_EQ(evaluations.size(), std::size(expected));
    for (size_t i = 0; i < evaluations.size(); ++i) {
        SCOPED_TRACE("evaluation " + std::to_string(i));
        EXPECT_EQ(evaluations[i].a, expected[i].a);
        EXPECT_EQ(evaluations[i].b, expected[i].b);
        EXPECT_EQ(evaluations[i].theta, expected[i].theta);
    }
    // Rows from y = 0; each element holds the number of its evaluation plus two.
    const std::vector<float> factors = {11, 2, 10, 2, 6, 3, 7, 3, 8, 4, 9, 4, 6, 5, 7, 5};
    // For example, (0, 0) is evaluated last, at index 9, so element 0 holds 11. Columns 1 and 3
    // agree in each row because they hold the two parts of one frequency. Rows 1 and 3 differ
    // there, 3 against 5, because theta changes sign.
    EXPECT_EQ(plane, factors);
}

// The window's effect: three announced steps in order, all through the window's seam.
TEST_F(EffectTest, WholeEffectAnnouncesTransformKernelAndInverseInOrder) {
    GiveBuffers(workspace.picture, 64);
    // Kind 2 is announced as No'3, but kind 28 further down as No'13, so the announced number is
    // not simply the kind plus one.
    settings.selectedEffect = 2;
    ASSERT_EQ(ApplyEffect(state), 1);
    // AnnouncedStepLog gives all the entries one step leaves, so the expected log is three such
    // groups joined in running order.
    std::vector<std::string> expected = AnnouncedStepLog("ＦＦＴを実行しています。");
    for (const char* progress : {"No'3 星を演算中", "逆ＦＦＴを実行しています。"}) {
        const std::vector<std::string> step = AnnouncedStepLog(progress);
        expected.insert(expected.end(), step.begin(), step.end());
    }
    EXPECT_EQ(EventLog(), expected);
}

// The transforms announce nothing themselves: the effect's steps announce them to the
// reporter passed in.
TEST_F(EffectTest, EachTransformStepAnnouncesItselfToItsReporter) {
    struct Case {
        void (*transform)(float*, int, ProgressReporter&);
        std::string progress;
    };
    // The lambda fits ForwardTransform to the three-argument pointer type of the field;
    // InverseTransform converts to it directly.
    for (const Case& c :
         {Case{[](float* plane, int n, ProgressReporter& to) { ForwardTransform(plane, n, to); }, "ＦＦＴを実行しています。"},
          Case{InverseTransform, "逆ＦＦＴを実行しています。"}}) {
        RecordingReporter recorder;
        std::vector<float> plane(64 * 64, 1.0f);
        c.transform(plane.data(), 64, recorder);
        EXPECT_EQ(recorder.log, AnnouncedStepLog(c.progress));
        EXPECT_TRUE(ui.events.empty());
    }
}

// Another reporter gets the same calls, the transforms' included, and the window's record
// none of them.
TEST_F(EffectTest, EffectOnAPictureReportsToItsOwnReporter) {
    RecordingReporter recorder;
    Picture picture;
    GiveBuffers(picture, 64);
    RandomGenerator random;
    // The false asks for the inverse direction, in which the kernel's reciprocal is applied.
    ASSERT_TRUE(ApplyEffect(picture, 28, false, random, recorder));
    EXPECT_TRUE(ui.events.empty());
    // Three steps of four entries each. The progress text is the second entry of its group, hence
    // indexes 1, 5 and 9 below.
    ASSERT_EQ(recorder.log.size(), 12u);
    EXPECT_EQ(recorder.log[1], "progress ＦＦＴを実行しています。");
    EXPECT_EQ(recorder.log[5], "progress No'13 ランダム1を演算中");
    EXPECT_EQ(recorder.log[9], "progress 逆ＦＦＴを実行しています。");
    EXPECT_NE(random.state, RandomGenerator{}.state); // the kind drew from the generator passed in
}

// The brightness made by the first effect's forward row pass gives the plane and the
// announcements of the brightness built first, for a kind whose column passes apply the
// kernel, one that draws and one that draws at random.
TEST_F(EffectTest, BrightnessMadeByTheFirstEffectGivesThePlaneOfBothInTurn) {
    // Progress and status texts go into one list so that comparing two logs also compares how the
    // two kinds of call interleave.
    struct Recorder : ProgressReporter {
        std::vector<std::string> log;
        void Progress(const ProgressAnnouncement& step) override {
            log.push_back(TextWithPath(ProgressFormat(step, Language::japanese).c_str(), step.path));
        }
        void Status(ProgressText text) override { log.emplace_back(ProgressTextOf(text)); }
    };
    const int n = 256;
    std::mt19937 generator(21);
    std::vector<uint8_t> target(ColourBufferBytes(n));
    for (uint8_t& byte : target) byte = uint8_t(generator());
    // Each call gives a fresh picture with the same target bytes; only the starting value of the
    // work plane differs.
    const auto picture = [&](float planeValue) {
        Picture p;
        GiveBuffers(p, n);
        std::copy(target.begin(), target.end(), p.targetPixels);
        std::fill(p.workPlane, p.workPlane + size_t(n) * n, planeValue);
        return p;
    };
    for (int32_t kind : {0, 13, 28}) {
        for (int workers : {1, 7}) {
            SCOPED_TRACE("kind " + std::to_string(kind) + ", workers " + std::to_string(workers));
            SetWorkerCount(workers);
            // NaN makes a missed row visible: if the row pass read a row before it was made, NaN
            // would spread through the transform and the planes would differ.
            Picture built = picture(0.0f), made = picture(NAN);
            Recorder builtLog, madeLog;
            RandomGenerator builtRandom, madeRandom;
            ASSERT_TRUE(BuildBrightnessPlane(built, builtLog));
            ASSERT_TRUE(ApplyEffect(built, kind, true, builtRandom, builtLog));
            // The same log goes to the row maker and to the effect, so that announcements from
            // both land in one list, as they do in builtLog.
            const BrightnessRows rows(made, madeLog);
            ASSERT_TRUE(ApplyEffect(made, kind, true, madeRandom, madeLog, rows.Maker()));
            EXPECT_TRUE(std::equal(built.workPlane, built.workPlane + size_t(n) * n, made.workPlane,
                                   [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }));
            EXPECT_EQ(madeLog.log, builtLog.log);
        }
    }
    SetWorkerCount(0);
}

TEST_F(EffectTest, KernelStageAnnouncesTheEffectByName) {
    std::vector<float> plane(64 * 64, 1.0f);
    // Only the size is set: the kernel stage works on the plane passed to it, so the picture needs
    // no buffers here.
    workspace.picture.workSize = 64;
    settings.selectedEffect = 0;
    ApplyEffectKernel(state, plane.data(), 64);
    EXPECT_EQ(EventLog(), AnnouncedStepLog("No'1 ノーマル1を演算中"));
    // Element 0 is the zero frequency. It started at 1, so it now holds the kernel's value itself.
    EXPECT_FLOAT_EQ(plane[0], 3.53f);
}

// The kernel stage gives the kinds that read only |theta| one value for u and -u; that is
// exact only if atan2 is odd in its first argument for every stored frequency (u, v < 4096).
TEST(VisitingOrder, ArcTangentOfMirroredFrequenciesDiffersOnlyInSign) {
    // Mismatches are counted and checked once, as the loops cover 4095 * 4095, or 16769025, pairs.
    long mismatches = 0;
    for (int u = 1; u < 4096; ++u)
        for (int v = 1; v < 4096; ++v) {
            const double upper = -std::atan2(double(u), double(v));
            const double lower = std::atan2(double(-u), double(v));
            mismatches += std::memcmp(&upper, &lower, sizeof upper) != 0;
        }
    EXPECT_EQ(mismatches, 0);
}

// Starts without picture buffers, so that each test decides which of them exist when the effect is
// applied.
class ApplyEffectTest : public EngineTest {
protected:
    static constexpr int n = 64;
    void AllocateBuffers() { GiveBuffers(workspace.picture, n); }
};

TEST_F(ApplyEffectTest, RefusesSilentlyWhileABufferIsMissing) {
    EXPECT_EQ(ApplyEffect(state), 0);
    EXPECT_TRUE(ui.events.empty());
    // Member pointers let one loop body drop each colour buffer in turn while the other two
    // buffers stay in place.
    uint8_t* Picture::*const colourBuffers[] = {&Picture::targetPixels, &Picture::renderedPixels};
    for (uint8_t* Picture::*buffer : colourBuffers) {
        AllocateBuffers();
        // A marker value: if the effect began work before noticing the missing buffer, element 0
        // would no longer be 0.25.
        std::fill_n(workspace.picture.workPlane, n * n, 0.25f);
        ReleaseBuffer(workspace.picture.*buffer);
        EXPECT_EQ(ApplyEffect(state), 0);
        EXPECT_TRUE(ui.events.empty());
        EXPECT_EQ(workspace.picture.workPlane[0], 0.25f);
        // Clears the picture before the next round, because GiveBuffers would otherwise overwrite
        // live pointers.
        ResetWorkspace();
    }
    AllocateBuffers();
    ReleaseBuffer(workspace.picture.workPlane);
    EXPECT_EQ(ApplyEffect(state), 0);
    EXPECT_TRUE(ui.events.empty());
}

TEST_F(ApplyEffectTest, NormalGlowScalesAConstantPlaneByItsZeroFrequencyValue) {
    AllocateBuffers();
    std::fill_n(workspace.picture.workPlane, n * n, 0.5f);
    settings.selectedEffect = 0;
    ASSERT_EQ(ApplyEffect(state), 1);
    // A constant plane has only a zero frequency, equal to the constant. The kernel scales it by
    // 3.53 and the inverse spreads it back, so each element becomes 0.5 * 3.53 = 1.765.
    for (int i = 0; i < n * n; ++i) ASSERT_NEAR(workspace.picture.workPlane[i], 0.5 * 3.53, 1e-5) << i;
    const std::vector<std::string> progress = {"ＦＦＴを実行しています。", "No'1 ノーマル1を演算中",
                                               "逆ＦＦＴを実行しています。"};
    EXPECT_EQ(ui.Texts(UiEventKind::progress), progress);
    EXPECT_EQ(ui.Count(UiEventKind::statusText), 3);
}

// The fast kernel stage against the plain one, bit for bit, for one kind.
class KernelStageMatchesReference : public EngineTest, public ::testing::WithParamInterface<int32_t> {
protected:
    void TearDown() override {
        SetWorkerCount(0);
        EngineTest::TearDown();
    }
};

std::vector<float> RandomSpectrum(int n, unsigned seed) {
    std::mt19937 generator(seed);
    std::uniform_real_distribution<float> value(-2.0f, 2.0f);
    std::vector<float> plane(size_t(n) * size_t(n));
    for (float& element : plane) element = value(generator);
    // Both signs of zero are planted because random draws would hardly produce them, and a changed
    // zero sign shows only in a bitwise comparison.
    plane[1] = 0.0f;
    plane[2] = -0.0f;
    return plane;
}

// Index of the first element whose bits differ, or -1.
long FirstDifference(const std::vector<float>& x, const std::vector<float>& y) {
    for (size_t i = 0; i < x.size(); ++i)
        if (std::memcmp(&x[i], &y[i], sizeof(float)) != 0) return long(i);
    return -1;
}

TEST_P(KernelStageMatchesReference, EveryDirectionSizeAndWorkerCount) {
    for (int32_t direction : {1, 0}) {
        for (int n : {4, 8, 64, 256}) {
            for (int workers : {1, 7}) {
                SCOPED_TRACE("direction " + std::to_string(direction) + ", N " + std::to_string(n) +
                             ", workers " + std::to_string(workers));
                SetWorkerCount(workers);
                const std::vector<float> spectrum = RandomSpectrum(n, unsigned(n + direction));
                std::vector<float> expected = spectrum;
                std::vector<float> actual = spectrum;
                // Equal starting states give both stages the same random numbers. Comparing the
                // states afterwards also catches a stage that draws too often or in vain.
                RandomGenerator referenceRandom{12345}, random{12345};
                ReferenceApplyEffectKernel(expected.data(), n, KernelChoice{GetParam(), direction != 0, n, &referenceRandom});
                ApplyKernelStage(actual.data(), n, KernelChoice{GetParam(), direction != 0, n, &random}, SilentReporter());
                EXPECT_EQ(FirstDifference(actual, expected), -1);
                EXPECT_EQ(random.state, referenceRandom.state);
            }
        }
    }
}

// ApplyEffect hands the kernels that depend on the frequency alone to the column passes; on
// every path and worker count its plane and the generator must end as after the three steps.
TEST_P(KernelStageMatchesReference, WholeEffectEqualsTransformKernelAndInverse) {
    const int32_t kind = GetParam();
    for (FftPath path : {FftPath::plain, FftPath::sse2, FftPath::avx2, FftPath::avx512}) {
        // Moves on to the next path instead of skipping the test, since the remaining paths may
        // still be available.
        if (!FftPathAvailable(path)) continue;
        SelectFftPath(path);
        for (bool forward : {true, false}) {
            for (int n : {4, 64, 256}) {
                for (int workers : {1, 7}) {
                    SCOPED_TRACE(std::string(FftPathName(path)) + (forward ? ", forward" : ", inverse") +
                                 ", N " + std::to_string(n) + ", workers " + std::to_string(workers));
                    SetWorkerCount(workers);
                    std::vector<float> expected = RandomSpectrum(n, unsigned(n + forward));
                    // The picture goes through the combined effect while the vector expected goes
                    // through the separate steps, both from the same values.
                    Picture picture;
                    GiveBuffers(picture, n);
                    std::copy(expected.begin(), expected.end(), picture.workPlane);
                    RandomGenerator stepsRandom, effectRandom;
                    ForwardTransform(expected.data(), n, SilentReporter());
                    ApplyKernelStage(expected.data(), n, KernelChoice{kind, forward, n, &stepsRandom},
                                     SilentReporter());
                    InverseTransform(expected.data(), n, SilentReporter());
                    ASSERT_TRUE(ApplyEffect(picture, kind, forward, effectRandom, SilentReporter()));
                    const std::vector<float> actual(picture.workPlane, picture.workPlane + n * n);
                    EXPECT_EQ(FirstDifference(actual, expected), -1);
                    EXPECT_EQ(effectRandom.state, stepsRandom.state);
                }
            }
        }
    }
    // This fixture's TearDown resets only the worker count, so the path is put back here.
    SelectFftPath(BestFftPath());
}

// Range leaves out its end, so the + 1 brings in the kind equal to effectCount.
INSTANTIATE_TEST_SUITE_P(AllKinds, KernelStageMatchesReference, ::testing::Range(0, effectCount + 1),
                         [](const auto& info) { return "kind" + std::to_string(info.param); });

} // namespace
