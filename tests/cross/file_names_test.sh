#!/usr/bin/env bash
# lumivert-cli.exe under Wine with names outside every ANSI code page, its own expansion of
# '*' and '?' when run from cmd.exe, and paths past 260 characters.
# Usage: file_names_test.sh NATIVE_CLI WINDOWS_BUILD WORK
# Exit code 77 (skipped) when the Windows build is missing.
set -euo pipefail
# shellcheck source=tests/cross/windows_cli_setup.sh
source "$(dirname "$0")/windows_cli_setup.sh" "$@" file-names
python3 "$source_dir/tests/cross/make_cross_fixtures.py" "$pictures"
cd "$pictures"
cp "$exe" lumivert-cli.exe

failures=0
check() { # what, then the command that must succeed
  local what="$1"
  shift
  if "$@"; then echo "ok   $what"; else echo "FAIL $what"; failures=$((failures + 1)); fi
}

# A PNG gives the same file on both platforms, so the native run says what the exe must write.
"$native" pattern.bmp "café_사진_🌟.png" --save-mode trimmed
"$native" "café_사진_🌟.png" expected.png --effect 3
lumivert_wine lumivert-cli.exe "café_사진_🌟.png" "出力_🌟.png" --effect 3
check "café_사진_🌟.png read, 出力_🌟.png written" cmp -s expected.png "出力_🌟.png"
printf 'effect = 3\n' >"設定_🌟.ini"
lumivert_wine lumivert-cli.exe --config "設定_🌟.ini" "café_사진_🌟.png" "設定から_🌟.png"
check "options read from 設定_🌟.ini" cmp -s expected.png "設定から_🌟.png"

# "-" as INPUT and as --background: standard input through a scratch file of the system's
# temporary folder, gone when the run ends.
temporary="$(lumivert_wine winepath -u "$(lumivert_wine cmd /c 'echo %TEMP%' | tr -d '\r')" | tr -d '\r')"
lumivert_wine lumivert-cli.exe - piped.png --effect 3 <"café_사진_🌟.png"
check "- reads standard input" cmp -s expected.png piped.png
"$native" pattern.bmp expected-background.png --background "café_사진_🌟.png"
lumivert_wine lumivert-cli.exe pattern.bmp background.png --background - <"café_사진_🌟.png"
check "--background - reads standard input" cmp -s expected-background.png background.png
check "no scratch file left in $temporary" bash -c '[ -d "$0" ] && ! compgen -G "$0/lumivert-*.tmp"' "$temporary"

status=0
lumivert_wine lumivert-cli.exe "欠けた_🌟.png" x.bmp 2>message.txt || status=$?
check "a missing 欠けた_🌟.png is named in UTF-8 (exit 1)" \
  bash -c '[ "$0" -eq 1 ] && grep -q "欠けた_🌟.png" message.txt' "$status"

mkdir bmps
for name in a.bmp "b 表.bmp" "c_🌟.bmp" d.BMP; do cp pattern.bmp "bmps/$name"; done
cp "café_사진_🌟.png" bmps/e.png
(cd bmps && lumivert_wine cmd /c "..\\lumivert-cli.exe --effect 3 *.bmp --output-dir out")
check "*.bmp from cmd /c: one output a BMP, and only those" \
  bash -c '[ "$(cd bmps/out && printf "%s\n" * | sort)" = "$(printf "%s\n" a.bmp "b 表.bmp" "c_🌟.bmp" d.BMP | sort)" ]'
(cd bmps && lumivert_wine cmd /c "..\\lumivert-cli.exe ?.bmp --output-dir one")
check "?.bmp matches the one-character names, whatever their case" \
  bash -c '[ "$(cd bmps/one && printf "%s\n" * | sort)" = "$(printf "%s\n" a.bmp d.BMP | sort)" ]'

status=0
lumivert_wine cmd /c "lumivert-cli.exe nothing*.bmp x.bmp" 2>message.txt || status=$?
check "a pattern matching nothing stays as given and fails (exit 1)" \
  bash -c '[ "$0" -eq 1 ] && grep -q "nothing\*.bmp" message.txt && [ ! -e x.bmp ]' "$status"

# 9 x 34 characters of folders under the work folder: past 260 whatever the work folder.
long="$pictures/$(printf 'folder_%02d_abcdefghijklmnopqrstuvwx/' $(seq 1 9))"
mkdir -p "$long"
cp pattern.bmp "$long/長い_🌟.bmp"
lumivert_wine lumivert-cli.exe "$(windows_path "$long")長い_🌟.bmp" "$(windows_path "$long")out.png" --effect 3
lumivert_wine lumivert-cli.exe "$(windows_path "$long")長い_🌟.bmp" "$(windows_path "$long")out.jpg"
lumivert_wine lumivert-cli.exe "$(windows_path "$long")*.bmp" --output-dir "$(windows_path "$long")made\\here"
"$native" pattern.bmp expected-long.png --effect 3
check "a path of ${#long} characters read and written (PNG, JPEG, a made folder)" \
  bash -c 'cmp -s expected-long.png "$0/out.png" && [ -s "$0/out.jpg" ] && [ -f "$0/made/here/長い_🌟.bmp" ]' "$long"
[ "$failures" -eq 0 ]
