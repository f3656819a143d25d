# Wine environment for running the window program; source this file, then:
#   lumivert_wine_env <folder> [ja|en]  WINEPREFIX=<folder>/wineprefix and the Japanese locale,
#                                   or <folder>/wineprefix-en and the English one
#   lumivert_xvfb_start <display>   a virtual X server on e.g. :90 (sets DISPLAY)
#   lumivert_prefix_prepare         create the prefix once, then fonts and registry on every run
#   lumivert_wine <program> [args]  run a Windows program in that environment
#   lumivert_wine_stop              end this prefix's wineserver
#   lumivert_xvfb_stop              end the X server started above
# Every Wine call must see the same locale and DISPLAY: a call with another locale rewrites the
# dialog font substitute, and a wineserver started without DISPLAY breaks later windows; so each
# locale has a prefix of its own.

if [ -x /usr/lib/wine/wine64 ]; then
  LUMIVERT_WINE_BIN=/usr/lib/wine/wine64
else
  LUMIVERT_WINE_BIN=wine
fi
if [ -x /usr/lib/wine/wineserver64 ]; then
  LUMIVERT_WINESERVER_BIN=/usr/lib/wine/wineserver64
else
  LUMIVERT_WINESERVER_BIN=wineserver
fi

lumivert_wine_env() {
  mkdir -p "$1"
  export WINEPREFIX
  WINEPREFIX="$(cd "$1" && pwd)/wineprefix"
  export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  if [ "${2:-ja}" = en ]; then
    WINEPREFIX="$WINEPREFIX-en"
    export LC_ALL=en_US.UTF-8 LANG=en_US.UTF-8
  else
    export LC_ALL=ja_JP.UTF-8 LANG=ja_JP.UTF-8
  fi
  export WINESERVER="$LUMIVERT_WINESERVER_BIN"
}

lumivert_wine() {
  "$LUMIVERT_WINE_BIN" "$@"
}

lumivert_wine_stop() {
  "$LUMIVERT_WINESERVER_BIN" -k 2>/dev/null || true
  "$LUMIVERT_WINESERVER_BIN" -w 2>/dev/null || true
}

# Japanese fonts for the faces the program asks for, no window manager (so closing a window
# costs nothing), and a crash ends the process instead of waiting on a dialog.
lumivert_registry_text() {
  printf '%s\r\n' \
    'Windows Registry Editor Version 5.00' '' \
    '[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes]' \
    '"ＭＳ ゴシック"="IPAGothic"' \
    '"MS Gothic"="IPAGothic"' \
    '"ＭＳ Ｐゴシック"="IPAPGothic"' \
    '"MS PGothic"="IPAPGothic"' \
    '"MS UI Gothic"="IPAPGothic"' \
    '"MS Shell Dlg"="IPAPGothic"' \
    '"MS Shell Dlg 2"="IPAPGothic"' '' \
    '[HKEY_CURRENT_USER\Software\Wine\X11 Driver]' \
    '"Decorated"="N"' \
    '"Managed"="N"' '' \
    '[HKEY_CURRENT_USER\Software\Wine\WineDbg]' \
    '"ShowCrashDialog"=dword:00000000' ''
}

lumivert_prefix_prepare() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Creating the Wine prefix $WINEPREFIX (once, about 15 s)"
    lumivert_wine wineboot -i >/dev/null 2>&1
    "$LUMIVERT_WINESERVER_BIN" -w
  fi
  local fonts="$WINEPREFIX/drive_c/windows/Fonts"
  mkdir -p "$fonts"
  # Without marlett the caption buttons and combo arrows show letters; no other Wine font
  # is copied (one of them would become the System font and break the controls).
  [ -f "$fonts/marlett.ttf" ] || cp /usr/share/wine/fonts/marlett.ttf "$fonts/"
  local registry="$WINEPREFIX/lumivert.reg"
  { printf '\xff\xfe'; lumivert_registry_text | iconv -f UTF-8 -t UTF-16LE; } >"$registry"
  local output status=0
  output="$(lumivert_wine reg import 'Z:'"$(printf '%s' "$registry" | tr / '\\')" 2>&1)" || status=$?
  if [ "$status" -ne 0 ]; then
    # Said, not swallowed: a caller under set -e would otherwise end without a word.
    printf 'reg import of %s failed (exit %s):\n%s\n' "$registry" "$status" "$output" >&2
    return "$status"
  fi
}

lumivert_xvfb_start() {
  local display="$1" number="${1#:}"
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  LUMIVERT_XVFB_PID=$!
  local waited=0
  # Ready when the server holding the display's lock is ours and it answers.
  until [ "$(cat "/tmp/.X$number-lock" 2>/dev/null | tr -dc 0-9)" = "$LUMIVERT_XVFB_PID" ] &&
    xdpyinfo -display "$display" >/dev/null 2>&1; do
    if ! kill -0 "$LUMIVERT_XVFB_PID" 2>/dev/null || [ "$waited" -ge 100 ]; then
      echo "Xvfb did not start on $display" >&2
      kill "$LUMIVERT_XVFB_PID" 2>/dev/null || true
      LUMIVERT_XVFB_PID=
      return 1
    fi
    sleep 0.1
    waited=$((waited + 1))
  done
  export DISPLAY="$display"
}

lumivert_xvfb_stop() {
  if [ -n "${LUMIVERT_XVFB_PID:-}" ]; then
    kill "$LUMIVERT_XVFB_PID" 2>/dev/null || true
    wait "$LUMIVERT_XVFB_PID" 2>/dev/null || true
    LUMIVERT_XVFB_PID=
  fi
}
