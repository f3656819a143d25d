/*
 * Sums up benchmark timings in one table after the library's own console output. Expect ties each
 * benchmark name to a step and a size, and has to be called before the runs are reported, since
 * ReportRuns drops names it does not find. ReportRuns files the time of each usable repetition
 * under its step and size, and Finalize reduces those lists to medians and ratios. Rows and
 * columns keep the order in which Expect first met them.
 */
#include "window_table.h"

#include <algorithm>
#include <cstdio>
#include <thread>

#include "ratio_table.h"

void WindowTable::Expect(const std::string& name, const std::string& step, int n, bool hasPeer) {
    cells[name] = {step, n};
    if (std::find(steps.begin(), steps.end(), step) == steps.end()) steps.push_back(step);
    if (std::find(sizes.begin(), sizes.end(), n) == sizes.end()) sizes.push_back(n);
    peered[step] = hasPeer;
}

void WindowTable::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // The library also passes its aggregates (mean, median, deviation) through here; counting
        // them as repetitions would skew the median. Zero iterations would divide by zero below.
        if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
        // The accumulated time spans all iterations of a repetition: 0.5 s over 100 iterations is
        // stored as 0.005 and printed as 5.00 ms.
        const auto cell = cells.find(run.run_name.function_name);
        if (cell != cells.end())
            seconds[{cell->second.step, cell->second.n}].push_back(run.real_accumulated_time /
                                                                   double(run.iterations));
    }
}

void WindowTable::Finalize() {
    ConsoleReporter::Finalize();
    std::printf("\nThe window's steps on %s (%d of %u cores allowed): median of the warm repetitions "
                "(one untimed run first) in ms; a step with a peer also as a ratio to FFTW's "
                "single-precision r2c + c2r pair (FFTW_MEASURE, planning excluded) on as many "
                "threads at the same N, measured in this run.\n",
                oneCore ? "one core" : "every core", CpusAllowed(), std::thread::hardware_concurrency());
    std::printf("  %-40s", "");
    for (int n : sizes) std::printf(" %18s", ("N = " + std::to_string(n)).c_str());
    std::printf("\n");
    for (const std::string& step : steps) {
        std::printf("  %-40s", step.c_str());
        for (int n : sizes) {
            // Indexing creates an empty list for a pair that was not timed; its summary then has
            // no runs and prints as a dash.
            const Summary s = Summarise(seconds[{step, n}]);
            const Summary peer = Summarise(seconds[{peerStep, n}]);
            if (s.runs == 0)
                std::printf(" %18s", "-");
            else if (peered[step] && peer.runs)
                std::printf(" %9.2f (%5.2fx)", 1e3 * s.median, s.median / peer.median);
            else
                std::printf(" %9.2f %8s", 1e3 * s.median, "");
        }
        std::printf("\n");
    }
}
