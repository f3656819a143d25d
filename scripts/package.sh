#!/usr/bin/env bash
# Builds the release files into dist/, from build folders of their own (build/release/) that
# hold only what is shipped, no tests:
#   lumivert-<version>-windows-x64.zip   the two exes, the default parameter.ini, a README
#                                        (Japanese and English) with the window's screenshot,
#                                        and the licence (scripts/windows-zip.sh)
#   lumivert-cli_<version>_amd64.deb     the command line for Debian 12 (apt install ./FILE)
#   liblumivert1_<version>_amd64.deb     the C API's library, and liblumivert-dev_... to build
#                                        against it
# SOURCE_DATE_EPOCH (default: the last commit's time) stamps them all, so a second run gives the
# same bytes.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"
export SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}"

scripts/install-packages.sh all

release=build/release
cmake --preset windows -B "$release/windows" -DLUMIVERT_TESTS=OFF
cmake --build "$release/windows" -j "$jobs" --target lumivert lumivert-cli
cmake --preset native -B "$release/native" -DLUMIVERT_TESTS=OFF
cmake --build "$release/native" -j "$jobs"

mkdir -p dist
scripts/windows-zip.sh "$release/windows" "$release/native/parameter.ini" dist

version="$(sed -n 's/^project(Lumivert VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
rm -rf "$release/deb"
cpack --config "$release/native/CPackConfig.cmake" -B "$release/deb"
for package in lumivert-cli liblumivert1 liblumivert-dev; do
  cp "$release/deb/${package}_${version}_amd64.deb" dist/
  echo "dist/${package}_${version}_amd64.deb"
done
