#pragma once
// Threads over independent rows, columns and frequencies.
#include <functional>

// Workers ParallelFor uses: the set count, or every core when it is 0 (the default).
int WorkerCount();
void SetWorkerCount(int count);

// The workers a ParallelFor called now would use: fewer while other calls run beside it.
int WorkersOfACallNow();

// Calls body(begin, end) on contiguous chunks covering [0, count), one chunk per worker,
// and returns when every chunk is done. Chunks never overlap, so bodies that write only
// their own indices need no lock. Safe from several threads at once: the callers share one
// pool of threads and each caller works on its own chunks too.
void ParallelFor(int count, const std::function<void(int begin, int end)>& body);
