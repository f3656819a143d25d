#include "ratio_table.h"

#include <cstdio>
#include <thread>

#include "transform/fft_paths.h"

namespace {

double Lookup(const std::map<FigureKey, double>& seconds, FigureKey key) {
    const auto found = seconds.find(key);
    return found == seconds.end() ? 0.0 : found->second;
}

void PrintRow(const char* label, double single, double all, double pair) {
    std::printf("  %-40s %9.4f s %7.2fx   %9.4f s %7.2fx\n", label, single, single / pair, all,
                all / pair);
}

} // namespace

void RatioTable::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
        const auto key = keys.find(run.run_name.function_name);
        if (key != keys.end()) seconds[key->second] = run.real_accumulated_time / double(run.iterations);
    }
}

void RatioTable::Finalize() {
    ConsoleReporter::Finalize();
    std::printf("\nRatios to FFTW's single-precision r2c + c2r pair (out of place, one thread, "
                "FFTW_MEASURE, planning excluded); FFT path %s, %u cores\n",
                FftPathName(SelectedFftPath()), std::thread::hardware_concurrency());
    char costliest[64];
    std::snprintf(costliest, sizeof costliest, "ApplyEffectKernel kind %d (costliest)", costliestKind);
    std::map<int, bool> sizes;
    for (const auto& [key, value] : seconds) sizes[key.n] = true;
    for (const auto& [n, unused] : sizes) {
        const double pair = Lookup(seconds, {n, 1, Figure::fftwPair});
        if (pair <= 0.0) continue;
        std::printf("N = %d: FFTW pair %.4f s\n  %-40s %22s   %22s\n", n, pair, "", "one thread",
                    "every core");
        auto row = [&](const char* label, Figure figure) {
            PrintRow(label, Lookup(seconds, {n, 1, figure}), Lookup(seconds, {n, 0, figure}), pair);
        };
        row("ForwardFft2D", Figure::forward);
        row("InverseFft2D", Figure::inverse);
        PrintRow("ForwardFft2D + InverseFft2D",
                 Lookup(seconds, {n, 1, Figure::forward}) + Lookup(seconds, {n, 1, Figure::inverse}),
                 Lookup(seconds, {n, 0, Figure::forward}) + Lookup(seconds, {n, 0, Figure::inverse}),
                 pair);
        row("ApplyEffectKernel kind 0", Figure::kernelNormal);
        row(costliest, Figure::kernelCostliest);
        row("RenderComposite", Figure::render);
        row("Effect (FFT, kernel, inverse) + render", Figure::effect);
    }
}
