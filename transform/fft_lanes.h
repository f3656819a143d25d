#pragma once
// The butterfly stages of the radix-2 transform, without the bit reversal and the scaling
// (the callers fold both into storing the result). The sine table decides the direction:
// sine for the forward transform, its negation for the inverse one.

// The literal order of the stages over one transform of n elements.
void PlainButterflies(int n, double* re, double* im, const double* cosine, const double* sine);

// The lane paths run the same operations on fftLanes independent transforms side by side:
// element j of transform l is at j * fftLanes + l, and both arrays are aligned to 64 bytes.
// Each lane sees exactly the plain operations, so every result is bit-identical.
constexpr int fftLanes = 8;
// Rows are read in whole lines however few run side by side, so the row passes of the
// SSE2 and AVX2 paths take four: half the work vectors of eight, measured faster at N = 8192.
constexpr int rowLanes = 4;
// A column pass on one worker may take twice the columns: its one pair of work vectors costs
// nothing beside the plane, where every worker of a parallel pass would hold twice its own.
constexpr int loneColumnLanes = 2 * fftLanes;
