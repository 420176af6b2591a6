#!/usr/bin/env bash
# Builds for 64-bit Windows with mingw-w64 into build-windows/, installing
# what is missing: the library's Windows parts, the demo corvane.exe and the
# tests, which CTest runs under wine64 (ctest --test-dir build-windows).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake >/dev/null
cmake --build build-windows
