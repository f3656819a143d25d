#pragma once
// The instruction sets the 2-D transforms can run on. Every path gives the same bits; they
// differ only in speed.

enum class FftPath {
    plain,  // one column or row pair at a time, scalar
    sse2,   // eight transforms side by side, any 64-bit x86 processor
    avx2,
    avx512,
};

bool FftPathAvailable(FftPath path);
// The fastest available path; SelectFftPath overrides it (tests and benchmarks).
FftPath BestFftPath();
FftPath SelectedFftPath();
void SelectFftPath(FftPath path);
const char* FftPathName(FftPath path);
