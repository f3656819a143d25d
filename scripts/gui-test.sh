#!/usr/bin/env bash
# Runs the GUI checks of lumivert.exe under Wine in a virtual X server.
# Usage: gui-test.sh [--windows-build DIR] [--work DIR] [--locale ja|en] [group...]
#   --windows-build  the MinGW build folder (default build/windows)
#   --work           where the Wine prefix, the runs and the screenshot go (default: DIR/gui-test)
#   --locale         the Japanese locale (default) or the English one, each in its own prefix,
#                    runs and screenshots, so the two may run at the same time
#   group            first-start, main-window, ...; all groups when none is named
# Each group runs in a fresh folder holding only lumivert.exe and the driver, so it starts
# without a parameter.ini. Exit code 77 (skipped) when the program has not been built.
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
windows_build="$source_dir/build/windows"
work=""
locale=ja
groups=()
while [ $# -gt 0 ]; do
  case "$1" in
    --windows-build) windows_build="$2"; shift 2 ;;
    --work) work="$2"; shift 2 ;;
    --locale) locale="$2"; shift 2 ;;
    *) groups+=("$1"); shift ;;
  esac
done
[ -n "$work" ] || work="$windows_build/gui-test"

program="$windows_build/lumivert.exe"
driver="$windows_build/tests/gui/lumivert_gui_driver.exe"
for exe in "$program" "$driver"; do
  if [ ! -f "$exe" ]; then
    echo "skipped: $exe has not been built (cmake --preset windows && cmake --build --preset windows)"
    exit 77
  fi
done

# shellcheck source=wine-env.sh
source "$source_dir/scripts/wine-env.sh"
lumivert_wine_env "$work" "$locale"

cleanup() {
  lumivert_wine_stop
  lumivert_xvfb_stop
}
trap cleanup EXIT

started=""
for number in $(seq 90 99); do
  display=":$number"
  [ -e "/tmp/.X$number-lock" ] && continue
  if lumivert_xvfb_start "$display" 2>/dev/null; then
    started=yes
    break
  fi
done
if [ -z "$started" ]; then
  echo "no free X display among :90 to :99" >&2
  exit 1
fi
lumivert_prefix_prepare

if [ ${#groups[@]} -eq 0 ]; then
  mapfile -t groups < <(lumivert_wine "$driver" --list | tr -d '\r')
fi

suffix=""
[ "$locale" = ja ] || suffix="-$locale"
failed=0
for group in "${groups[@]}"; do
  run="$work/runs$suffix/$group"
  rm -rf "$run"
  mkdir -p "$run"
  cp "$program" "$driver" "$run/"
  # The command line's Windows build writes the reference pictures.
  [ -f "$windows_build/cli/lumivert-cli.exe" ] && cp "$windows_build/cli/lumivert-cli.exe" "$run/"
  # Drops files on the window from inside the program's process.
  [ -f "$windows_build/tests/gui/lumivert_drop_helper.dll" ] && cp "$windows_build/tests/gui/lumivert_drop_helper.dll" "$run/"
  echo "== $group (display $DISPLAY)"
  status=0
  timeout 150 "$LUMIVERT_WINE_BIN" "$run/lumivert_gui_driver.exe" "$group" | tr -d '\r' || status=$?
  [ "$status" -eq 0 ] || failed=1
  if [ -f "$run/main-window.bmp" ]; then
    /usr/bin/convert "$run/main-window.bmp" "$work/main-window$suffix.png"
    echo "screenshot: $work/main-window$suffix.png"
  fi
  for shot in "$run"/shot-*.bmp; do
    [ -f "$shot" ] || continue
    mkdir -p "$work/screenshots$suffix"
    name="$(basename "$shot" .bmp)"
    /usr/bin/convert "$shot" "$work/screenshots$suffix/$group-${name#shot-}.png"
    echo "screenshot: $work/screenshots$suffix/$group-${name#shot-}.png"
  done
done
exit "$failed"
