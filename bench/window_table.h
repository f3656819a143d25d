#pragma once
// Collects the timings of every repetition of the window's steps and prints one table: a row
// per step, the median at each N, and for a step with a peer its ratio to FFTW's pair at the
// same N in the same run.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

class WindowTable : public benchmark::ConsoleReporter {
public:
    WindowTable(bool oneCore, bool colour)
        : ConsoleReporter(colour ? OO_Defaults : OO_Tabular), oneCore(oneCore) {}
    // The benchmark registered under name times step at N; the peer's step is peerStep.
    void Expect(const std::string& name, const std::string& step, int n, bool hasPeer);
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

    static constexpr const char* peerStep = "FFTW r2c + c2r pair (peer)";

private:
    struct Cell {
        std::string step;
        int n;
    };
    bool oneCore;
    std::map<std::string, Cell> cells;
    std::vector<std::string> steps; // in the order registered
    std::map<std::string, bool> peered;
    std::vector<int> sizes;
    std::map<std::pair<std::string, int>, std::vector<double>> seconds; // one entry per repetition
};
