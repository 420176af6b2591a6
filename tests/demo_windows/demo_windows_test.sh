#!/usr/bin/env bash
# demo_windows_test.sh CASE CORVANE_EXE PROBE_EXE CARS_CV PREFIX SCREENSHOTS
#
# One end-to-end case of the Windows demo: corvane.exe under wine64 with its
# X11 driver on a private Xvfb, in the prefix PREFIX (made on first use by
# scripts/wine-run.sh), driven with xdotool and read by probe.exe under the
# same wineserver. A stand-in xdg-open first on PATH logs what wine hands it
# when a link is opened. Pictures of the window go to SCREENSHOTS.
#
#   MissingOutline  no cars.cv: the error box, then the form with no nodes
#   Links           the demo's cars.cv, its form centred at its size: hovering
#                   Audi's site shows it in the status bar, plain text
#                   clears it, a click opens it
#   NonAsciiLink    the same for a target in UTF-8 beyond the code page
#   LongLink        a target longer than the shell takes: the status bar
#                   shows its start, a click opens nothing and the error box
#                   says why
set -euo pipefail
case_name=$1 demo=$2 probe_exe=$3 outline=$4 prefix=$5 screenshots=$6
root=$(cd "$(dirname "$0")/../.." && pwd)
export CORVANE_WINEPREFIX=$prefix CORVANE_WINE_GRAPHICS=x11
wine_run=$root/scripts/wine-run.sh

work=$(mktemp -d)
xvfb_pid=""
demo_pid=""
cleanup() {
  if [ -n "$demo_pid" ]; then kill "$demo_pid" 2>/dev/null || true; fi
  WINEPREFIX=$prefix /usr/lib/wine/wineserver -k 2>/dev/null || true
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL ($case_name): $*" >&2
  if [ -s "$work/demo.log" ]; then
    echo "corvane.exe wrote:" >&2
    cat "$work/demo.log" >&2
  fi
  exit 1
}

# Runs the command until it succeeds, for at most SECONDS; fails when it never
# does.
wait_for() {
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.2
  done
}

# Xvfb picks a free display itself and writes its number to descriptor 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
wait_for 10 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=:$(head -n1 "$work/display")

# Each call: the number of arguments, then each argument, a line each.
mkdir "$work/bin" "$work/run"
printf '#!/bin/sh\nprintf '"'"'%%s\\n'"'"' "$#" "$@" >>'"'"'%s'"'"'\n' "$work/opened" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"

probe() {
  "$wine_run" "$probe_exe" "$@" 2>/dev/null
}

# The probe's answer equals the expected text.
probe_says() {
  local expected=$1
  shift
  [ "$(probe "$@")" = "$expected" ]
}

start_demo() {
  (cd "$work/run" && exec "$wine_run" "$demo") >"$work/demo.log" 2>&1 &
  demo_pid=$!
}

visible_window() {
  xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1
}

has_visible_window() {
  [ -n "$(visible_window "$1")" ]
}

# A picture of the form as the screen shows it, cut out of the whole screen
# at the form's client area: with no window manager nobody draws the frame.
screenshot() {
  local name=$1 left top right bottom
  read -r _ left top right bottom < <(probe form | grep '^client ')
  mkdir -p "$screenshots"
  xwd -root -silent | xwdtopnm 2>/dev/null |
    pnmcut -left "$left" -top "$top" -width $((right - left)) -height $((bottom - top)) |
    pnmtopng >"$screenshots/$name.png"
}

# Asks the form to close and waits for the program to end.
close_demo() {
  probe close || fail "no form to close"
  wait_for 20 eval '! kill -0 "$demo_pid" 2>/dev/null' || fail "corvane.exe did not end after WM_CLOSE"
  wait "$demo_pid" || fail "corvane.exe ended with status $?"
  demo_pid=""
}

# The row whose plain text starts with NAME has a link in cell 1, which starts 100
# pixels into the tree, and plain text in cell 0, after the indent of 19: on
# the link the status bar shows TARGET, on the text nothing, and a click on
# the link hands OPENED to xdg-open, as its one argument, and selects the row.
hover_and_click() {
  local name=$1 target=$2 opened=$3 rows tree_x row_top row_bottom y link_x text_x
  rows=$(probe row "$name") || fail "no row \"$name\""
  read -r _ tree_x _ < <(grep '^tree ' <<<"$rows")
  read -r _ row_top row_bottom < <(grep '^row ' <<<"$rows")
  y=$(((row_top + row_bottom) / 2))
  link_x=$((tree_x + 100 + 6))
  text_x=$((tree_x + 19 + 6))

  xdotool mousemove "$link_x" "$y"
  wait_for 5 probe_says "$target" status || fail "over the link the status bar says \"$(probe status)\""
  screenshot "$case_name-hover"
  xdotool mousemove "$text_x" "$y"
  wait_for 5 probe_says "" status || fail "over plain text the status bar says \"$(probe status)\""
  xdotool mousemove "$link_x" "$y"
  wait_for 5 probe_says "$target" status || fail "back over the link the status bar says \"$(probe status)\""

  [ ! -e "$work/opened" ] || fail "something was opened before the click: $(cat "$work/opened")"
  xdotool click 1
  wait_for 10 test -s "$work/opened" || fail "the click opened nothing"
  sleep 0.5
  [ "$(cat "$work/opened")" = "$(printf '1\n%s' "$opened")" ] ||
    fail "xdg-open was called with (count, then arguments): $(cat "$work/opened")"
  selected=$(probe selected) || fail "no node is selected after the click"
  [ "${selected#"$name"}" != "$selected" ] || fail "the selected node is \"$selected\", not $name's"
}

