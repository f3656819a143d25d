#!/usr/bin/env bash
# The window program as a user first starts it: from the release zip (packed twice, the same
# bytes) and through scripts/run.sh. Each start must show the main window alone, no box.
# Usage: window_start_test.sh NATIVE_BUILD WINDOWS_BUILD WORK
# Exit code 77 (skipped) when the Windows build is missing.
set -euo pipefail
native_build="$1"
windows_build="$2"
work="$3"
if [ ! -f "$windows_build/lumivert.exe" ] || [ ! -f "$windows_build/cli/lumivert-cli.exe" ]; then
  echo "skipped: $windows_build has no lumivert.exe and cli/lumivert-cli.exe"
  exit 77
fi
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck source=../../scripts/wine-env.sh
source "$source_dir/scripts/wine-env.sh"
title="Lumivert Ver.1.3"
fail() { echo "FAIL: $*"; exit 1; }

zips="$work/window-start"
rm -rf "$zips"
mkdir -p "$zips/once" "$zips/twice"
for copy in once twice; do
  zip="$(SOURCE_DATE_EPOCH=1700000000 "$source_dir/scripts/windows-zip.sh" "$windows_build" \
    "$native_build/parameter.ini" "$zips/$copy")"
done
cmp "$zip" "$zips/once/$(basename "$zip")" || fail "two packings of the zip differ"
(cd "$zips" && unzip -q "$zip")
folder="$zips/$(basename "$zip" .zip)"
[ -f "$folder/parameter.ini" ] || fail "the zip has no parameter.ini"

for number in $(seq 80 89); do
  [ -e "/tmp/.X$number-lock" ] && continue
  lumivert_xvfb_start ":$number" 2>/dev/null && break
done
[ -n "${LUMIVERT_XVFB_PID:-}" ] || fail "no free X display among :80 to :89"
stop_all() {
  for prefix_folder in "$work" "$windows_build"; do
    lumivert_wine_env "$prefix_folder"
    lumivert_wine_stop
  done
  lumivert_xvfb_stop
}
trap stop_all EXIT

# The names of the visible windows once the first appears and things settle; fails when
# another window shows, or none within 30 s.
expect_main_window_alone() { # what was started
  local waited=0 names
  until xdotool search --onlyvisible --name . >/dev/null 2>&1; do
    [ "$waited" -lt 300 ] || fail "$1: no window within 30 s"
    sleep 0.1
    waited=$((waited + 1))
  done
  sleep 2
  names="$(for window in $(xdotool search --onlyvisible --name .); do xdotool getwindowname "$window"; done)"
  [ "$names" = "$title" ] || fail "$1: the windows shown are: $names"
  echo "ok   $1: the main window alone"
}

lumivert_wine_env "$work"
lumivert_prefix_prepare
"$LUMIVERT_WINE_BIN" "$folder/lumivert.exe" &
expect_main_window_alone "lumivert.exe from the zip"
lumivert_wine_stop
cmp "$folder/parameter.ini" "$native_build/parameter.ini" || fail "the zip's parameter.ini changed at the start"

# scripts/run.sh in the source tree, with the settings file it puts beside the exe.
if [ "$(cd "$windows_build" && pwd)" = "$source_dir/build/windows" ]; then
  rm -f "$windows_build/parameter.ini"
  # Its prefix made first: Wine shows a window of its own while it makes one.
  lumivert_wine_env "$windows_build"
  lumivert_prefix_prepare
  "$source_dir/scripts/run.sh" >"$work/run-sh.log" 2>&1 &
  expect_main_window_alone "scripts/run.sh"
  lumivert_wine_stop
else
  echo "skipped scripts/run.sh: it starts build/windows, not $windows_build"
fi
