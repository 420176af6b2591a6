#!/usr/bin/env bash
# Installs what is missing, builds, and shows the control: in a window when
# there is a display, else as screenshots under out/. Also renders a sample
# markup to out/sample.png with corvane-render.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/prepare.sh
bash scripts/build.sh build
mkdir -p out
markup='<B>Corvane</B> renders <I>markup</I> in cells: <FONT color="clred">red</FONT>, <FONT bgcolor="clyellow">marked</FONT>, <U>underlined</U>, <S>struck</S> and a <A href="https://www.example.com">link</A>.'
build/tools/corvane-render --rect 0,0,320,60 --png out/sample.png "$markup" >/dev/null
echo "Rendered the sample markup to $(pwd)/out/sample.png"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/examples/corvane-example
fi
QT_QPA_PLATFORM=offscreen build/examples/corvane-example --screenshot out/example.png
echo "No display: saved a screenshot of the example window to $(pwd)/out/example.png"
