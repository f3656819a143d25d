#!/usr/bin/env bash
# The libFuzzer targets under AddressSanitizer and UndefinedBehaviorSanitizer.
# Usage: fuzz.sh --list                     the target names, one a line
#        fuzz.sh TARGET SECONDS [JOBS]      builds what is missing, then fuzzes TARGET for
#                                           SECONDS on its corpus (JOBS parallel workers, default 1)
# Exits non-zero on any finding; the input that failed is left in build/fuzz/findings/TARGET/.
# The corpus grows in build/fuzz/corpus/TARGET from the seeds fuzz/make_seeds.py writes.
set -euo pipefail
cd "$(dirname "$0")/.."

targets=(load settings options view)
usage() { echo "usage: $0 --list | TARGET SECONDS [JOBS]" >&2; exit 2; }

if [ "${1:-}" = --list ]; then
  printf '%s\n' "${targets[@]}"
  exit 0
fi
[ $# -ge 2 ] || usage
target=$1 seconds=$2 jobs=${3:-1}
[[ " ${targets[*]} " == *" $target "* ]] || { echo "unknown target: $target" >&2; usage; }
[[ $seconds =~ ^[0-9]+$ && $jobs =~ ^[1-9][0-9]*$ ]] || usage

scripts/install-packages.sh fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j 8 --target "fuzz_$target"

build=build/fuzz
python3 fuzz/make_seeds.py "$build/seeds"
corpus=$build/corpus/$target findings=$build/findings/$target
mkdir -p "$corpus" "$findings"

# Picture sizes stay small: 12 KB holds every seed, and larger inputs only read further.
# A decode may hold 640 MiB at once; a header-only bomb the budget missed grows past the
# resident limit once its frame is decoded. No lower limit for a single allocation: libvips
# reserves a lossless WebP's whole frame (up to 1 GiB, untouched) while it reads the header,
# before the budget refuses it.
options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=1200 -max_len=16384
         -close_fd_mask=3 -print_final_stats=1 -artifact_prefix="$findings/")
[ "$jobs" -gt 1 ] && options+=(-fork="$jobs")
# Stack traces of allocations are left short: they cost more than the rest of a small run.
export ASAN_OPTIONS=${ASAN_OPTIONS:-malloc_context_size=2:detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
# Kept crashers first, so a fault that came back shows at once.
"$build/fuzz/fuzz_$target" "${options[@]}" "$corpus" "$build/seeds/$target" fuzz/crashers/"$target"
