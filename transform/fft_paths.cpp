/*
 * Decides which instruction set the transforms run on and keeps that choice in chosenPath. The
 * processor's features determine the default, and a request for a path it lacks falls back to that
 * default.
 */
#include "transform/fft_paths.h"

#include "transform/path_choice.h"
#include "transform/processor_features.h"

namespace {
PathChoice<FftPath> chosenPath;
}

bool FftPathAvailable(FftPath path) {
    __builtin_cpu_init(); // may run before the library's own initialisation
    switch (path) {
    case FftPath::plain:
    case FftPath::sse2:
        return true;
    case FftPath::avx2:
        return ProcessorHasAvx2();
    case FftPath::avx512:
        return __builtin_cpu_supports("avx512f");
    }
    return false;
}

FftPath BestFftPath() {
    // Having AVX-512 is not enough: a processor that splits wide vectors gets avx2 if available,
    // otherwise sse2. The plain path is used only on request.
    if (FftPathAvailable(FftPath::avx512) && !ProcessorSplitsWideVectors()) return FftPath::avx512;
    return FftPathAvailable(FftPath::avx2) ? FftPath::avx2 : FftPath::sse2;
}

FftPath SelectedFftPath() {
    return chosenPath.Get(BestFftPath);
}

void SelectFftPath(FftPath path) { chosenPath.Set(FftPathAvailable(path) ? path : BestFftPath()); }

const char* FftPathName(FftPath path) {
    switch (path) {
    case FftPath::plain: return "plain";
    case FftPath::sse2: return "sse2";
    case FftPath::avx2: return "avx2";
    case FftPath::avx512: return "avx512";
    }
    return "?";
}
