#!/usr/bin/env bash
# Installs what is missing, builds the demo alone, and starts it from the folder that
# holds its cars.cv: in its window when there is a display, else offscreen,
# saving a screenshot to out/corvane.png.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/prepare.sh
CORVANE_TARGET=corvane bash scripts/build.sh build
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  cd build/demo
  exec ./corvane
fi
mkdir -p out
screenshot=$(pwd)/out/corvane.png
(cd build/demo && QT_QPA_PLATFORM=offscreen ./corvane --screenshot "$screenshot")
echo "No display: saved a screenshot of the demo window to $screenshot"
