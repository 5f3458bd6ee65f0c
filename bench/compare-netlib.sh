#!/usr/bin/env bash
# Compares the linear-program solver with CLP and HiGHS on the Netlib models
# of NETLIB (default ../shared/netlib beside the clone): for each model our
# whole process (optsolve: read, solve, write the report) in CPU seconds with
# its peak memory, the whole process of `clp MODEL -dualsimplex` likewise,
# and HiGHS's dual simplex (SciPy's linprog(method="highs-ds")) on its solve
# call alone, in wall-clock seconds; our optimum against
# the model's in optima.tsv (within 1e-6 relative, or "WRONG"), and the ratio
# ours / CLP. Then the totals, and the checks: every optimum right, each model
# within LIMIT seconds (default 60) and 1 GB, the total within 1.2 x CLP's and
# no model slower than 3 x CLP + 0.2 s.
#
#   bench/compare-netlib.sh [MODEL...]    builds optsolve in BUILD (default build)
#   NETLIB=/path/to/netlib bench/compare-netlib.sh
#   OPTSOLVE_ARGS=--written-path bench/compare-netlib.sh   (times the written rules)
#   REPEATS=3 bench/compare-netlib.sh    (each process run 3 times, its least time
#                                         counted: steadier on a shared machine)
# Needs the clp program (apt-get install -y coinor-clp), /usr/bin/time and, for
# HiGHS, Debian's SciPy (apt-get install -y python3-scipy; skipped without it).
# Exit status 1 when a check fails.
set -uo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
netlib=${NETLIB:-../shared/netlib}
limit=${LIMIT:-60}
python=/usr/bin/python3

[ -f "$netlib/optima.tsv" ] || { echo "No Netlib models in $netlib (set NETLIB)" >&2; exit 1; }
command -v clp >/dev/null || { echo "clp not found: apt-get install -y coinor-clp" >&2; exit 1; }
highs=yes
"$python" -c 'import scipy.optimize' 2>/dev/null || { highs=""; echo "SciPy not found: HiGHS is skipped." >&2; }

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target optsolve >/dev/null || exit 1
optsolve=$(realpath "$build/optsolve")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ $# -gt 0 ]; then models=("$@"); else
  mapfile -t models < <(awk -F'\t' 'NR > 1 { print $1 }' "$netlib/optima.tsv")
fi

# "<seconds> <peak MB>" of a command run under /usr/bin/time, its output in
# $1: the CPU seconds of the process (user and system), so that other work on
# a busy machine does not skew the comparison (WALL=1: wall-clock seconds).
timed() {
  local out=$1
  shift
  local status run
  : >"$work/times"
  for run in $(seq "${REPEATS:-1}"); do
    /usr/bin/time -f '%e %U %S %M' -o "$work/time" timeout "$limit" "$@" >"$out" 2>&1
    status=$?
    cat "$work/time" >>"$work/times"
    [ $status -eq 0 ] || break
  done
  awk -v wall="${WALL:-}" '/^[0-9.]+ [0-9.]+ [0-9.]+ [0-9]+$/ {
    t = wall ? $1 : $2 + $3; if (best == "" || t < best) best = t; if ($4 > mb) mb = $4 }
    END { printf "%.2f %.0f", best, mb / 1024 }' "$work/times"
  return $status
}

printf '%-9s %6s %6s %9s %6s %9s %6s %8s %6s %7s %22s %22s %s\n' model rows cols "ours s" "MB" "CLP s" "MB" \
  "HiGHS s" "iter" "/CLP" "our optimum" "reference" verdict
failed=0
total_ours=0 total_clp=0 total_highs=0
for model in "${models[@]}"; do
  read -r rows cols reference < <(awk -F'\t' -v m="$model" '$1 == m { print $2, $3, $4 }' "$netlib/optima.tsv")
  zcat "$netlib/$model.mps.gz" >"$work/$model.mps"
  (cd "$work" && timed "$work/ours.out" "$optsolve" ${OPTSOLVE_ARGS:-} --replace --output "$model" "$model.mps") >"$work/ours.time"
  status=$?
  read -r ours ours_mb <"$work/ours.time"
  optimum=$(awk '/imum value of the objective function:/ { print $NF }' "$work/$model.txt" 2>/dev/null | tr -d '\r')
  read -r clp clp_mb < <(timed "$work/clp.out" clp "$work/$model.mps" -dualsimplex)
  if [ -n "$highs" ]; then
    read -r hs hs_it _ < <("$python" bench/highs_mps_time.py "$work/$model.mps" 2>/dev/null || echo "- -")
  else
    hs="-" hs_it="-"
  fi
  verdict=$(awk -v o="${optimum:-x}" -v r="$reference" -v s="$status" -v t="$ours" -v c="$clp" -v mb="$ours_mb" -v lim="$limit" 'BEGIN {
    if (s != 0) { print (s == 124 ? "TIMEOUT" : "EXIT " s); exit }
    if (o == "x") { print "NO REPORT"; exit }
    d = o - r; if (d < 0) d = -d; a = r < 0 ? -r : r; if (a < 1) a = 1
    v = d <= 1e-6 * a ? "ok" : "WRONG"
    if (t > lim) v = v " >" lim "s"
    if (mb > 1024) v = v " >1GB"
    if (t > 3 * c + 0.2) v = v " >3xCLP+0.2"
    print v }')
  [ "$verdict" = ok ] || failed=1
  ratio=$(awk -v o="$ours" -v c="$clp" 'BEGIN { if (c > 0) printf "%.2f", o / c; else print "-" }')
  printf '%-9s %6s %6s %9s %6s %9s %6s %8s %6s %7s %22s %22s %s\n' "$model" "$rows" "$cols" "$ours" "$ours_mb" \
    "$clp" "$clp_mb" "$hs" "$hs_it" "$ratio" "${optimum:--}" "$reference" "$verdict"
  total_ours=$(awk -v a="$total_ours" -v b="$ours" 'BEGIN { print a + b }')
  total_clp=$(awk -v a="$total_clp" -v b="$clp" 'BEGIN { print a + b }')
  total_highs=$(awk -v a="$total_highs" -v b="$hs" 'BEGIN { print a + (b == "-" ? 0 : b) }')
  rm -f "$work/$model".*
done
printf '\nTotals (seconds): ours %.2f, CLP %.2f (ours / CLP %.2f), HiGHS solve calls %.2f\n' "$total_ours" "$total_clp" \
  "$(awk -v o="$total_ours" -v c="$total_clp" 'BEGIN { print (c > 0 ? o / c : 0) }')" "$total_highs"
if awk -v o="$total_ours" -v c="$total_clp" 'BEGIN { exit !(o > 1.2 * c) }'; then
  echo "The total is above 1.2 x CLP's."
  failed=1
fi
exit $failed
