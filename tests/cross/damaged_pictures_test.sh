#!/usr/bin/env bash
# lumivert-cli.exe (WIC, under Wine) on damaged and hostile pictures: each is read or refused
# with its message, and none crashes the program or makes it hold the whole frame a header
# declares.
# Usage: damaged_pictures_test.sh NATIVE_CLI WINDOWS_BUILD WORK
# Exit code 77 (skipped) when the Windows build is missing.
set -euo pipefail
# shellcheck source=tests/cross/windows_cli_setup.sh
source "$(dirname "$0")/windows_cli_setup.sh" "$@" damaged-pictures
python3 "$source_dir/tests/cross/make_damaged_fixtures.py" "$pictures"
python3 "$source_dir/tests/cross/make_cross_fixtures.py" "$pictures"
# Wine has no WebP codec: the file is a real WebP all the same.
"$native" "$pictures/pattern.bmp" "$pictures/pattern.webp" --save-mode trimmed

# The largest resident size the program may reach on any of these pictures; a 30000 x 30000
# frame held whole is 900 MB.
largest_kib=$((256 * 1024))
failures=0
while IFS='|' read -r name expected_exit expected_text; do
  [ -n "$name" ] || continue
  output="$pictures/$name.out.bmp"
  status=0
  message="$(python3 - "$LUMIVERT_WINE_BIN" "$exe" "$(windows_path "$pictures/$name")" "$(windows_path "$output")" <<'PY'
import resource, subprocess, sys
run = subprocess.run(sys.argv[1:] + ["--save-mode", "trimmed"], capture_output=True)
peak_kib = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
print(run.stderr.decode("utf-8", "replace").strip().replace("\n", " "))
print(peak_kib)
sys.exit(run.returncode)
PY
  )" || status=$?
  peak_kib="$(printf '%s\n' "$message" | tail -n 1)"
  message="$(printf '%s\n' "$message" | sed '$d')"
  if [ "$status" -ne "$expected_exit" ] || [[ "$message" != *"$expected_text"* ]]; then
    echo "FAIL $name: exit $status, \"$message\" (expected exit $expected_exit, \"$expected_text\")"
    failures=$((failures + 1))
  elif [ "$peak_kib" -gt "$largest_kib" ]; then
    echo "FAIL $name: held $peak_kib KiB (more than $largest_kib)"
    failures=$((failures + 1))
  elif [ "$expected_exit" -eq 0 ] && [ "$(stat -c %s "$output")" -le 54 ]; then
    echo "FAIL $name: the output holds no pixel"
    failures=$((failures + 1))
  else
    echo "ok   $name: exit $status, ${message:-read}, peak $peak_kib KiB"
  fi
done <<'TABLE'
tiff-strip-offsets-count.tif|1|は TIFF ファイルですが、データが壊れています。
tiff-unknown-tag-and-byte-counts.tif|0|
tiff-60000-pages.tif|0|
tiff-one-strip-of-15000x15000.tif|1|は TIFF ファイルですが、展開に必要なメモリが許容範囲
gif-empty-frame.gif|1|は GIF ファイルですが、データが壊れています。
pattern.webp|1|は読み込めない画像形式です。
jpeg-64x64.jpg|0|
jpeg-cut-before-end-marker.jpg|1|は JPEG ファイルですが、データが壊れています。
jpeg-declaring-30000x30000.jpg|1|は JPEG ファイルですが、展開に必要なメモリが許容範囲
png-declaring-30000x30000.png|1|は PNG ファイルですが、展開に必要なメモリが許容範囲
bmp-bit-fields.bmp|0|
bmp-overlapping-bit-fields.bmp|1|は BMP ファイルですが、データが壊れています。
TABLE
[ "$failures" -eq 0 ]
