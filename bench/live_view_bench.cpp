// Times a slider update while its thumb is dragged, from the new value to the bitmap the
// window paints: the live render of the visible view, at N = 2048 and 8192, for a view of
// 1024 x 768 at one to one and zoomed out until the whole picture shows, on one thread and on
// every core; beside it the whole render and view rebuild the release runs. Times only: no
// other program does this step.
//   lumivert_live_bench [benchmark options]
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench_scene.h"
#include "core/parallel.h"
#include "engine/live_view.h"
#include "engine/view_geometry.h"
#include "image/render_values.h"
#include "tests/support/recording_ui.h"
#include "window/window_steps.h"
#include "window/workspace.h"

namespace {

constexpr int viewWidth = 1024;
constexpr int viewHeight = 768;

// The workspace's view over the picture at N, centred, zoomed by zoom steps, on bitmap; the
// caller takes bitmap away from the view before it goes.
void PlaceView(int n, int zoom, std::vector<uint8_t>& bitmap) {
    SceneFor(n);
    bitmap.assign(ViewRowBytes(viewWidth) * viewHeight, 0);
    View& view = workspace.view;
    view = View{};
    view.viewPixels = bitmap.data();
    view.viewWidth = viewWidth;
    view.viewHeight = viewHeight;
    CentreView(view, n);
    ZoomView(view, n, zoom);
}

// Each update moves the lightness by one, as a thumb does.
void LiveUpdate(benchmark::State& state, int n, int workers, int zoom) {
    std::vector<uint8_t> bitmap, working(ViewRowBytes(viewWidth) * viewHeight), rows;
    PlaceView(n, zoom, bitmap);
    SetWorkerCount(workers);
    RenderValues values = WindowRenderValues();
    View live = workspace.view;
    live.viewPixels = working.data();
    RenderLiveView(workspace.picture, values, live, false, rows); // first touches, untimed
    for (auto _ : state) {
        values.params.lightness = (values.params.lightness + 1) % 1000;
        RenderLiveView(workspace.picture, values, live, false, rows);
        std::memcpy(bitmap.data(), working.data(), working.size());
        benchmark::DoNotOptimize(bitmap.data());
    }
    workspace.view.viewPixels = nullptr;
}

void ReleaseUpdate(benchmark::State& state, int n, int workers, int zoom) {
    std::vector<uint8_t> bitmap;
    PlaceView(n, zoom, bitmap);
    SetWorkerCount(workers);
    RenderComposite();
    for (auto _ : state) {
        workspace.renderParams.lightness = (workspace.renderParams.lightness + 1) % 1000;
        RenderComposite();
        RebuildView();
        benchmark::DoNotOptimize(bitmap.data());
    }
    workspace.view.viewPixels = nullptr;
}

void Register(const std::string& name, void (*update)(benchmark::State&, int, int, int), int n, int workers,
              int zoom) {
    benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) { update(state, n, workers, zoom); })
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.2)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true)
        ->UseRealTime();
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    for (int n : {2048, 8192}) {
        // The zoom at which the whole picture fits in the view's height.
        int fit = 0;
        while ((n >> -fit) > viewHeight) --fit;
        for (int workers : {1, 0}) {
            const std::string prefix = "N=" + std::to_string(n) + (workers == 1 ? "/1_thread/" : "/all_cores/");
            Register(prefix + "live_view/one_to_one", LiveUpdate, n, workers, 0);
            Register(prefix + "live_view/whole_picture", LiveUpdate, n, workers, fit);
            Register(prefix + "release_render+view", ReleaseUpdate, n, workers, 0);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
