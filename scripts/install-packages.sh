#!/usr/bin/env bash
# Installs, with apt-get, whichever of the build and test packages are missing.
# Usage: install-packages.sh [build|bench|fuzz|all]   (build: the native build and its tests only;
#   bench: the build and what the whole-run benchmark's picture maker needs;
#   fuzz: the build and clang with libFuzzer for scripts/fuzz.sh)
set -euo pipefail

# libvips reads and writes the pictures on Linux; dpkg-dev gives CPack the Debian package's
# dependencies, help2man its manual page, and lintian checks it; zip packs the Windows release;
# zlib (natively and for MinGW) compresses the own PNG writer's rows.
build_packages=(cmake g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev libfftw3-dev
  libvips-dev zlib1g-dev dpkg-dev python3 help2man lintian zip)
windows_packages=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 libz-mingw-w64-dev
  wine wine64 fonts-wine xvfb xauth x11-utils x11-apps xdotool imagemagick fonts-ipafont-gothic locales
  libxrender1 libxrandr2 libxi6 libxcursor1 libxinerama1 libxcomposite1 libxfixes3 libfreetype6 libfontconfig1)

bench_packages=(python3-numpy)
# libclang-rt-14-dev holds libFuzzer and the sanitizer runtimes for clang 14.
fuzz_packages=(clang libclang-rt-14-dev)

wanted=("${build_packages[@]}")
case "${1:-all}" in
  bench) wanted+=("${bench_packages[@]}") ;;
  fuzz) wanted+=("${fuzz_packages[@]}") ;;
  all) wanted+=("${windows_packages[@]}" "${fuzz_packages[@]}") ;;
esac

missing=()
for package in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The Japanese locale, and the English one the GUI tests also run under.
if [ "${1:-all}" = all ] && ! { locale -a 2>/dev/null | grep -qi '^ja_JP\.utf8$' &&
  locale -a 2>/dev/null | grep -qi '^en_US\.utf8$'; }; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  for name in ja_JP en_US; do
    "${sudo_cmd[@]}" sed -i "s/^# *$name.UTF-8 UTF-8/$name.UTF-8 UTF-8/" /etc/locale.gen
    grep -q "^$name.UTF-8 UTF-8" /etc/locale.gen || echo "$name.UTF-8 UTF-8" | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  done
  "${sudo_cmd[@]}" locale-gen
fi
