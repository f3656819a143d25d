#!/usr/bin/env bash
# Builds the benchmarks and prints the timings with their ratios to FFTW's r2c + c2r pair:
# the one-thread figures pinned to one core, then the every-core figures unpinned.
#   scripts/bench.sh [lumivert_bench options, e.g. --benchmark_filter='N=8192' --path=sse2]
#   scripts/bench.sh --window [lumivert_window_bench options]   # the window's steps
#   scripts/bench.sh --whole [whole_run.py options, e.g. --runs 5 --sizes 8192]
# LUMIVERT_BENCH_CPU chooses the core of the pinned runs (default 3), LUMIVERT_PEERS the peer's folder.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${LUMIVERT_BENCH_DIR:-build/bench}
cpu=${LUMIVERT_BENCH_CPU:-3}
scripts/install-packages.sh bench >/dev/null
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DLUMIVERT_BENCH=ON -DLUMIVERT_TESTS=OFF >/dev/null
cmake --build "$build" -j 8 --target lumivert_bench lumivert_window_bench lumivert-cli >/dev/null
build=$(cd "$build" && pwd)

if [ "${1:-}" = --whole ]; then
  shift
  # The peer and the big pictures sit beside the repository (CI clones it with shared/ beside it);
  # LUMIVERT_PEERS names them elsewhere, as for a worktree.
  peers=${LUMIVERT_PEERS:-$root/../shared/peers}
  whole=$build/whole
  mkdir -p "$whole"
  [ -x "$whole/peer_fftw" ] || sh "$peers/build.sh" "$whole" >/dev/null
  [ -e "$whole/big8192.bmp" ] || /usr/bin/python3 "$peers/make_big.py" "$whole"
  exec /usr/bin/python3 bench/whole_run.py --cli "$build/cli/lumivert-cli" --peer "$whole/peer_fftw" \
    --pictures "$whole" --work "$whole" --cpu "$cpu" "$@"
fi

program=lumivert_bench
if [ "${1:-}" = --window ]; then
  shift
  program=lumivert_window_bench
fi

# FFTW's plans are kept beside the program, so only the first run pays for measuring them.
cd "$build"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
taskset -c "$cpu" "./bench/$program" --workers=one "$@"
"./bench/$program" --workers=all "$@"
