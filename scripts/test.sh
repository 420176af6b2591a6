#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in a Release
# build with Make, configured as a user types it, then under AddressSanitizer
# and UndefinedBehaviorSanitizer, then the Windows build's tests under wine64.
# Warnings are errors in all of these, never by default in a user's build.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/prepare.sh
export QT_QPA_PLATFORM=offscreen
strict=-DCORVANE_WARNINGS_AS_ERRORS=ON

cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release "$strict" >/dev/null
cmake --build build-release -j"$(nproc)"
ctest --test-dir build-release --output-on-failure -j"$(nproc)"

# Unoptimised: the sanitizers' checks cost the compiler three times as much
# at -O2, and the tests run in a minute either way.
bash scripts/build.sh build-sanitize -DCMAKE_BUILD_TYPE=Debug -DCORVANE_SANITIZE=ON \
  -DCORVANE_BUILD_BENCHMARKS=OFF "$strict"
ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)"

bash scripts/build-windows.sh "$strict"
ctest --test-dir build-windows --output-on-failure
