#!/usr/bin/env bash
# Runs one case of atspi_reading.py in a world of its own: a private X server
# (Xvfb), a private D-Bus session, in which the accessibility bus and its
# registry start on demand, and a stand-in xdg-open that records what the
# programs open. Everything it started ends with it.
#
#   run_atspi_test.sh SCRIPT CASE PROGRAM...
#
# Exits 77 (a skip) only when the AT-SPI client packages are not installed;
# scripts/install-deps.sh installs them.
set -euo pipefail

script=$1
shift

python=/usr/bin/python3
missing=()
command -v Xvfb >/dev/null || missing+=(xvfb)
command -v dbus-launch >/dev/null || missing+=(dbus-x11)
command -v xdotool >/dev/null || missing+=(xdotool)
[ -x /usr/libexec/at-spi-bus-launcher ] || missing+=(at-spi2-core)
"$python" -c 'import pyatspi' 2>/dev/null || missing+=(python3-pyatspi)
if [ ${#missing[@]} -gt 0 ]; then
  echo "SKIP: not installed: ${missing[*]}"
  exit 77
fi

work=$(mktemp -d)
xvfb_pid=
bus_pid=
finish() {
  # The session bus ends the accessibility bus launcher, which ends the
  # accessibility bus and its registry.
  [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT

# Xvfb picks a free display and writes its number once it is ready; it never
# resets when its last client goes (dbus-launch's helper is one), which
# would refuse a program that connects meanwhile.
Xvfb -displayfd 4 -screen 0 1280x1024x24 -nolisten tcp -noreset 4>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log"; exit 1; }
  sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
# And that it takes a client.
for _ in $(seq 100); do
  xdotool getdisplaygeometry >/dev/null 2>&1 && break
  sleep 0.1
done

eval "$(dbus-launch --sh-syntax)"
bus_pid=$DBUS_SESSION_BUS_PID

mkdir -p "$work/bin" "$work/runtime"
chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
export CORVANE_TEST_BIN="$work/bin"
export CORVANE_OPENED="$work/opened"
cat >"$work/bin/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$@" >> '$CORVANE_OPENED'
EOF
chmod +x "$work/bin/xdg-open"
unset QT_QPA_PLATFORM

# timeout ends the script and the programs it started, as one process group.
timeout --kill-after=5 150 "$python" "$script" "$@"
