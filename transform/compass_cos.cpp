/*
 * Adds up the cosines of the compass directions for a row of columns, either with std::cos or
 * through the AVX2 functions. The AVX2 path is offered only after a comparison with std::cos, made
 * once per process, has succeeded. A caller reads the selected path, builds the columns for that
 * path, term and count, and then passes all of them unchanged for each row. Direction 0 is left to
 * the caller throughout.
 */
#include "transform/compass_cos.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "transform/compass_cos_table.h"
#include "transform/path_choice.h"
#include "transform/proven_fast_path.h"

namespace {

// Every argument of the compass kinds at N = 8192 has a in 0..4096 and b in -4096..4096 (the
// smaller sizes use a part of them); the spot check takes a lattice of them for each term and
// direction. A library that rounds differently from the checked one differs on some of them.
std::vector<double> SpotCheckArguments() {
    std::vector<double> arguments;
    // The lattice has 43 values of a (0..4074) and 43 of b (-4096..4010), so 1849 arguments per
    // term and direction. The product is grouped as in CompassArgument, so it rounds alike.
    for (const kernel_terms::CompassTerm& term : everyCompassTerm)
        for (const kernel_terms::CompassDirection& d : kernel_terms::compassDirections)
            for (int32_t a = 0; a <= 4096; a += 97)
                for (int32_t b = -4096; b <= 4096; b += 193)
                    arguments.push_back(term.scale * (term.aFactor * a * d.cosine + term.bFactor * b * d.sine));
    return arguments;
}

bool Avx2PathProven() {
    static const bool proven =
        FastPathProven(CompassCosinesAvx2, [](double x) { return std::cos(x); }, SpotCheckArguments);
    return proven;
}

PathChoice<CompassCosPath> chosenPath;

} // namespace

void AddCompassDirectionsLibrary(const kernel_terms::CompassTerm& term, int32_t row, int first, int end,
                                 double* sums) {
    // Directions are added in rising order for each element, as floating-point sums depend on the
    // order. The AVX2 path also calls this for its leftover columns: with count = 4095 it passes
    // first = 4092.
    for (size_t k = 1; k < kernel_terms::compassDirections.size(); ++k)
        for (int i = first; i < end; ++i) sums[i] += std::cos(CompassArgument(term, i + 1, row, k));
}

bool CompassCosPathAvailable(CompassCosPath path) {
    return path == CompassCosPath::library || Avx2PathProven();
}

CompassCosPath SelectedCompassCosPath() {
    return chosenPath.Get([] { return Avx2PathProven() ? CompassCosPath::avx2 : CompassCosPath::library; });
}

void SelectCompassCosPath(CompassCosPath path) {
    // An unavailable path falls back to the library silently, so a caller that needs to know must
    // read the selection back.
    chosenPath.Set(CompassCosPathAvailable(path) ? path : CompassCosPath::library);
}

CompassColumns CompassColumnsOf(CompassCosPath path, const kernel_terms::CompassTerm& term, int count) {
    return path == CompassCosPath::avx2 ? CompassColumnsAvx2(term, count) : CompassColumns{};
}

void AddCompassDirections(CompassCosPath path, const kernel_terms::CompassTerm& term,
                          const CompassColumns& columns, int32_t row, int count, double* sums) {
    // The AVX2 path finds a direction's groups at multiples of count / 4, so count must be the one
    // the columns were built with.
    if (path == CompassCosPath::avx2)
        AddCompassDirectionsAvx2(term, columns, row, count, sums);
    else
        AddCompassDirectionsLibrary(term, row, 0, count, sums);
}

void CompassDirectionCosines(CompassCosPath path, const kernel_terms::CompassTerm& term,
                             const CompassColumns& columns, int32_t row, size_t direction, int count,
                             double* out) {
    // The direction must not be 0, which the AVX2 block loop takes to mean every direction.
    if (path == CompassCosPath::avx2)
        CompassDirectionCosinesAvx2(term, columns, row, direction, count, out);
    else
        for (int i = 0; i < count; ++i) out[i] = std::cos(CompassArgument(term, i + 1, row, direction));
}
