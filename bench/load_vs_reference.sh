#!/usr/bin/env bash
# bench/load_vs_reference.sh FILE [RUNS]: loads the outline FILE into the
# control RUNS times (5 unless given), each time in a fresh process
# (build/bench/corvane_load_probe), and prints the minimum and the median
# time of LoadFromFile and the process's peak memory.
#
# With CORVANE_REFERENCE_LOAD set to a reference loader, a program that takes
# FILE RUNS, loads in fresh processes and prints "... median X s ...", it runs
# in the same run, before and after the control's loads, and the ratio of
# the medians is printed.
#
# An outline to load: build/bench/corvane_load_probe --write 1000000 FILE
set -euo pipefail
file=${1:?usage: load_vs_reference.sh FILE [RUNS]}
runs=${2:-5}
probe=${CORVANE_LOAD_PROBE:-$(dirname "$0")/../build/bench/corvane_load_probe}
reference=${CORVANE_REFERENCE_LOAD:-}

# Runs the reference loader and prints its report; its median is left in $median.
run_reference() {
  local report
  report=$("$reference" "$file" "$runs")
  echo "$report"
  median=$(echo "$report" | sed -n 's/.*median \([0-9.]*\) s.*/\1/p')
}

if [ -n "$reference" ]; then
  run_reference
  before=$median
fi
loads=$(for _ in $(seq "$runs"); do "$probe" "$file" 2>/dev/null; done | sort -n)
echo "$loads" | awk '{t[NR]=$1; n=$2; if ($3>peak) peak=$3}
  END {printf "corvane load: min %.3f s, median %.3f s (%d runs), %d nodes, peak %d MiB\n",
       t[1], t[int((NR+1)/2)], NR, n, peak}'
if [ -n "$reference" ]; then
  run_reference
  awk -v m="$(echo "$loads" | awk '{t[NR]=$1} END {print t[int((NR+1)/2)]}')" -v a="$before" -v b="$median" \
    'BEGIN {r=(a+b)/2; printf "reference median %.3f s (before and after); corvane / reference: %.2f\n", r, m/r}'
fi
