#pragma once
// What the timed operations work on: a workspace of N x N with a picture, a background and a
// brightness plane, and FFTW's pair of plans over planes of the same size.
#include <fftw3.h>

#include <vector>

#include "tests/support/recording_ui.h"
#include "window/window_state.h"

// The window's records the timed steps run on, and the recording user interface they show
// themselves through; both made afresh by SceneFor at a new N.
WindowState& BenchWindow();
RecordingUi& BenchUi();

struct BenchScene {
    int n = 0;
    std::vector<float> brightness; // the plane before any transform
    std::vector<float> spectrum;   // its packed spectrum
};

// Fills the workspace for N (releasing the previous one) and returns the plane contents.
const BenchScene& SceneFor(int n);
// Puts a copy of contents into the workspace's work plane.
void LoadWorkPlane(const std::vector<float>& contents);

// FFTW's single-precision real-to-complex and complex-to-real transforms of an N x N plane,
// out of place, planned with FFTW_MEASURE on `threads` threads (wisdom kept in wisdomFile).
class FftwPair {
public:
    FftwPair(int n, int threads, const char* wisdomFile);
    ~FftwPair();
    FftwPair(const FftwPair&) = delete;
    FftwPair& operator=(const FftwPair&) = delete;
    void Run();

private:
    float* plane;
    fftwf_complex* spectrum;
    float* back;
    fftwf_plan forward;
    fftwf_plan inverse;
};

// The pair at N on one thread (workers 1) or on every core (0), kept until another is asked
// for; the wisdom of each thread count is kept beside the program, so only the first run pays
// for measuring.
FftwPair& PairFor(int n, int workers);
