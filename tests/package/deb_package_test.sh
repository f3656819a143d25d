#!/usr/bin/env bash
# Builds the Debian packages from a native build folder and checks them: lintian finds nothing
# to say of any of the three and two builds give the same bytes; the command line's has its
# name, its files and its dependencies, and the program it installs runs, finding its
# picture-format module where it is installed and telling so where the module is gone.
# Usage: deb_package_test.sh BUILD_DIR
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

export SOURCE_DATE_EPOCH=1700000000
version="$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")"
for out in out again; do
  cpack --config "$build/CPackConfig.cmake" -B "$work/$out" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log"
    exit 1
  }
done
deb="$work/out/lumivert-cli_${version}_amd64.deb"
[ -f "$deb" ] || { echo "no $deb"; ls "$work/out"; exit 1; }

fail() { echo "FAIL: $*"; exit 1; }
# lintian says "running with root privileges is not recommended!" on standard error as root.
for package in "$deb" "$work/out/liblumivert1_${version}_amd64.deb" "$work/out/liblumivert-dev_${version}_amd64.deb"; do
  [ -f "$package" ] || fail "no $package"
  cmp "$package" "$work/again/$(basename "$package")" || fail "two builds of $(basename "$package") differ"
  lintian_output="$(lintian "$package" 2>/dev/null)" || fail "lintian: $lintian_output"
  [ -z "$lintian_output" ] || fail "lintian: $lintian_output"
done
[ "$(dpkg-deb -f "$deb" Package)" = lumivert-cli ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Architecture)" = amd64 ] || fail "architecture"
depends="$(dpkg-deb -f "$deb" Depends)"
grep -q 'libvips42' <<<"$depends" || fail "no libvips42 in: $depends"
grep -q 'libstdc++6' <<<"$depends" || fail "no libstdc++6 in: $depends"

files="$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' | sort)"
expected="$(printf '%s\n' ./usr/bin/lumivert-cli ./usr/lib/lumivert/modules/liblumivert-picture-formats.so \
  ./usr/share/doc/lumivert-cli/changelog.gz ./usr/share/doc/lumivert-cli/copyright \
  ./usr/share/man/man1/lumivert-cli.1.gz)"
[ "$files" = "$expected" ] || fail "files: $files"

# Installed into an empty root, as dpkg would lay it out; the dependencies are this machine's.
mkdir -p "$work/root/var/lib/dpkg/updates" "$work/root/var/lib/dpkg/info"
touch "$work/root/var/lib/dpkg/status"
dpkg --root="$work/root" --force-depends --force-not-root --log=/dev/null -i "$deb" >"$work/dpkg.log" 2>&1 || {
  cat "$work/dpkg.log"
  fail "dpkg --root"
}
dpkg --root="$work/root" -s lumivert-cli | grep -q '^Status: install ok installed' || fail "not installed"
"$work/root/usr/bin/lumivert-cli" --version | grep -q "lumivert-cli" || fail "--version"
grep -q "MIT License" "$work/root/usr/share/doc/lumivert-cli/copyright" || fail "copyright"

# A 1 x 1 BMP, through PNG (the module) and back.
cli="$work/root/usr/bin/lumivert-cli"
python3 - "$work/a.bmp" <<'BMP'
import struct, sys
header = struct.pack("<2sIHHI", b"BM", 58, 0, 0, 54)
info = struct.pack("<IiiHHIIiiII", 40, 1, 1, 1, 24, 0, 4, 2835, 2835, 0, 0)
open(sys.argv[1], "wb").write(header + info + bytes([10, 200, 30, 0]))
BMP
"$cli" "$work/a.bmp" "$work/b.png" >"$work/png.log" 2>&1 || { cat "$work/png.log"; fail "BMP to PNG"; }
"$cli" "$work/b.png" "$work/c.bmp" >"$work/bmp.log" 2>&1 || { cat "$work/bmp.log"; fail "PNG to BMP"; }
rm "$work/root/usr/lib/lumivert/modules/liblumivert-picture-formats.so"
"$cli" "$work/a.bmp" "$work/d.bmp" >"$work/own.log" 2>&1 || { cat "$work/own.log"; fail "BMP without the module"; }
if "$cli" "$work/b.png" "$work/e.bmp" >"$work/gone.log" 2>&1; then fail "PNG read without the module"; fi
grep -q "liblumivert-picture-formats.so" "$work/gone.log" || { cat "$work/gone.log"; fail "no word of the module"; }
echo "ok: $(basename "$deb") depends on: $depends"
