#!/usr/bin/env bash
# Times the transportation and assignment solvers against LEMON's
# NetworkSimplex and SciPy's linear_sum_assignment on the benchmarks' own
# instances (transportation 200 and 1000 square; assignment 1500 and 5000),
# checks that every pair of optima agrees, and prints the ratios of CPU time
# (ours / theirs). Each side is timed on its solve call alone: our
# SolveTransportation / SolveAssignment (Google Benchmark, the store filled
# outside the timing), LEMON's NetworkSimplex::run on a graph built
# beforehand, SciPy's linear_sum_assignment on a matrix already in memory.
# Not part of CI; the large cases take a minute or two.
#
# The peers come from Debian (apt-get install -y liblemon-dev python3-scipy);
# a peer that is not installed is skipped with a note. Usage:
# bench/compare-network.sh [build folder], default build-bench; the folder is
# configured with the benchmarks switched on.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-bench}"
python=/usr/bin/python3

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
lemon=yes
scipy=yes
installed liblemon-dev || { lemon=no; echo "LEMON skipped: liblemon-dev is not installed"; }
installed python3-scipy || { scipy=no; echo "SciPy skipped: python3-scipy is not installed"; }

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOPT_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" --target transport_solver assignment_solver -j2 >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

echo "== instances and our optima"
"$build/bench/transport_solver" --write-instances "$work"
"$build/bench/assignment_solver" --write-instances "$work"

echo "== our solvers (Google Benchmark)"
"$build/bench/transport_solver" --benchmark_format=json >"$work/transport.json"
"$build/bench/assignment_solver" --benchmark_format=json >"$work/assignment.json"

if [ "$lemon" = yes ]; then
  echo "== LEMON NetworkSimplex::run"
  cat >"$work/lemon_transport.cpp" <<'CODE'
// Reads a transportation instance (little-endian int32: S, D, S x D costs row
// by row, S supplies, D demands), balances it with a zero-cost source or sink
// as OPT does, builds the graph once and prints the least cost and the best
// CPU milliseconds of `repeats` calls of NetworkSimplex::run (a fresh solver
// object each time, made outside the timing).
#include <lemon/network_simplex.h>
#include <lemon/smart_graph.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    std::FILE* file = std::fopen(argv[1], "rb");
    if (!file) return 2;
    std::int32_t counts[2];
    if (std::fread(counts, sizeof counts, 1, file) != 1) return 2;
    const int S = counts[0], D = counts[1];
    std::vector<std::int32_t> cost(static_cast<std::size_t>(S) * D), supply(S), demand(D);
    if (std::fread(cost.data(), 4, cost.size(), file) != cost.size() ||
        std::fread(supply.data(), 4, supply.size(), file) != supply.size() ||
        std::fread(demand.data(), 4, demand.size(), file) != demand.size())
        return 2;
    std::fclose(file);

    long long supplied = 0, demanded = 0;
    for (int s : supply) supplied += s;
    for (int d : demand) demanded += d;
    const int sources = S + (demanded > supplied), sinks = D + (supplied > demanded);
    lemon::SmartDigraph graph;
    graph.reserveNode(sources + sinks);
    graph.reserveArc(sources * sinks);
    std::vector<lemon::SmartDigraph::Node> node(sources + sinks);
    for (auto& n : node) n = graph.addNode();
    lemon::SmartDigraph::ArcMap<long long> arcCost(graph);
    lemon::SmartDigraph::NodeMap<long long> nodeSupply(graph, 0);
    for (int i = 0; i < sources; ++i)
        for (int j = 0; j < sinks; ++j) {
            const auto arc = graph.addArc(node[i], node[sources + j]);
            arcCost[arc] = (i < S && j < D) ? cost[static_cast<std::size_t>(i) * D + j] : 0;
        }
    for (int i = 0; i < sources; ++i) nodeSupply[node[i]] = i < S ? supply[i] : demanded - supplied;
    for (int j = 0; j < sinks; ++j) nodeSupply[node[sources + j]] = -(j < D ? demand[j] : supplied - demanded);

    const int repeats = std::atoi(argv[2]);
    double best = 1e300;
    long long total = 0;
    for (int r = 0; r < repeats; ++r) {
        lemon::NetworkSimplex<lemon::SmartDigraph, long long, long long> simplex(graph);
        simplex.costMap(arcCost).supplyMap(nodeSupply);
        const std::clock_t start = std::clock();
        if (simplex.run() != simplex.OPTIMAL) return 3;
        const double ms = 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
        total = simplex.totalCost();
        if (ms < best) best = ms;
    }
    std::printf("%lld %.3f\n", total, best);
    return 0;
}
CODE
  g++ -O2 -std=c++17 -o "$work/lemon_transport" "$work/lemon_transport.cpp"
  for n in 200 1000; do
    "$work/lemon_transport" "$work/transport$n.bin" 5 >"$work/lemon$n.out"
  done
