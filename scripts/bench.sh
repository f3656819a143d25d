#!/usr/bin/env bash
# Builds the benchmarks and prints the timings with their ratios to FFTW's r2c + c2r pair.
#   scripts/bench.sh [lumivert_bench options, e.g. --benchmark_filter='N=8192' --path=sse2]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${LUMIVERT_BENCH_DIR:-build/bench}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DLUMIVERT_BENCH=ON -DLUMIVERT_TESTS=OFF >/dev/null
cmake --build "$build" -j 8 --target lumivert_bench >/dev/null
# FFTW's plans are kept beside the program, so only the first run pays for measuring them.
cd "$build"
exec ./bench/lumivert_bench "$@"
