#!/usr/bin/env bash
# Compares the revised simplex solver with GLPK (glp_simplex through its C
# API) and with HiGHS's dual simplex (SciPy's linprog(method="highs-ds")) on
# the dense instances of bench/lp_solver.cpp (400, 800 and 1000 rows and
# columns, mixed <=, = and >= rows). Every solver is timed on its solve call
# alone (reading and building the problem outside the timing). Prints, per
# size, each solver's seconds and iterations, the ratios ours / peer (below
# 1: we are faster) and the optimal objective values.
#
#   bench/compare-lp.sh            builds in build-bench (BUILD=... to change)
# Needs GLPK (apt-get install -y libglpk-dev). HiGHS needs Debian's SciPy
# (apt-get install -y python3-scipy); without it that peer is skipped.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build-bench}
python=/usr/bin/python3

if [ ! -f /usr/include/glpk.h ]; then
  echo "GLPK not found: apt-get install -y libglpk-dev" >&2
  exit 1
fi
highs=yes
if ! "$python" -c 'import scipy.optimize' 2>/dev/null; then
  highs=""
  echo "SciPy not found (apt-get install -y python3-scipy): HiGHS is skipped." >&2
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOPT_BUILD_BENCHMARKS=ON -DOPT_BUILD_DESKTOP=OFF >/dev/null
cmake --build "$build" --target lp_solver >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 bench/glpk_time.c -lglpk -o "$work/glpk_time"

echo "Writing the instances and solving each once for its optimum and iterations..."
"$build/bench/lp_solver" --write-lp "$work" >"$work/ours.iterations"

echo "Timing the solver (Google Benchmark)..."
"$build/bench/lp_solver" --benchmark_format=csv 2>/dev/null | grep '^"DenseSolve/' >"$work/ours.csv"

printf '\n%5s %16s %16s %16s %8s %8s %18s %18s %18s\n' size "ours s (iter)" "GLPK s (iter)" "HiGHS s (iter)" \
  "/GLPK" "/HiGHS" "our objective" "GLPK objective" "HiGHS objective"
for size in 400 800 1000; do
  ours_ms=$(awk -F, -v n="\"DenseSolve/$size/" 'index($1, n) == 1 { print $3 }' "$work/ours.csv")
  ours=$(awk -v t="$ours_ms" 'BEGIN { printf "%.3f", t / 1000 }')
  ours_it=$(awk -v f="$work/dense$size.lp" '$1 == f { print $2 }' "$work/ours.iterations")
  mine=$(awk -F, '/imum value of the objective function:/ { print $2 }' "$work/dense$size-opt.prn" | tr -d '\r')
  read -r glpk glpk_it glpk_obj < <("$work/glpk_time" "$work/dense$size.lp")
  glpk_ratio=$(awk -v o="$ours" -v g="$glpk" 'BEGIN { printf "%.2f", o / g }')
  if [ -n "$highs" ]; then
    read -r hs hs_it hs_obj < <("$python" bench/highs_time.py "$work/dense$size.txt")
    hs_ratio=$(awk -v o="$ours" -v g="$hs" 'BEGIN { printf "%.2f", o / g }')
  else
    hs="-" hs_it="-" hs_obj="-" hs_ratio="-"
  fi
  printf '%5s %16s %16s %16s %8s %8s %18s %18s %18s\n' "$size" "$ours ($ours_it)" "$glpk ($glpk_it)" \
    "$hs ($hs_it)" "$glpk_ratio" "$hs_ratio" "$mine" "$glpk_obj" "$hs_obj"
done