fi

if [ "$scipy" = yes ]; then
  echo "== SciPy linear_sum_assignment"
  cat >"$work/scipy_assignment.py" <<'CODE'
# Reads an assignment instance (little-endian int32: n, then n x n values row
# by row) into a matrix of doubles, then prints the least total and the best
# CPU milliseconds of `repeats` calls of linear_sum_assignment.
import sys
import time

import numpy as np
from scipy.optimize import linear_sum_assignment

data = np.fromfile(sys.argv[1], dtype="<i4")
n = int(data[0])
values = np.ascontiguousarray(data[1:].reshape(n, n), dtype=np.float64)
best = float("inf")
for _ in range(int(sys.argv[2])):
    start = time.process_time()
    rows, columns = linear_sum_assignment(values)
    best = min(best, 1000.0 * (time.process_time() - start))
print(int(values[rows, columns].sum()), "%.3f" % best)
CODE
  for n in 1500 5000; do
    repeats=3
    [ "$n" = 5000 ] && repeats=2
    "$python" "$work/scipy_assignment.py" "$work/assignment$n.bin" "$repeats" >"$work/scipy$n.out"
  done
fi

echo
"$python" - "$work" <<'CODE'
import csv
import json
import os
import sys

work = sys.argv[1]

def our_times(name):
    with open(f"{work}/{name}.json") as f:
        runs = json.load(f)["benchmarks"]
    return {int(r["name"].split("/")[1]): r["cpu_time"] for r in runs if r.get("run_type", "iteration") == "iteration"}

def our_optimum(prn, label):
    with open(prn, newline="") as f:
        for record in csv.reader(f):
            if record and record[0] == label:
                return float(record[-1])
    raise SystemExit(f"no {label} record in {prn}")

print(f"{'instance':<24}{'OPT ms':>12}{'other ms':>12}{'OPT/other':>11}  optimum")
for kind, other, sizes, label in (("transport", "lemon", (200, 1000), "Total"),
                                  ("assignment", "scipy", (1500, 5000), "Minimum")):
    times = our_times(kind)
    peer = "LEMON" if other == "lemon" else "SciPy"
    for n in sizes:
        name = f"{kind} {n} vs {peer}"
        if not os.path.exists(f"{work}/{other}{n}.out"):
            print(f"{name:<24}{times[n]:>12.1f}{'skipped':>12}")
            continue
        ours = our_optimum(f"{work}/{kind}{n}-opt.prn", label)
        with open(f"{work}/{other}{n}.out") as f:
            theirs, ms = f.read().split()
        agrees = "agrees" if abs(ours - float(theirs)) <= 1e-9 * max(1.0, abs(ours)) else f"DIFFERS ({ours} vs {theirs})"
        print(f"{name:<24}{times[n]:>12.1f}{float(ms):>12.1f}{times[n] / float(ms):>11.1f}  {agrees}")
CODE
