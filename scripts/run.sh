#!/usr/bin/env bash
# Installs what is missing, builds the Windows program and starts it under Wine on $DISPLAY.
# The program keeps its parameter.ini beside the exe in build/windows; the first run puts the
# default one there (from the native build), as the release zip ships it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh all
cmake --preset windows
cmake --build --preset windows -j "$(nproc)" --target lumivert
cmake --preset native
cmake --build --preset native -j "$(nproc)" --target default_settings
[ -f build/windows/parameter.ini ] || cp build/native/parameter.ini build/windows/

if [ -z "${DISPLAY:-}" ]; then
  echo "There is no display: DISPLAY is not set. Run scripts/run.sh from a desktop session" >&2
  echo "(or with ssh -X); the program was built as build/windows/lumivert.exe." >&2
  exit 1
fi
if ! xdpyinfo >/dev/null 2>&1; then
  echo "There is no display: the X server at DISPLAY=$DISPLAY does not answer." >&2
  exit 1
fi

source scripts/wine-env.sh
lumivert_wine_env build/windows
lumivert_prefix_prepare
cd build/windows
# The full path: the program finds its folder (and parameter.ini) from its command line.
exec "$LUMIVERT_WINE_BIN" "$PWD/lumivert.exe"
