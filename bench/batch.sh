#!/usr/bin/env bash
# Times one batch over 200 pictures of 640 x 480 with --jobs = cores against the ideal: the time
# of one picture run alone on one core, x 200 / cores. Prints both and their ratio. Builds
# nothing: it runs the lumivert-cli already built.
#   bench/batch.sh [path/to/lumivert-cli]     (default build/native/cli/lumivert-cli)
# Environment: PICTURES (200), RUNS (medians of 5), EFFECT (3).
set -euo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")/.."
cli=$(realpath "${1:-build/native/cli/lumivert-cli}")
pictures=${PICTURES:-200}
runs=${RUNS:-5}
effect=${EFFECT:-3}
cores=$(nproc)
if [[ ! -x $cli ]]; then
    echo "bench/batch.sh: no lumivert-cli at $cli; build it first (cmake --build --preset native)" >&2
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A dark gradient with bright points, so the effect has something to spread.
python3 - "$work/picture.bmp" <<'PY'
import struct, sys
w, h = 640, 480
row = (3 * w + 3) & ~3
pixels = bytearray()
for y in range(h):
    line = bytearray()
    for x in range(w):
        bright = (x % 97 < 3) and (y % 71 < 3)
        line += bytes((250, 245, 240)) if bright else bytes((x * 40 // w, 20, y * 60 // h))
    pixels += line + bytes(row - 3 * w)
header = b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54)
header += struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 0, 0, 0, 0)
open(sys.argv[1], "wb").write(header + pixels)
PY
mkdir "$work/in" "$work/out"
for ((k = 0; k < pictures; ++k)); do cp "$work/picture.bmp" "$work/in/$k.bmp"; done

# Median wall time in seconds of running the command $runs times.
median_seconds() {
    local times=()
    for ((r = 0; r < runs; ++r)); do
        local start end
        start=$(date +%s.%N)
        "$@" >/dev/null 2>"$work/stderr" || { cat "$work/stderr" >&2; exit 1; }
        end=$(date +%s.%N)
        times+=("$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')")
    done
    printf '%s\n' "${times[@]}" | sort -g | sed -n "$(((runs + 1) / 2))p"
}

one=$(median_seconds taskset -c 0 "$cli" --effect "$effect" "$work/picture.bmp" "$work/one.bmp")
batch=$(median_seconds "$cli" --effect "$effect" "$work"/in/*.bmp --output-dir "$work/out" --jobs "$cores")
ideal=$(awk -v t="$one" -v n="$pictures" -v c="$cores" 'BEGIN { print t * n / c }')
printf 'one picture on one core   %8.3f s (median of %d)\n' "$one" "$runs"
printf 'ideal for %d on %d cores %8.3f s\n' "$pictures" "$cores" "$ideal"
printf 'batch, --jobs %-11d %8.3f s (median of %d)\n' "$cores" "$batch" "$runs"
printf 'ratio batch / ideal       %8.2f\n' "$(awk -v b="$batch" -v i="$ideal" 'BEGIN { print b / i }')"
