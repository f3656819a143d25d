#pragma once
// Collects the timings of every repetition and prints the minimum and the median of each
// figure, with both as ratios to FFTW's pair at the same N and thread count.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

enum class Figure { fftwPair, forward, inverse, kernel, render, effect };

struct Summary {
    double minimum = 0.0;
    double median = 0.0;
    size_t runs = 0;
};

Summary Summarise(std::vector<double> runs);
// The cores this process may run on (fewer than the machine's under taskset).
int CpusAllowed();

struct FigureKey {
    int n;
    int workers; // 1, or 0 for every core
    Figure figure;
    int kind = 0; // the kernel kind of Figure::kernel
    auto operator<=>(const FigureKey&) const = default;
};

class RatioTable : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal.
    RatioTable(int costliestKind, bool colour)
        : ConsoleReporter(colour ? OO_Defaults : OO_Tabular), costliestKind(costliestKind) {}
    // The benchmark registered under name measures key.
    void Expect(const std::string& name, FigureKey key) { keys[name] = key; }
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    int costliestKind;
    std::map<std::string, FigureKey> keys;
    std::map<FigureKey, std::vector<double>> seconds; // one entry per repetition
};
