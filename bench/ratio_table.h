#pragma once
// Collects the timings of every repetition and prints the minimum and the median of each
// figure, with both as ratios to FFTW's pair at the same N and thread count.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

// gallery: the forty tiles of defaultGalleryTile from a picture at N, a time without a peer.
enum class Figure { fftwPair, forward, inverse, kernel, render, effect, gallery };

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
