#!/usr/bin/env bash
# scripts/fuzz.sh TARGET SECONDS: fuzzes one target (render, bitmap, outline
# or plain_text, see fuzz/) with libFuzzer for SECONDS, starting from its seed
# corpus in fuzz/corpus/TARGET and what earlier runs found. Builds the
# libFuzzer programs with clang into build-fuzz/. New inputs that reach new
# code go to build-fuzz/corpus/TARGET; an input that crashes goes to
# fuzz/reproducers/TARGET, where the test command replays it from then on:
# keep it there, with the fix. Prints the executions and the new inputs.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: scripts/fuzz.sh TARGET SECONDS}
seconds=${2:?usage: scripts/fuzz.sh TARGET SECONDS}
case $target in render | bitmap | outline | plain_text) ;; *)
  echo "fuzz.sh: unknown target \"$target\": render, bitmap, outline or plain_text" >&2
  exit 2 ;;
esac

bash scripts/install-deps.sh clang libclang-rt-dev
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCORVANE_FUZZ=ON -DCORVANE_BUILD_TESTS=OFF \
  -DCORVANE_BUILD_BENCHMARKS=OFF -DCORVANE_BUILD_DEMO=OFF -DCORVANE_BUILD_EXAMPLES=OFF \
  -DCORVANE_BUILD_TOOLS=OFF -DCORVANE_INSTALL=OFF >/dev/null
cmake --build build-fuzz --target "${target}_fuzzer"

found=build-fuzz/corpus/$target
mkdir -p "$found" "fuzz/reproducers/$target"
before=$(find "$found" -type f | wc -l)
log=build-fuzz/$target.log
status=0
QT_QPA_PLATFORM=offscreen LSAN_OPTIONS=suppressions=fuzz/lsan.supp "build-fuzz/fuzz/${target}_fuzzer" "$found" "fuzz/corpus/$target" \
  -dict=fuzz/markup.dict -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="fuzz/reproducers/$target/" >"$log" 2>&1 || status=$?
after=$(find "$found" -type f | wc -l)
executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
echo "fuzz $target: ${executions:-?} executions in $seconds s, $((after - before)) new inputs in $found"
if [ "$status" -ne 0 ]; then
  echo "fuzz $target: a fault, its input kept in fuzz/reproducers/$target/ (log: $log):" >&2
  grep -m 5 -E "ERROR|SUMMARY|deadly signal" "$log" >&2 || true
  exit 1
fi