case "$case_name" in
  MissingOutline)
    start_demo
    # The first start of a new prefix takes a while.
    wait_for 90 probe box corvane >/dev/null || fail "no error box titled \"corvane\""
    text=$(probe box corvane)
    [ "$text" = "Cannot open file cars.cv." ] || fail "the error box says \"$text\""
    ! has_visible_window '^Corvane demo$' || fail "the form opened before the error box was closed"
    box=$(visible_window '^corvane$')
    [ -n "$box" ] || fail "the error box is not on the display"
    xdotool windowfocus --sync "$box" key Return
    wait_for 10 eval '! probe box corvane >/dev/null' || fail "the error box did not close on Return"
    wait_for 10 has_visible_window '^Corvane demo$' || fail "the form did not open after the error box"
    items=$(probe count)
    [ "$items" = 0 ] || fail "the tree shows $items rows, none expected"
    screenshot failed-load
    close_demo
    ;;
  Links)
    cp "$outline" "$work/run/cars.cv"
    start_demo
    wait_for 90 has_visible_window '^Corvane demo$' || fail "the form did not open"
    ! probe box corvane >/dev/null || fail "an error box opened: $(probe box corvane)"

    # At its client size, centred on the screen.
    read -r _ left top right bottom < <(probe form | grep '^window ')
    read -r _ client_left client_top client_right client_bottom < <(probe form | grep '^client ')
    [ $((client_right - client_left))x$((client_bottom - client_top)) = 528x389 ] ||
      fail "client area $((client_right - client_left))x$((client_bottom - client_top)), not 528x389"
    middle_x=$(((left + right) / 2)) middle_y=$(((top + bottom) / 2))
    [ "$middle_x" -ge 639 ] && [ "$middle_x" -le 641 ] && [ "$middle_y" -ge 511 ] && [ "$middle_y" -le 513 ] ||
      fail "the form's middle is at $middle_x, $middle_y, not the screen's 640, 512"
    # The nodes start collapsed: a row for each line that is not indented.
    items=$(probe count)
    roots=$(grep -c -v $'^[\t ]' "$outline")
    [ "$items" = "$roots" ] || fail "the tree shows $items rows for the $roots roots of cars.cv"

    screenshot started
    # Wine's shell writes the URL's empty path as "/" before it hands the URL
    # on: the same address.
    hover_and_click Audi "https://www.audi.com" "https://www.audi.com/"
    close_demo
    ;;
  NonAsciiLink)
    # UTF-8 markup: the status bar and the shell get its characters, which
    # the ANSI code page (1252 here) would read as "cafÃ©". The link's row is
    # the second: the tree selects its first row when it takes the focus.
    printf '<B>Plain</B>;;;;;;;\n<B>Café</B>;<A href="https://www.example.com/café?q=été">www</A>;;;;;;\n' \
      >"$work/run/cars.cv"
    start_demo
    wait_for 90 has_visible_window '^Corvane demo$' || fail "the form did not open"
    hover_and_click Café "https://www.example.com/café?q=été" "https://www.example.com/café?q=été"
    close_demo
    ;;
  LongLink)
    long=https://x.org/$(head -c 40000 /dev/zero | tr '\0' a)
    printf '<B>Long</B>;<A href="%s">www</A>;;;;;;\n' "$long" >"$work/run/cars.cv"
    start_demo
    wait_for 90 has_visible_window '^Corvane demo$' || fail "the form did not open"
    rows=$(probe row Long) || fail "no row \"Long\""
    read -r _ tree_x _ < <(grep '^tree ' <<<"$rows")
    read -r _ row_top row_bottom < <(grep '^row ' <<<"$rows")
    xdotool mousemove $((tree_x + 100 + 6)) $(((row_top + row_bottom) / 2))
    shown="${long:0:299}…"
    wait_for 5 probe_says "$shown" status || fail "over the link the status bar says \"$(probe status | head -c 80)\""
    xdotool click 1
    wait_for 10 probe box corvane >/dev/null || fail "no error box after the click"
    text=$(probe box corvane)
    [ "$text" = "Cannot open \"$shown\": it is 40014 characters long, and the desktop takes at most 32766." ] ||
      fail "the error box says \"$(head -c 120 <<<"$text")\""
    screenshot long-link-error
    [ ! -e "$work/opened" ] || fail "something was opened: $(head -c 200 "$work/opened")"
    xdotool windowfocus --sync "$(visible_window '^corvane$')" key Return
    wait_for 10 eval '! probe box corvane >/dev/null' || fail "the error box did not close on Return"
    close_demo
    ;;
  *)
    echo "unknown case $case_name" >&2
    exit 2
    ;;
esac
echo "PASS ($case_name)"
