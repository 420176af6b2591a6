#!/usr/bin/env bash
# scripts/wine-run.sh PROGRAM [ARGS...]: runs a Windows program under wine64,
# headless, in the prefix CORVANE_WINEPREFIX (build-windows/wineprefix
# unless set). The prefix is made on first use, with wine's own fonts copied
# in (Debian's wine does not load them otherwise) and the null graphics
# driver, so that windows can be made without a display. LANG is pinned:
# the ANSI code page follows it.
#
# With CORVANE_WINE_GRAPHICS=x11 the prefix keeps wine's X11 driver instead,
# and windows go to the display named by DISPLAY: for tests on Xvfb, in a
# prefix of their own. A prefix made for the other driver is made anew.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${CORVANE_WINEPREFIX:-$here/build-windows/wineprefix}
graphics=${CORVANE_WINE_GRAPHICS:-null}
export WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all LANG=C.UTF-8
wine=/usr/lib/wine/wine64
server=/usr/lib/wine/wineserver
mkdir -p "$(dirname "$WINEPREFIX")"
(
  flock 9
  if [ "$(cat "$WINEPREFIX/.corvane-ready" 2>/dev/null)" != "$graphics" ]; then
    rm -rf "$WINEPREFIX"
    "$wine" wineboot -i >/dev/null 2>&1
    "$server" -w
    cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
    if [ "$graphics" = null ]; then
      "$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
      "$server" -w
    fi
    echo "$graphics" >"$WINEPREFIX/.corvane-ready"
  fi
) 9>"$WINEPREFIX.lock"
exec "$wine" "$@"
