#!/usr/bin/env bash
# Builds for Windows with mingw-w64, installing what is missing: 64-bit into
# build-windows/ (the Win32 library, its tests, which CTest runs under wine64
# with `ctest --test-dir build-windows`, and demo/corvane.exe), and 32-bit
# into build-windows-i686/: the library and the demo, only compiled, since
# nothing runs 32-bit programs here. Further arguments are CMake options for
# both.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
for arch in x86_64 i686; do
  folder=build-windows
  options=()
  if [ "$arch" = i686 ]; then
    folder=build-windows-i686
    options=(-DBUILD_TESTING=OFF)
  fi
  cmake -S . -B "$folder" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-$arch.cmake" \
    "${options[@]}" "$@" >/dev/null
  cmake --build "$folder"
done
