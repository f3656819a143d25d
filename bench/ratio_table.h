#pragma once
// Collects the timings and prints each one as a ratio to FFTW's pair at the same N.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <tuple>

enum class Figure { fftwPair, forward, inverse, kernelNormal, kernelCostliest, render, effect };

struct FigureKey {
    int n;
    int workers; // 1, or 0 for every core
    Figure figure;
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
    std::map<FigureKey, double> seconds;
};
