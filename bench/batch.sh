#!/usr/bin/env bash
# Times one batch over 200 pictures of 640 x 480 with --jobs = cores against the ideal: the time
# of one picture run alone on one core, x 200 / cores. Prints both and their ratio, and the
# processor time per picture of each, which other work on the machine hardly changes. Builds
# nothing: it runs the lumivert-cli already built.
#   bench/batch.sh [path/to/lumivert-cli]     (default build/native/cli/lumivert-cli)
# Environment: PICTURES (200), RUNS (medians of 5), EFFECT (3).
set -euo pipefail
shopt -s inherit_errexit
cli=$(realpath -m "${1:-$(dirname "$0")/../build/native/cli/lumivert-cli}")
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

# Runs the command $runs times; prints the median wall time and the median processor time
# (user + system) in seconds.
median_times() {
    local walls=() cpus=() took
    for ((r = 0; r < runs; ++r)); do
        # time reports on the group's standard error; the program's own goes to a file, shown on failure.
        took=$({ TIMEFORMAT='%R %U %S'; time "$@" >/dev/null 2>"$work/stderr" || { cat "$work/stderr" >&3; exit 1; }; } 2>&1)
        read -r wall user system <<<"$took"
        walls+=("$wall")
        cpus+=("$(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }')")
    done
    local middle=$(((runs + 1) / 2))
    echo "$(printf '%s\n' "${walls[@]}" | sort -g | sed -n "${middle}p")" \
         "$(printf '%s\n' "${cpus[@]}" | sort -g | sed -n "${middle}p")"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

exec 3>&2
times=$(median_times taskset -c 0 "$cli" --effect "$effect" "$work/picture.bmp" "$work/one.bmp")
read -r one one_cpu <<<"$times"
times=$(median_times "$cli" --effect "$effect" "$work"/in/*.bmp --output-dir "$work/out" --jobs "$cores")
read -r batch batch_cpu <<<"$times"
ideal=$(awk -v t="$one" -v n="$pictures" -v c="$cores" 'BEGIN { print t * n / c }')
printf 'one picture on one core   %8.3f s (median of %d)\n' "$one" "$runs"
printf 'ideal for %d on %d cores %8.3f s\n' "$pictures" "$cores" "$ideal"
printf 'batch, --jobs %-11d %8.3f s (median of %d)\n' "$cores" "$batch" "$runs"
printf 'ratio batch / ideal       %8s\n' "$(ratio "$batch" "$ideal")"
# Other programs on the machine lengthen the wall time but hardly the processor time.
printf 'processor time per picture: batch %.3f s, alone %.3f s, ratio %s\n' \
    "$(awk -v t="$batch_cpu" -v n="$pictures" 'BEGIN { print t / n }')" "$one_cpu" \
    "$(ratio "$(awk -v t="$batch_cpu" -v n="$pictures" 'BEGIN { print t / n }')" "$one_cpu")"
