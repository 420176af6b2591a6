#!/usr/bin/env bash
# The Win32 package tests, one sub-command each, called by ctest:
#
#   run_package_test.sh COMMAND SOURCE_DIR BUILD_DIR PREFIX SCRATCH TOOLCHAIN CXX GENERATOR
#
# SOURCE_DIR and BUILD_DIR are the Windows build's, PREFIX is where `install`
# puts the package, SCRATCH is the test's own folder (emptied first),
# TOOLCHAIN, CXX and GENERATOR are those of the build, so that every program
# here is built as the library was. The programs run under wine
# (scripts/wine-run.sh), headless.
set -euo pipefail

command=$1 source_dir=$2 build_dir=$3 prefix=$4 scratch=$5 toolchain=$6 cxx=$7 generator=$8
here=$(cd "$(dirname "$0")" && pwd)

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

fresh() {
  rm -rf "$1"
  mkdir -p "$1"
}

# Runs the program under wine; it must succeed and say what it found.
run_app() {
  local output
  output=$(bash "$source_dir/scripts/wine-run.sh" "$1" | tr -d '\r')
  echo "$output"
  grep -q '^tree_list_app: 2 nodes, https://www.audi.com at ' <<<"$output" || fail "$1 printed no result"
}

case "$command" in
  install)
    rm -rf "$prefix"
    cmake --install "$build_dir" --prefix "$prefix"
    [ -f "$prefix/lib/libcorvane_win32.a" ] || fail "no libcorvane_win32.a in $prefix/lib"
    # The installed package is found from where it lies; a path into the tree
    # it was built from would break it once that tree is gone or moved.
    if grep -rlIF "$source_dir" "$prefix"; then
      fail "the files above name $source_dir"
    fi
    # The archive holds the renderer and the core: a program links it alone.
    for object in draw_markup.cpp.obj tree_nodes.cpp.obj tree_list.cpp.obj; do
      ar t "$prefix/lib/libcorvane_win32.a" | grep -qxF "$object" || fail "the archive has no $object"
    done
    if grep -rlE '#include [<"]Q' "$prefix/include"; then
      fail "the headers above include Qt"
    fi
    ;;

  cmake-consumer)
    fresh "$scratch"
    cmake -G "$generator" -S "$here/consumer" -B "$scratch" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DCMAKE_PREFIX_PATH="$prefix"
    found=$(sed -n 's/^CorvaneWin32_DIR:PATH=//p' "$scratch/CMakeCache.txt")
    case "$found" in
      "$prefix"/*) ;;
      *) fail "find_package(CorvaneWin32) took '$found', not the package in $prefix" ;;
    esac
    cmake --build "$scratch"
    run_app "$scratch/app.exe"
    ;;

  pkg-config-consumer)
    fresh "$scratch"
    # As a user would write it, with the installed package as the only one
    # pkg-config knows: the host's packages are no use to a Windows program.
    # The headers come in with -I, not as system headers: they must compile
    # without a warning in a strict program.
    # shellcheck disable=SC2046
    "$cxx" -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Werror "$here/consumer/tree_list_app.cpp" \
      $(PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" pkg-config --cflags --libs corvane-win32) -static \
      -o "$scratch/app.exe"
    run_app "$scratch/app.exe"
    ;;

  *)
    fail "unknown command $command"
    ;;
esac
