#!/usr/bin/env bash
# Times the whole batch pipeline on large problems: for a SIZE x SIZE problem
# of each kind (linear program, transportation, assignment) in each input
# format (text, DIF, WK1, CSV, and MPS for the linear program), writes the data file with bench/write-problem.py,
# solves it with `optsolve --stats` and prints the read, solve and write
# seconds it reports (wall-clock; the best of RUNS runs for each). Not part
# of CI; the linear program takes the longest.
#
# Usage: bench/pipeline.sh [build folder] [size] [runs]; defaults build-bench,
# 1000 and 1. The folder is configured and optsolve built in it.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-bench}"
size="${2:-1000}"
runs="${3:-1}"

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target optsolve -j2 >/dev/null
optsolve="$(realpath "$build/optsolve")"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

printf "%-11s %-6s %9s %9s %9s %9s %11s\n" kind format MB read solve write iterations
for kind in lp transport assignment; do
  case "$kind" in
    lp) problem=(--less "$size" --vars "$size" --max) ;;
    transport) problem=(--kind transport --sources "$size" --sinks "$size") ;;
    assignment) problem=(--kind assignment --vars "$size") ;;
  esac
  formats="txt dif wk1 csv"
  [ "$kind" = lp ] && formats="$formats mps"
  for format in $formats; do
    data="$work/$kind.$format"
    python3 bench/write-problem.py "$kind" "$size" "$data"
    megabytes=$(awk -v b="$(stat -c %s "$data")" 'BEGIN { printf "%.1f", b / 1e6 }')
    best=""
    for ((run = 0; run < runs; ++run)); do
      options=("${problem[@]}")
      [ "$format" = mps ] && options=(--max)  # the counts come from the file
      line=$("$optsolve" "${options[@]}" --output "$work/report" --replace --stats "$data" 2>&1 >/dev/null |
             grep '^stats: read=') || { echo "optsolve failed on $kind.$format" >&2; exit 1; }
      # stats: read=0.123s solve=0.456s write=0.012s iterations=42
      read -r r s w i < <(echo "$line" | sed -E 's/stats: read=([0-9.]+)s solve=([0-9.]+)s write=([0-9.]+)s iterations=([0-9]+)/\1 \2 \3 \4/')
      if [ -z "$best" ] || awk -v a="$r $s $w" -v b="$best" 'BEGIN { split(a, x, " "); split(b, y, " "); exit !(x[1] + x[2] + x[3] < y[1] + y[2] + y[3]) }'; then
        best="$r $s $w $i"
      fi
    done
    read -r r s w i <<<"$best"
    printf "%-11s %-6s %9s %9s %9s %9s %11s\n" "$kind" "$format" "$megabytes" "$r" "$s" "$w" "$i"
    rm -f "$data"
  done
done
