// Times the transforms, the kernel stage, the rendering and a whole effect at N = 1024, 4096
// and 8192, on one thread and on every core, beside FFTW's r2c + c2r pair.
//   lumivert_bench [--path=plain|sse2|avx2|avx512] [benchmark options]
#include <benchmark/benchmark.h>

#include <cstring>
#include <ctime>
#include <cstdio>
#include <unistd.h>
#include <functional>
#include <memory>
#include <string>

#include "app/user_interface_headless.h"
#include "mainwindow/window_settings.h"
#include "bench_scene.h"
#include "image/render.h"
#include "mainwindow/window_steps.h"
#include "mainwindow/workspace.h"
#include "ratio_table.h"
#include "transform/effect.h"
#include "transform/effect_kernels.h"
#include "transform/fft.h"
#include "transform/fft_paths.h"
#include "transform/parallel.h"

namespace {

// <chrono> does not build with the program's execution character set.
double Seconds() {
    timespec now;
    timespec_get(&now, TIME_UTC);
    return double(now.tv_sec) + 1e-9 * double(now.tv_nsec);
}

const char* const wisdomFile = "fftw-wisdom.txt";

void SelectPathFromArguments(int& argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--path=", 7) != 0) continue;
        for (FftPath path : {FftPath::plain, FftPath::sse2, FftPath::avx2, FftPath::avx512})
            if (std::strcmp(argv[i] + 7, FftPathName(path)) == 0) SelectFftPath(path);
        for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
        --argc;
        --i;
    }
}

// The kind whose kernel stage takes longest on one thread, from a quick run at N = 256.
int CostliestKind() {
    const int n = 256;
    const BenchScene& scene = SceneFor(n);
    SetWorkerCount(1);
    int costliest = 0;
    double longest = 0.0;
    for (int kind = 0; kind < effectCount; ++kind) {
        settings.selectedEffect = kind;
        double shortest = 1e30;
        for (int repeat = 0; repeat < 3; ++repeat) {
            LoadWorkPlane(scene.spectrum);
            const double start = Seconds();
            ApplyEffectKernel(workspace.workPlane, n);
            shortest = std::min(shortest, Seconds() - start);
        }
        if (shortest > longest) longest = shortest, costliest = kind;
    }
    ResetHeadlessUi();
    return costliest;
}

FftwPair& PairFor(int n) {
    static std::unique_ptr<FftwPair> pair;
    static int pairSize = 0;
    if (pairSize != n) {
        pair.reset();
        pair = std::make_unique<FftwPair>(n, wisdomFile);
        pairSize = n;
    }
    return *pair;
}

// Each timed run starts from the same plane; restoring it is not timed.
void TimeOnWorkPlane(benchmark::State& state, int n, int workers, const std::vector<float> BenchScene::*start,
                     const std::function<void()>& operation) {
    const BenchScene& scene = SceneFor(n);
    SetWorkerCount(workers);
    for (auto _ : state) {
        state.PauseTiming();
        LoadWorkPlane(scene.*start);
        ResetHeadlessUi();
        workspace.transformDirection = 1;
        state.ResumeTiming();
        operation();
    }
}

void Register(RatioTable& table, const std::string& name, FigureKey key,
              std::function<void(benchmark::State&)> body) {
    table.Expect(name, key);
    benchmark::RegisterBenchmark(name.c_str(), [body](benchmark::State& state) { body(state); })
        ->Unit(benchmark::kMillisecond)
        ->MinTime(1.0) // several runs even at N = 8192, where one takes most of a second
        ->UseRealTime();
}

void RegisterSize(RatioTable& table, int n, int costliestKind) {
    const std::string size = "N=" + std::to_string(n);
    Register(table, size + "/FFTW_r2c+c2r", {n, 1, Figure::fftwPair}, [n](benchmark::State& state) {
        FftwPair& pair = PairFor(n);
        for (auto _ : state) pair.Run();
    });
    for (int workers : {1, 0}) {
        const std::string prefix = size + (workers == 1 ? "/1_thread/" : "/all_cores/");
        auto onPlane = [&](const char* label, Figure figure, const std::vector<float> BenchScene::*start,
                           int kind, std::function<void()> operation) {
            Register(table, prefix + label, {n, workers, figure},
                     [=](benchmark::State& state) {
                         settings.selectedEffect = kind;
                         TimeOnWorkPlane(state, n, workers, start, operation);
                     });
        };
        float*& plane = workspace.workPlane;
        onPlane("ForwardFft2D", Figure::forward, &BenchScene::brightness, 0,
                [&plane, n] { ForwardFft2D(plane, n); });
        onPlane("InverseFft2D", Figure::inverse, &BenchScene::spectrum, 0,
                [&plane, n] { InverseFft2D(plane, n); });
        onPlane("ApplyEffectKernel_kind0", Figure::kernelNormal, &BenchScene::spectrum, 0,
                [&plane, n] { ApplyEffectKernel(plane, n); });
        onPlane(("ApplyEffectKernel_kind" + std::to_string(costliestKind)).c_str(),
                Figure::kernelCostliest, &BenchScene::spectrum, costliestKind,
                [&plane, n] { ApplyEffectKernel(plane, n); });
        onPlane("RenderComposite", Figure::render, &BenchScene::brightness, 0, [] { RenderComposite(); });
        onPlane("Effect+RenderComposite", Figure::effect, &BenchScene::brightness, 0, [] {
            ApplyEffect();
            RenderComposite();
        });
    }
}

} // namespace

int main(int argc, char** argv) {
    SelectPathFromArguments(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const int costliest = CostliestKind();
    RatioTable table(costliest, isatty(fileno(stdout)) != 0);
    for (int n : {1024, 4096, 8192}) RegisterSize(table, n, costliest);
    benchmark::RunSpecifiedBenchmarks(&table);
    benchmark::Shutdown();
    return 0;
}
