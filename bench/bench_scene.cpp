/*
 * Builds the picture, brightness plane and spectrum for one size at a time, and FFTW plans of the
 * same size to compare with. SceneFor remakes the window records only when N changes, so callers
 * use LoadWorkPlane to put a saved plane back before a run. PairFor keeps one FftwPair, whose
 * constructor calls SceneFor and so can replace the window records too.
 */
#include "bench_scene.h"

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "transform/fft.h"

namespace {

BenchScene scene;

struct BenchRecords {
    // state is built from ui, so ui has to stay declared first: it is constructed before state and
    // destroyed after it.
    RecordingUi ui;
    WindowState state{ui};
};
std::unique_ptr<BenchRecords> records = std::make_unique<BenchRecords>();

uint8_t* RandomPixels(int n, unsigned seed) {
    auto* pixels = static_cast<uint8_t*>(AllocateZeroed(ColourBufferBytes(n)));
    // The fixed seed gives the same pixels in each run; the cast below keeps the low byte of each
    // draw.
    std::mt19937 generator(seed);
    for (size_t i = 0; i < ColourBufferBytes(n); ++i) pixels[i] = uint8_t(generator());
    return pixels;
}

} // namespace

WindowState& BenchWindow() { return records->state; }
RecordingUi& BenchUi() { return records->ui; }

const BenchScene& SceneFor(int n) {
    if (scene.n == n) return scene;
    records.reset();
    records = std::make_unique<BenchRecords>();
    Workspace& workspace = records->state.workspace;
    scene = BenchScene{};
    scene.n = n;
    workspace.picture.workSize = n;
    workspace.picture.sourceWidth = workspace.picture.sourceHeight = n;
    workspace.picture.workPlane = static_cast<float*>(AllocateZeroed(PlaneBytes(n)));
    workspace.picture.targetPixels = RandomPixels(n, 1);
    workspace.picture.backgroundPixels = RandomPixels(n, 2);
    workspace.picture.renderedPixels = static_cast<uint8_t*>(AllocateZeroed(RenderStride(n) * size_t(n)));
    // Brightness as the picture gives it: a weighted sum of the channels, 0..255.
    scene.brightness.resize(size_t(n) * size_t(n));
    for (size_t i = 0; i < scene.brightness.size(); ++i) {
        const uint8_t* bgr = workspace.picture.targetPixels + 3 * i;
        scene.brightness[i] = float(0.114 * bgr[0] + 0.587 * bgr[1] + 0.299 * bgr[2]);
    }
    // The transform works in place, so brightness is kept apart and the spectrum copied out; the
    // work plane is left holding the spectrum.
    LoadWorkPlane(scene.brightness);
    ForwardFft2D(MakeFftPlan(n), workspace.picture.workPlane);
    scene.spectrum.assign(workspace.picture.workPlane, workspace.picture.workPlane + scene.brightness.size());
    return scene;
}

void LoadWorkPlane(const std::vector<float>& contents) {
    std::memcpy(BenchWindow().workspace.picture.workPlane, contents.data(), contents.size() * sizeof(float));
}

FftwPair::FftwPair(int n, int threads, const char* wisdomFile) {
    const size_t count = size_t(n) * size_t(n);
    static const bool threadsReady = fftwf_init_threads() != 0;
    if (threadsReady) fftwf_plan_with_nthreads(threads);
    plane = fftwf_alloc_real(count);
    back = fftwf_alloc_real(count);
    // A real plane's spectrum is conjugate-symmetric, so n / 2 + 1 columns hold it: 513 for n =
    // 1024.
    spectrum = fftwf_alloc_complex(size_t(n) * size_t(n / 2 + 1));
    fftwf_import_wisdom_from_filename(wisdomFile);
    forward = fftwf_plan_dft_r2c_2d(n, n, plane, spectrum, FFTW_MEASURE);
    inverse = fftwf_plan_dft_c2r_2d(n, n, spectrum, back, FFTW_MEASURE);
    fftwf_export_wisdom_to_filename(wisdomFile);
    // Planning scribbles over the arrays; the timed runs start from a picture.
    std::memcpy(plane, SceneFor(n).brightness.data(), count * sizeof(float));
}

FftwPair::~FftwPair() {
    fftwf_destroy_plan(forward);
    fftwf_destroy_plan(inverse);
    fftwf_free(plane);
    fftwf_free(spectrum);
    fftwf_free(back);
}

// The inverse destroys spectrum as it runs, so the forward has to refill it each time; plane stays
// intact. FFTW does not scale, so back ends up as n * n times plane.
void FftwPair::Run() {
    fftwf_execute(forward);
    fftwf_execute(inverse);
}

// One pair alive at a time: planning at 8192 holds large arrays.
FftwPair& PairFor(int n, int workers) {
    static std::unique_ptr<FftwPair> pair;
    static int pairSize = 0, pairWorkers = -1;
    if (pairSize != n || pairWorkers != workers) {
        // Frees the old arrays before the new pair allocates its own.
        pair.reset();
        const int threads = workers == 1 ? 1 : int(std::thread::hardware_concurrency());
        const std::string wisdom = "fftw-wisdom-" + std::to_string(threads) + ".txt";
        pair = std::make_unique<FftwPair>(n, threads, wisdom.c_str());
        pairSize = n, pairWorkers = workers;
    }
    return *pair;
}
