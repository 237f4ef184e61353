#!/usr/bin/env bash
# Runs a Windows program under wine, without a display and with wine's own messages off, in the prefix named
# by WINEPREFIX (default: build-win/wine of this repository). The prefix is created on first use, unattended;
# runs started at the same time wait for that instead of creating it twice.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$raiz/build-win/wine}
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="  # no prompt to install wine-mono or wine-gecko
unset DISPLAY WAYLAND_DISPLAY

if [[ ! -f $WINEPREFIX/system.reg ]]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  exec 9>"$WINEPREFIX.lock"
  flock 9
  if [[ ! -f $WINEPREFIX/system.reg ]]; then
    wineboot -i >/dev/null 2>&1
    wineserver -w
  fi
  exec 9>&-
fi
exec wine "$@"
