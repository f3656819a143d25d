#!/usr/bin/env bash
# Packs the Windows release zip from a Windows build folder: the two exes, the default
# parameter.ini (so the first start finds its settings), the README in Japanese and English
# with the window's screenshot, and the licence. Every entry carries SOURCE_DATE_EPOCH (default:
# the last commit's time) and no owner, so the same files give the same zip.
# Usage: windows-zip.sh WINDOWS_BUILD PARAMETER_INI OUT_DIR    (prints the zip's path)
set -euo pipefail
windows_build="$1"
settings="$2"
out="$(mkdir -p "$3" && cd "$3" && pwd)"
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
epoch="${SOURCE_DATE_EPOCH:-$(git -C "$source_dir" log -1 --format=%ct)}"

version="$(sed -n 's/^project(Lumivert VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")"
name="lumivert-$version-windows-x64"
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
mkdir "$stage/$name"
install -m 755 "$windows_build/lumivert.exe" "$windows_build/cli/lumivert-cli.exe" "$stage/$name/"
install -m 644 "$settings" "$source_dir/LICENSE" "$source_dir/docs/release/README.md" \
  "$source_dir/docs/after-effect.png" "$stage/$name/"
find "$stage/$name" -exec touch -h -d "@$epoch" {} +

rm -f "$out/$name.zip"
# -X: no owner or extra times; TZ=UTC: the entries' local times are the epoch's own.
(cd "$stage" && find "$name" | LC_ALL=C sort | TZ=UTC zip -q -X -@ "$out/$name.zip")
echo "$out/$name.zip"
