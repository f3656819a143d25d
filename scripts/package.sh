#!/usr/bin/env bash
# Builds the release files into dist/:
#   lumivert-<version>-windows-x64.zip   the two exes, a README (Japanese and English) with
#                                        the window's screenshot, and the licence
#   lumivert-cli_<version>_amd64.deb     the command line for Debian 12 (apt install ./FILE)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"

scripts/install-packages.sh all

cmake --preset windows
cmake --build --preset windows -j "$jobs"
cmake --preset native
cmake --build --preset native -j "$jobs"

version="$(sed -n 's/^project(Lumivert VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
name="lumivert-$version-windows-x64"
release=build/release
rm -rf "$release"
mkdir -p "$release/$name" dist

cp build/windows/lumivert.exe build/windows/cli/lumivert-cli.exe LICENSE \
  docs/release/README.md docs/after-effect.png "$release/$name/"
rm -f "dist/$name.zip"
(cd "$release" && cmake -E tar cf "../../dist/$name.zip" --format=zip "$name")

cpack --config build/native/CPackConfig.cmake -B "$release/deb"
cp "$release/deb/lumivert-cli_${version}_amd64.deb" dist/

echo "dist/$name.zip"
echo "dist/lumivert-cli_${version}_amd64.deb"
