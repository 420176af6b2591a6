#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in a plain
# build, once under AddressSanitizer and UndefinedBehaviorSanitizer, and the
# Windows build's tests under wine64.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/prepare.sh
export QT_QPA_PLATFORM=offscreen

bash scripts/build.sh build
ctest --test-dir build --output-on-failure -j"$(nproc)"

bash scripts/build.sh build-sanitize -DCORVANE_SANITIZE=ON -DCORVANE_BUILD_BENCHMARKS=OFF
ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)"

bash scripts/build-windows.sh
ctest --test-dir build-windows --output-on-failure
