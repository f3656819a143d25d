// Times the window's own steps at N = 2048 and 8192 for a view of 1024 x 768, at one to one
// and zoomed out until the whole picture shows: the view rebuilt from the rendered picture; a
// slider update from the new value to the bitmap the window paints, both the live render of
// the visible view while the thumb is dragged and the release's whole render and view; effect
// 3 forward with its render and view beside FFTW's r2c + c2r pair; and the effect gallery
// (forty tiles of defaultGalleryTile from the picture).
//   lumivert_window_bench [--workers=one|all] [benchmark options]
// scripts/bench.sh --window runs the one-core figures pinned to one core and the others unpinned.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench_options.h"
#include "bench_scene.h"
#include "core/parallel.h"
#include "core/progress_reporter.h"
#include "engine/effect_gallery.h"
#include "engine/live_view.h"
#include "engine/view_geometry.h"
#include "image/render_values.h"
#include "tests/support/recording_ui.h"
#include "window/window_steps.h"
#include "window_table.h"

namespace {

constexpr int viewWidth = 1024;
constexpr int viewHeight = 768;
constexpr int timedEffect = 3;

// The zoom at which the whole picture at N fits in the view's height.
int FitZoom(int n) {
    int fit = 0;
    while ((n >> -fit) > viewHeight) --fit;
    return fit;
}

// The workspace's view over the picture at N, centred, zoomed by zoom steps, on bitmap; the
// caller takes bitmap away from the view before it goes.
void PlaceView(int n, int workers, int zoom, std::vector<uint8_t>& bitmap) {
    SceneFor(n);
    SetWorkerCount(workers);
    bitmap.assign(ViewRowBytes(viewWidth) * viewHeight, 0);
    View& view = BenchWindow().workspace.view;
    view = View{};
    view.viewPixels = bitmap.data();
    view.viewWidth = viewWidth;
    view.viewHeight = viewHeight;
    CentreView(view, n);
    ZoomView(view, n, zoom);
}

void ViewRebuild(benchmark::State& state, int n, int workers, int zoom) {
    std::vector<uint8_t> bitmap;
    PlaceView(n, workers, zoom, bitmap);
    RenderComposite(BenchWindow());
    RebuildView(BenchWindow());
    for (auto _ : state) {
        RebuildView(BenchWindow());
        benchmark::DoNotOptimize(bitmap.data());
    }
    BenchWindow().workspace.view.viewPixels = nullptr;
}

// Each update moves the lightness by one, as a thumb does; the finished view is copied onto
// the bitmap the window paints.
void LiveUpdate(benchmark::State& state, int n, int workers, int zoom) {
    std::vector<uint8_t> bitmap, working(ViewRowBytes(viewWidth) * viewHeight), rows;
    PlaceView(n, workers, zoom, bitmap);
    RenderValues values = WindowRenderValues(BenchWindow());
    View live = BenchWindow().workspace.view;
    live.viewPixels = working.data();
    RenderLiveView(BenchWindow().workspace.picture, values, live, false, rows);
    for (auto _ : state) {
        values.params.lightness = (values.params.lightness + 1) % 1000;
        RenderLiveView(BenchWindow().workspace.picture, values, live, false, rows);
        std::memcpy(bitmap.data(), working.data(), working.size());
        benchmark::DoNotOptimize(bitmap.data());
    }
    BenchWindow().workspace.view.viewPixels = nullptr;
}

void ReleaseUpdate(benchmark::State& state, int n, int workers, int zoom) {
    std::vector<uint8_t> bitmap;
    PlaceView(n, workers, zoom, bitmap);
    RenderComposite(BenchWindow());
    for (auto _ : state) {
        BenchWindow().workspace.renderParams.lightness = (BenchWindow().workspace.renderParams.lightness + 1) % 1000;
        RenderComposite(BenchWindow());
        RebuildView(BenchWindow());
        benchmark::DoNotOptimize(bitmap.data());
    }
    BenchWindow().workspace.view.viewPixels = nullptr;
}

// Each run starts from the brightness plane; restoring it is not timed.
void EffectAndView(benchmark::State& state, int n, int workers, int zoom) {
    std::vector<uint8_t> bitmap;
    PlaceView(n, workers, zoom, bitmap);
    const BenchScene& scene = SceneFor(n);
    auto prepare = [&] {
        LoadWorkPlane(scene.brightness);
        BenchUi().events.clear();
        BenchWindow().settings.selectedEffect = timedEffect;
        BenchWindow().workspace.transformDirection = 1;
    };
    auto effect = [] {
        ApplyEffect(BenchWindow());
        RenderComposite(BenchWindow());
        RebuildView(BenchWindow());
    };
    prepare(), effect();
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        state.ResumeTiming();
        effect();
    }
    BenchWindow().workspace.view.viewPixels = nullptr;
}

void Gallery(benchmark::State& state, int n, int workers, int) {
    SceneFor(n);
    SetWorkerCount(workers);
    auto gallery = [] {
        MakeEffectGallery(BenchWindow().workspace.picture, defaultGalleryTile, RenderValues{}, SilentReporter(),
                          [](const GalleryTile& tile) { benchmark::DoNotOptimize(tile.rows); });
    };
    gallery();
    for (auto _ : state) gallery();
}

void Peer(benchmark::State& state, int n, int workers, int) {
    FftwPair& pair = PairFor(n, workers);
    pair.Run();
    for (auto _ : state) pair.Run();
}

using Step = void (*)(benchmark::State&, int, int, int);

void Register(WindowTable& table, const std::string& label, Step step, int n, int workers, int zoom,
              bool hasPeer = false) {
    const std::string name = "N=" + std::to_string(n) + (workers == 1 ? "/one_core/" : "/all_cores/") + label;
    table.Expect(name, label, n, hasPeer);
    benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) { step(state, n, workers, zoom); })
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.2)
        ->Repetitions(3)
        ->UseRealTime();
}

} // namespace

int main(int argc, char** argv) {
    const bool oneCore = TakeOption(argc, argv, "workers") == "one";
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const int workers = oneCore ? 1 : 0;
    WindowTable table(oneCore, isatty(fileno(stdout)) != 0);
    for (int n : {2048, 8192}) {
        const int fit = FitZoom(n);
        Register(table, "view, one to one", ViewRebuild, n, workers, 0);
        Register(table, "view, whole picture", ViewRebuild, n, workers, fit);
        Register(table, "slider dragged: live view, one to one", LiveUpdate, n, workers, 0);
        Register(table, "slider dragged: live view, whole picture", LiveUpdate, n, workers, fit);
        Register(table, "slider released: render + view", ReleaseUpdate, n, workers, 0);
        Register(table, WindowTable::peerStep, Peer, n, workers, 0);
        Register(table, "effect 3 forward + render + view", EffectAndView, n, workers, 0, true);
        Register(table, "gallery, forty tiles", Gallery, n, workers, 0);
    }
    benchmark::RunSpecifiedBenchmarks(&table);
    benchmark::Shutdown();
    return 0;
}
