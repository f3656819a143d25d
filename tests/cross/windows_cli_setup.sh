# shellcheck shell=bash
# Shared start of the tests that run lumivert-cli.exe under Wine; source it with the test's
# arguments NATIVE_CLI WINDOWS_BUILD WORK and the name of its pictures folder. It sets native,
# exe, source_dir and pictures (a fresh folder under WORK), prepares the Wine prefix and stops
# its server at exit, and defines windows_path. Exits 77 (skipped) when the Windows build is
# missing.
# shellcheck disable=SC2034 # native and pictures are for the sourcing test
native="$1"
windows_build="$2"
work="$3"
exe="$windows_build/cli/lumivert-cli.exe"
if [ ! -f "$exe" ]; then
  echo "skipped: $exe has not been built"
  exit 77
fi
source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
# shellcheck source=scripts/wine-env.sh
source "$source_dir/scripts/wine-env.sh"
lumivert_wine_env "$work"
trap lumivert_wine_stop EXIT
lumivert_prefix_prepare

pictures="$work/$4"
rm -rf "$pictures"
mkdir -p "$pictures"

windows_path() { printf 'Z:%s' "$(printf '%s' "$1" | tr / '\\')"; }
