#!/usr/bin/env bash
# Builds README's C example against liblumivert as the Debian packages install it, once with
# pkg-config and once with find_package(Lumivert), and checks that both write what
# lumivert-cli writes for the same options, byte for byte; and that the library shows only
# its C API.
# Usage: api_install_test.sh BUILD_DIR SOURCE_DIR [LINK_FLAGS]
set -euo pipefail
build="$1"
source="$2"
link_flags="${3:-}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log"
  exit 1
}
# Unpacked as dpkg lays the three packages out; the dependencies are this machine's.
root="$work/root"
for deb in "$work"/out/*.deb; do dpkg-deb -x "$deb" "$root"; done
multiarch="$(dpkg-architecture -qDEB_HOST_MULTIARCH)"

library="$root/usr/lib/$multiarch/liblumivert.so.1"
[ "$(readelf -d "$library" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')" = liblumivert.so.1 ] || fail "soname"
others="$(nm -D --defined-only "$library" | awk '{print $3}' | grep -v '^lumivert_' || true)"
[ -z "$others" ] || fail "exported beside the C API: $others"

# The first C block of README is the example.
mkdir -p "$work/example"
awk '/^```c$/ {inside = 1; next} inside && /^```$/ {exit} inside' "$source/README.md" >"$work/example/glow.c"
[ -s "$work/example/glow.c" ] || fail "no C example in README.md"

export PKG_CONFIG_PATH="$root/usr/lib/$multiarch/pkgconfig"
# shellcheck disable=SC2046,SC2086
cc -std=c99 -Wall -Wextra -Werror -o "$work/glow-pkg-config" "$work/example/glow.c" \
  $(pkg-config --cflags --libs lumivert) $link_flags || fail "build with pkg-config"

cat >"$work/example/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(glow C)
find_package(Lumivert 1 REQUIRED)
add_executable(glow glow.c)
target_link_libraries(glow PRIVATE Lumivert::lumivert)
CMAKE
cmake -S "$work/example" -B "$work/example-build" -DCMAKE_PREFIX_PATH="$root/usr" \
  -DCMAKE_EXE_LINKER_FLAGS="$link_flags" >"$work/cmake.log" 2>&1 ||
  { cat "$work/cmake.log"; fail "configure with find_package"; }
cmake --build "$work/example-build" >>"$work/cmake.log" 2>&1 || { cat "$work/cmake.log"; fail "build with find_package"; }

python3 "$source/tools/make_sample_picture.py" "$work/night.bmp" >/dev/null
cli="$root/usr/bin/lumivert-cli"
for extension in bmp png; do
  "$cli" "$work/night.bmp" "$work/cli.$extension" --effect 3 --lightness 520 --original-level 255 --save-mode trimmed
  LD_LIBRARY_PATH="$root/usr/lib/$multiarch" "$work/glow-pkg-config" "$work/night.bmp" "$work/pkg-config.$extension" ||
    fail "pkg-config build's run to $extension"
  "$work/example-build/glow" "$work/night.bmp" "$work/find-package.$extension" ||
    fail "find_package build's run to $extension"
  cmp "$work/cli.$extension" "$work/pkg-config.$extension" || fail "pkg-config build's $extension differs"
  cmp "$work/cli.$extension" "$work/find-package.$extension" || fail "find_package build's $extension differs"
done
if "$work/example-build/glow" "$work/missing.bmp" "$work/none.bmp" 2>"$work/missing.log"; then fail "missing input"; fi
grep -q "cannot be opened" "$work/missing.log" || { cat "$work/missing.log"; fail "no message of the missing input"; }
echo "ok: README's example against $(cd "$work/out" && echo *.deb)"
