/*
 * Gathers the seconds per iteration of each repetition, then prints a table for each N and worker
 * count with the figures as ratios to the FFTW pair. A benchmark has to be named through Expect
 * before it runs, as ReportRuns keeps no timing for a name it can't find. Finalize works from what
 * ReportRuns stored.
 */
#include "ratio_table.h"

#include <sched.h>

#include <algorithm>
#include <cstdio>
#include <thread>

#include "transform/fft_paths.h"

// Takes runs by value because it sorts them. Runs of 3, 1, 4, 2 give minimum 1 and median (2 + 3)
// / 2 = 2.5; an empty list gives runs 0, which Finalize takes as nothing to print.
Summary Summarise(std::vector<double> runs) {
    if (runs.empty()) return {};
    std::sort(runs.begin(), runs.end());
    const size_t middle = runs.size() / 2;
    const double median = runs.size() % 2 ? runs[middle] : (runs[middle - 1] + runs[middle]) / 2;
    return {runs.front(), median, runs.size()};
}

int CpusAllowed() {
    cpu_set_t set;
    return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
}

void RatioTable::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Leaves out the library's aggregate rows, which would count as extra repetitions, and
        // runs of no iterations, which would divide by zero.
        if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
        const auto key = keys.find(run.run_name.function_name);
        if (key != keys.end())
            seconds[key->second].push_back(run.real_accumulated_time / double(run.iterations));
    }
}

void RatioTable::Finalize() {
    ConsoleReporter::Finalize();
    std::printf("\nMinimum and median of the warm repetitions (one untimed run first), each as a "
                "ratio to FFTW's single-precision r2c + c2r pair (out of place, FFTW_MEASURE, "
                "planning excluded) on as many threads, measured in this run.\nFFT path %s; %u "
                "cores; this process may run on %d of them.\n",
                FftPathName(SelectedFftPath()), std::thread::hardware_concurrency(), CpusAllowed());
    std::map<std::pair<int, int>, bool> tables;
    for (const auto& [key, runs] : seconds) tables[{key.n, key.workers}] = true;
    for (const auto& [table, unused] : tables) {
        const auto [n, workers] = table;
        auto summary = [&](FigureKey key) {
            const auto found = seconds.find(key);
            return found == seconds.end() ? Summary{} : Summarise(found->second);
        };
        const Summary pair = summary({n, workers, Figure::fftwPair});
        // Without the pair's timing, as when a benchmark filter leaves it out, there is nothing to
        // divide by.
        if (pair.runs == 0) continue;
        std::printf("\nN = %d, %s: FFTW pair min %.4f s, median %.4f s (%zu runs)\n", n,
                    workers == 1 ? "one thread" : "every core", pair.minimum, pair.median, pair.runs);
        std::printf("  %-42s %10s %8s %10s %8s\n", "", "min", "ratio", "median", "ratio");
        auto row = [&](const std::string& label, Summary s) {
            if (s.runs == 0) return;
            std::printf("  %-42s %8.4f s %7.2fx %8.4f s %7.2fx\n", label.c_str(), s.minimum,
                        s.minimum / pair.minimum, s.median, s.median / pair.median);
        };
        const Summary forward = summary({n, workers, Figure::forward});
        const Summary inverse = summary({n, workers, Figure::inverse});
        row("ForwardFft2D", forward);
        row("InverseFft2D", inverse);
        // Adds two separately timed figures; if either is missing, the smaller count is 0 and row
        // prints nothing.
        row("ForwardFft2D + InverseFft2D",
            {forward.minimum + inverse.minimum, forward.median + inverse.median,
             std::min(forward.runs, inverse.runs)});
        // The map orders its keys by n, workers, figure and then kind, so the kernel rows come out
        // in rising kind.
        for (const auto& [key, runs] : seconds) {
            if (key.n != n || key.workers != workers || key.figure != Figure::kernel) continue;
            row("ApplyEffectKernel kind " + std::to_string(key.kind) +
                    (key.kind == costliestKind ? " (costliest)" : ""),
                Summarise(runs));
        }
        row("RenderComposite", summary({n, workers, Figure::render}));
        row("Effect (FFT, kernel, inverse) + render", summary({n, workers, Figure::effect}));
    }
}
