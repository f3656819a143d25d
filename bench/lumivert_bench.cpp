// Times the transforms, the kernel stage, the rendering and a whole effect at N = 1024, 4096
// and 8192, on one thread and on every core, beside FFTW's r2c + c2r pair on as many threads.
// Every figure is the minimum and the median of several warm runs in this process.
//   lumivert_bench [--path=plain|sse2|avx2|avx512] [--workers=one|all] [--kinds=9,38,...]
//                  [benchmark options]
// --kinds adds kernel stages to kind 0, the compass kind 27 and the costliest.
// scripts/bench.sh runs the one-thread figures pinned to one core and the others unpinned.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <unistd.h>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "tests/support/recording_ui.h"
#include "bench_options.h"
#include "bench_scene.h"
#include "image/render.h"
#include "window/window_steps.h"
#include "ratio_table.h"
#include "engine/effect.h"
#include "transform/effect_kernels.h"
#include "transform/fft.h"
#include "transform/fft_paths.h"
#include "core/parallel.h"

namespace {

// <chrono> does not build with the program's execution character set.
double Seconds() {
    timespec now;
    timespec_get(&now, TIME_UTC);
    return double(now.tv_sec) + 1e-9 * double(now.tv_nsec);
}

constexpr int repetitions = 5;
constexpr int compassKind = 27; // the kind of twenty cosines per frequency

// The kinds of a list like "9,38,39".
std::set<int> KindsIn(const std::string& list) {
    std::set<int> kinds;
    for (size_t at = 0; at < list.size();) {
        const size_t comma = std::min(list.find(',', at), list.size());
        kinds.insert(std::stoi(list.substr(at, comma - at)));
        at = comma + 1;
    }
    return kinds;
}

void SelectPath(const std::string& name) {
    for (FftPath path : {FftPath::plain, FftPath::sse2, FftPath::avx2, FftPath::avx512})
        if (name == FftPathName(path)) SelectFftPath(path);
}

// The kind whose kernel stage takes longest on one thread, from a quick run at N = 1024
// (smaller sizes are too short to tell the costly kinds apart on a busy machine).
int CostliestKind() {
    const int n = 1024;
    const BenchScene& scene = SceneFor(n);
    SetWorkerCount(1);
    int costliest = 0;
    double longest = 0.0;
    for (int kind = 0; kind < effectCount; ++kind) {
        BenchWindow().settings.selectedEffect = kind;
        double shortest = 1e30;
        for (int repeat = 0; repeat < 3; ++repeat) {
            LoadWorkPlane(scene.spectrum);
            const double start = Seconds();
            ApplyEffectKernel(BenchWindow(), BenchWindow().workspace.picture.workPlane, n);
            shortest = std::min(shortest, Seconds() - start);
        }
        if (shortest > longest) longest = shortest, costliest = kind;
    }
    BenchUi().events.clear();
    return costliest;
}

// Each timed run starts from the same plane; restoring it is not timed.
void TimeOnWorkPlane(benchmark::State& state, int n, int workers, const std::vector<float> BenchScene::*start,
                     const std::function<void()>& operation, bool warmUp) {
    const BenchScene& scene = SceneFor(n);
    SetWorkerCount(workers);
    auto prepare = [&] {
        LoadWorkPlane(scene.*start);
        BenchUi().events.clear();
        BenchWindow().workspace.transformDirection = 1;
    };
    if (warmUp) prepare(), operation();
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        state.ResumeTiming();
        operation();
    }
}

// body(state, warmUp): warmUp is true on the first repetition only, which then runs the
// operation once untimed, so no figure includes first touches of buffers or pools.
void Register(RatioTable& table, const std::string& name, FigureKey key,
              std::function<void(benchmark::State&, bool)> body) {
    table.Expect(name, key);
    auto warmed = std::make_shared<bool>(false);
    benchmark::RegisterBenchmark(name.c_str(),
                                 [body, warmed](benchmark::State& state) {
                                     body(state, !*warmed);
                                     *warmed = true;
                                 })
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.2)
        ->Repetitions(repetitions)
        ->UseRealTime();
}

void RegisterSize(RatioTable& table, int n, int workers, const std::set<int>& kernelKinds) {
    const std::string prefix =
        "N=" + std::to_string(n) + (workers == 1 ? "/1_thread/" : "/all_cores/");
    Register(table, prefix + "FFTW_r2c+c2r", {n, workers, Figure::fftwPair},
             [n, workers](benchmark::State& state, bool warmUp) {
                 FftwPair& pair = PairFor(n, workers);
                 if (warmUp) pair.Run();
                 for (auto _ : state) pair.Run();
             });
    auto onPlane = [&](const std::string& label, FigureKey key, const std::vector<float> BenchScene::*start,
                       int kind, std::function<void()> operation) {
        Register(table, prefix + label, key, [=](benchmark::State& state, bool warmUp) {
            BenchWindow().settings.selectedEffect = kind;
            TimeOnWorkPlane(state, n, workers, start, operation, warmUp);
        });
    };
    float*& plane = BenchWindow().workspace.picture.workPlane;
    onPlane("ForwardFft2D", {n, workers, Figure::forward}, &BenchScene::brightness, 0,
            [&plane, n] { ForwardFft2D(MakeFftPlan(n), plane); });
    onPlane("InverseFft2D", {n, workers, Figure::inverse}, &BenchScene::spectrum, 0,
            [&plane, n] { InverseFft2D(MakeFftPlan(n), plane); });
    for (int kind : kernelKinds)
        onPlane("ApplyEffectKernel_kind" + std::to_string(kind), {n, workers, Figure::kernel, kind},
                &BenchScene::spectrum, kind, [&plane, n] { ApplyEffectKernel(BenchWindow(), plane, n); });
    onPlane("RenderComposite", {n, workers, Figure::render}, &BenchScene::brightness, 0,
            [] { RenderComposite(BenchWindow()); });
    onPlane("Effect+RenderComposite", {n, workers, Figure::effect}, &BenchScene::brightness, 0, [] {
        ApplyEffect(BenchWindow());
        RenderComposite(BenchWindow());
    });
}

} // namespace

int main(int argc, char** argv) {
    SelectPath(TakeOption(argc, argv, "path"));
    const std::string workersOption = TakeOption(argc, argv, "workers");
    std::set<int> kernelKinds = KindsIn(TakeOption(argc, argv, "kinds"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::set<int> workerCounts;
    if (workersOption != "all") workerCounts.insert(1);
    if (workersOption != "one") workerCounts.insert(0);
    const int costliest = CostliestKind();
    kernelKinds.insert({0, compassKind, costliest});
    RatioTable table(costliest, isatty(fileno(stdout)) != 0);
    for (int n : {1024, 4096, 8192})
        for (int workers : workerCounts) RegisterSize(table, n, workers, kernelKinds);
    benchmark::RunSpecifiedBenchmarks(&table);
    benchmark::Shutdown();
    return 0;
}
