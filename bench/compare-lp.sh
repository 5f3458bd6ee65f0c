#!/usr/bin/env bash
# Compares the revised simplex solver with GLPK (glp_simplex through its C
# API) and with HiGHS's dual simplex (SciPy's linprog(method="highs-ds")) on
# the dense instances of bench/lp_solver.cpp (400, 800 and 1000 rows and
# columns, mixed <=, = and >= rows). Every solver is timed on its solve call
# alone (reading and building the problem outside the timing), in CPU seconds
# of its process, so that other work on a busy machine does not skew the
# ratios. Ours is timed twice: as it runs by default (the fast path first,
# then the written procedure if the fast path cannot vouch for its optimum)
# and by the written pivoting rules alone. Prints, per size, each run's
# seconds and iterations (ours: all iterations, of which on the fast path,
# and whether the written procedure ran after it), the ratios ours / peer
# (below 1: we are faster) and the optimal objective values; all of it for
# ours on one thread.
# A second table gives wall-clock seconds, ours on one thread and on every
# hardware thread (N), against GLPK's wall-clock seconds: CPU seconds say
# nothing of what threads gain. On a busy machine these are noisy; run it a
# few times and note the load average it prints.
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

echo "Timing the solver (Google Benchmark), by default and by the written rules alone..."
"$build/bench/lp_solver" --benchmark_format=csv 2>/dev/null | grep '^"Dense' >"$work/ours.csv"

# Benchmarks are named <name>/<size>/<threads>/...: CPU milliseconds of the
# process (column 4) and wall-clock milliseconds (column 3), in seconds; and
# the iteration counter (the last column). One thread unless a third argument
# says otherwise.
seconds() { awk -F, -v n="\"$1/$2/${3:-1}/" 'index($1, n) == 1 { printf "%.3f", $4 / 1000 }' "$work/ours.csv"; }
wall() { awk -F, -v n="\"$1/$2/${3:-1}/" 'index($1, n) == 1 { printf "%.3f", $3 / 1000 }' "$work/ours.csv"; }
counter() { awk -F, -v n="\"$1/$2/1/" 'index($1, n) == 1 { printf "%d", $NF }' "$work/ours.csv"; }
threads=$(nproc)
ratio() { awk -v o="$1" -v p="$2" 'BEGIN { if (p == "-" || p == 0) print "-"; else printf "%.2f", o / p }'; }

printf '\n%5s %26s %16s %16s %16s %7s %7s %7s %7s %18s %18s %18s\n' size "ours s (iter: fast, fallback)" \
  "written s (iter)" "GLPK s (iter)" "HiGHS s (iter)" "/GLPK" "/HiGHS" "w/GLPK" "w/HiGHS" \
  "our objective" "GLPK objective" "HiGHS objective"
for size in 400 800 1000; do
  ours=$(seconds DenseSolve "$size")
  written=$(seconds DenseWrittenSolve "$size")
  written_it=$(counter DenseWrittenSolve "$size")
  read -r ours_it fast_it fell_back < <(awk -v f="$work/dense$size.lp" '$1 == f { print $2, $4, $5 }' "$work/ours.iterations")
  mine=$(awk -F, '/imum value of the objective function:/ { print $2 }' "$work/dense$size-opt.prn" | tr -d '\r')
  read -r glpk glpk_it glpk_obj glpk_wall < <("$work/glpk_time" "$work/dense$size.lp")
  echo "$size $glpk_wall" >>"$work/glpk.wall"
  if [ -n "$highs" ]; then
    read -r hs hs_it hs_obj < <("$python" bench/highs_time.py "$work/dense$size.txt")
  else
    hs="-" hs_it="-" hs_obj="-"
  fi
  printf '%5s %26s %16s %16s %16s %7s %7s %7s %7s %18s %18s %18s\n' "$size" \
    "$ours ($ours_it: $fast_it, $fell_back)" "$written ($written_it)" "$glpk ($glpk_it)" "$hs ($hs_it)" \
    "$(ratio "$ours" "$glpk")" "$(ratio "$ours" "$hs")" "$(ratio "$written" "$glpk")" "$(ratio "$written" "$hs")" \
    "$mine" "$glpk_obj" "$hs_obj"
done

printf '\nWall-clock seconds, ours on 1 and on %s threads (load average:%s)\n' "$threads" "$(cut -d' ' -f1-3 /proc/loadavg | sed 's/^/ /')"
printf '%5s %10s %10s %12s %12s %10s %9s %9s %9s\n' size "ours 1" "ours $threads" "written 1" "written $threads" "GLPK" \
  "w$threads/GLPK" "w1/w$threads" "o1/o$threads"
for size in 400 800 1000; do
  o1=$(wall DenseSolve "$size")
  on=$(wall DenseSolve "$size" "$threads")
  w1=$(wall DenseWrittenSolve "$size")
  wn=$(wall DenseWrittenSolve "$size" "$threads")
  gw=$(awk -v s="$size" '$1 == s { print $2 }' "$work/glpk.wall")
  printf '%5s %10s %10s %12s %12s %10s %9s %9s %9s\n' "$size" "$o1" "${on:--}" "$w1" "${wn:--}" "$gw" \
    "$(ratio "${wn:-$w1}" "$gw")" "$(ratio "$w1" "${wn:-$w1}")" "$(ratio "$o1" "${on:-$o1}")"
done
