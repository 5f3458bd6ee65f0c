#!/usr/bin/env bash
# Compares the revised simplex solver with GLPK's glpsol --simplex on the
# dense instances of bench/lp_solver.cpp (200, 500 and 1000 rows and columns,
# mixed <=, = and >= rows). Prints, per size, our solve time, glpsol's own
# solve time and wall time, the ratio ours / glpsol (below 1: we are faster)
# and both optimal objective values.
#
#   bench/compare-lp.sh            builds in build-bench (BUILD=... to change)
# Needs glpsol: apt-get install -y glpk-utils
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build-bench}

if ! command -v glpsol >/dev/null; then
  echo "glpsol not found: apt-get install -y glpk-utils" >&2
  exit 1
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOPT_BUILD_BENCHMARKS=ON -DOPT_BUILD_DESKTOP=OFF >/dev/null
cmake --build "$build" --target lp_solver >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "Writing the instances and solving each once for its optimum..."
"$build/bench/lp_solver" --write-lp "$work" >/dev/null

echo "Timing the solver (Google Benchmark)..."
"$build/bench/lp_solver" --benchmark_format=csv 2>/dev/null | grep '^"DenseSolve/' >"$work/ours.csv"

printf '\n%6s %12s %14s %13s %8s %18s %18s\n' size "ours (s)" "glpsol (s)" "glpsol wall" ratio "our objective" "glpsol objective"
for size in 200 500 1000; do
  ours_ms=$(awk -F, -v n="\"DenseSolve/$size/" 'index($1, n) == 1 { print $3 }' "$work/ours.csv")
  ours=$(awk -v t="$ours_ms" 'BEGIN { printf "%.3f", t / 1000 }')
  start=$(date +%s.%N)
  glpsol --simplex --lp "$work/dense$size.lp" -o "$work/glpsol$size.out" >"$work/glpsol$size.log"
  end=$(date +%s.%N)
  wall=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')
  # glpsol reports its solve time in tenths of a second.
  solve=$(awk '/^Time used:/ { print $3 }' "$work/glpsol$size.log")
  ratio=$(awk -v o="$ours" -v g="$solve" 'BEGIN { if (g < 0.1) g = 0.1; printf "%.2f", o / g }')
  mine=$(awk -F, '/imum value of the objective function:/ { print $2 }' "$work/dense$size-opt.prn" | tr -d '\r')
  theirs=$(awk '/^Objective:/ { print $4 }' "$work/glpsol$size.out")
  printf '%6s %12s %14s %13s %8s %18s %18s\n' "$size" "$ours" "$solve" "$wall" "$ratio" "$mine" "$theirs"
done
