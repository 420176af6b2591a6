#!/usr/bin/env bash
# The package tests, one sub-command each, called by ctest:
#
#   run_package_test.sh COMMAND SOURCE_DIR BUILD_DIR PREFIX SCRATCH CXX GENERATOR
#
# SOURCE_DIR and BUILD_DIR are the project's, PREFIX is where `install` puts
# the package, SCRATCH is the test's own folder (emptied first), CXX and
# GENERATOR are those of the project's build, so that every program here is
# built as the library was.
set -euo pipefail

command=$1 source_dir=$2 build_dir=$3 prefix=$4 scratch=$5 cxx=$6 generator=$7
here=$(cd "$(dirname "$0")" && pwd)

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

fresh() {
  rm -rf "$1"
  mkdir -p "$1"
}

configure() {
  cmake -G "$generator" -DCMAKE_CXX_COMPILER="$cxx" "$@"
}

# The package a configured build folder found must be the installed one, not
# another copy somewhere on the system.
expect_package_from_prefix() {
  local found
  found=$(sed -n 's/^Corvane_DIR:PATH=//p' "$1/CMakeCache.txt")
  case "$found" in
    "$prefix"/*) ;;
    *) fail "find_package(Corvane) took '$found', not the package in $prefix" ;;
  esac
}

# The CMake file API lists every target of a build folder, whatever the
# generator; ask for it before configuring.
request_target_list() {
  mkdir -p "$1/.cmake/api/v1/query"
  touch "$1/.cmake/api/v1/query/codemodel-v2"
}

targets_of() {
  cat "$1"/.cmake/api/v1/reply/codemodel-v2-*.json |
    grep -o '"id" *: *"[^"]*::@' | sed 's/^"id" *: *"//; s/::@$//' | sort -u
}

# Fails unless the build folder defines target $2.
expect_target() {
  targets_of "$1" | grep -qxF "$2" || fail "$1 has no target $2"
}

# Fails if the build folder defines any of the targets after the first argument.
expect_no_targets() {
  local folder=$1 name
  shift
  for name in "$@"; do
    if targets_of "$folder" | grep -qxF "$name"; then fail "$folder has the target $name"; fi
  done
}

test_programs=(qt_control_tests qt_tests core_tests renderer_tests tools_tests demo_e2e_tests)
benchmarks=(corvane_bench corvane_tree_bench corvane_row_bench corvane_outline_bench corvane_hit_test_bench corvane_single_adds_bench corvane_load_probe corvane_bench_main)
# The demo program is the target named corvane.
programs=(corvane corvane-example corvane-render corvane_render_support)

case "$command" in
  install)
    rm -rf "$prefix"
    cmake --install "$build_dir" --prefix "$prefix"
    # The installed package is found from where it lies; a path into the tree
    # it was built from would break it once that tree is gone or moved.
    if grep -rlIF "$source_dir" "$prefix"; then
      fail "the files above name $source_dir"
    fi
    ;;

  cmake-consumer)
    fresh "$scratch"
    configure -S "$here/consumer" -B "$scratch" -DCMAKE_PREFIX_PATH="$prefix"
    expect_package_from_prefix "$scratch"
    cmake --build "$scratch"
    "$scratch/consumer"
    ;;

  pkg-config-consumer)
    fresh "$scratch"
    # As a user would write it; pkg-config gives the include folder, the
    # compiler flags Qt needs and the libraries, Qt's among them.
    # shellcheck disable=SC2046
    "$cxx" "$here/consumer/consumer.cpp" $(pkg-config --cflags --libs corvane) -o "$scratch/consumer"
    "$scratch/consumer"
    ;;

  example)
    # The example project on its own, as a program outside the tree: it finds
    # the installed package. It is interactive, so building it is the test.
    fresh "$scratch"
    configure -S "$source_dir/examples" -B "$scratch" -DCMAKE_PREFIX_PATH="$prefix"
    expect_package_from_prefix "$scratch"
    cmake --build "$scratch"
    ;;

  subproject)
    # Unoptimised, as this builds the whole library once more.
    fresh "$scratch"
    request_target_list "$scratch"
    configure -S "$here/subproject" -B "$scratch" -DCORVANE_SOURCE_DIR="$source_dir" \
      -DCMAKE_BUILD_TYPE= \
      -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
    expect_target "$scratch" corvane_library
    expect_no_targets "$scratch" "${test_programs[@]}" "${benchmarks[@]}" "${programs[@]}"
    cmake --build "$scratch" --parallel 2
    "$scratch/consumer"
    ;;

  without-testing)
    # BUILD_TESTING=OFF must need neither GoogleTest nor Google Benchmark and
    # leave out their targets; the programs stay.
    fresh "$scratch"
    request_target_list "$scratch"
    configure -S "$source_dir" -B "$scratch" -DBUILD_TESTING=OFF \
      -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
    expect_target "$scratch" corvane
    expect_no_targets "$scratch" "${test_programs[@]}" "${benchmarks[@]}"
    # A user's build never stops at a warning of their compiler.
    grep -qx 'CORVANE_WARNINGS_AS_ERRORS:BOOL=OFF' "$scratch/CMakeCache.txt" ||
      fail "warnings are errors by default"
    ;;

  *)
    fail "unknown command $command"
    ;;
esac
