#!/usr/bin/env bash
# scripts/wine-run.sh PROGRAM [ARGS...]: runs a Windows program under wine64,
# headless, in the prefix CORVANE_WINEPREFIX (build-windows/wineprefix
# unless set). The prefix is made on first use, with wine's own fonts copied
# in (Debian's wine does not load them otherwise) and the null graphics
# driver, so that windows can be made without a display. LANG is pinned:
# the ANSI code page follows it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${CORVANE_WINEPREFIX:-$here/build-windows/wineprefix}
export WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all LANG=C.UTF-8
wine=/usr/lib/wine/wine64
server=/usr/lib/wine/wineserver
mkdir -p "$(dirname "$WINEPREFIX")"
(
  flock 9
  if [ ! -f "$WINEPREFIX/.corvane-ready" ]; then
    rm -rf "$WINEPREFIX"
    "$wine" wineboot -i >/dev/null 2>&1
    "$server" -w
    cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
    "$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
    "$server" -w
    touch "$WINEPREFIX/.corvane-ready"
  fi
) 9>"$WINEPREFIX.lock"
exec "$wine" "$@"
