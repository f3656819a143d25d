#pragma once
// An instruction-set path, chosen at first use or set by a test or benchmark, and read by
// every thread that transforms. Two first uses side by side both store the same best path.
#include <atomic>

template <class Path> class PathChoice {
public:
    template <class BestPath> Path Get(BestPath best) {
        int path = chosen.load(std::memory_order_relaxed);
        if (path < 0) {
            path = int(best());
            chosen.store(path, std::memory_order_relaxed);
        }
        return Path(path);
    }
    void Set(Path path) { chosen.store(int(path), std::memory_order_relaxed); }

private:
    std::atomic<int> chosen{-1};
};
