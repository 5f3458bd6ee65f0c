#!/usr/bin/env python3
"""An independent referee for small linear programs: the two-phase simplex
method with the lowest-index rule in Python's exact fractions, on a CPLEX LP
file as bench/lp_badly_scaled.h writes it (one term or relation per line,
variables x1..xn >= 0). Prints "optimal VALUE", "infeasible" or "unbounded".
Slow (a dense tableau of fractions): for settling disagreements only.

    exact_lp.py PROBLEM.lp
"""
import re
import sys
from fractions import Fraction


def parse(path):
    sense, cost, rows, current, in_rows = 1, {}, [], None, False
    with open(path) as f:
        lines = [line.strip() for line in f]
    sense = 1 if lines[0].startswith("Min") else -1
    for line in lines[1:]:
        if not line:
            continue
        if line == "Subject To":
            in_rows = True
            continue
        if line == "End":
            break
        named = re.match(r"(obj|c\d+):\s*(.*)", line)
        if named:
            if in_rows:
                current = {"a": {}}
                rows.append(current)
            line = named.group(2)
            if not line:
                continue
        relation = re.match(r"(<=|>=|=)\s*(\S+)", line)
        if relation:
            current["rel"], current["b"] = relation.group(1), Fraction(float(relation.group(2)))
            continue
        term = re.match(r"([+-]?)\s*(\S+)\s+x(\d+)", line)
        value = Fraction(float(term.group(2))) * (-1 if term.group(1) == "-" else 1)
        (current["a"] if in_rows else cost)[int(term.group(3))] = value
    return sense, cost, rows


def solve(path):
    sense, cost, rows = parse(path)
    n = max([j for r in rows for j in r["a"]] + list(cost) + [1])
    m = len(rows)
    logical = [1 if r["rel"] == "<=" else -1 if r["rel"] == ">=" else 0 for r in rows]
    width = n + m  # structural, then one slack or surplus per row (0 column for = rows)
    table = []
    for i, r in enumerate(rows):
        row = [Fraction(0)] * (width + m + 1)
        for j, v in r["a"].items():
            row[j - 1] = v
        row[n + i] = Fraction(logical[i])
        row[-1] = r["b"]
        if row[-1] < 0:
            row = [-v for v in row]
        row[width + i] = Fraction(1)  # the artificial
        table.append(row)
    basis = [width + i for i in range(m)]
    total = width + m

    def pivot(r, q):
        p = table[r][q]
        table[r] = [v / p for v in table[r]]
        for i in range(m):
            if i != r and table[i][q] != 0:
                f = table[i][q]
                table[i] = [a - f * b for a, b in zip(table[i], table[r])]
        basis[r] = q

    def run(costs, columns):
        while True:
            reduced = {j: costs[j] - sum(costs[basis[i]] * table[i][j] for i in range(m)) for j in columns}
            q = next((j for j in sorted(columns) if j not in basis and reduced[j] < 0), None)
            if q is None:
                return "optimal"
            best = None
            for i in range(m):
                if table[i][q] > 0:
                    ratio = table[i][-1] / table[i][q]
                    if best is None or ratio < best[0] or (ratio == best[0] and basis[i] < basis[best[1]]):
                        best = (ratio, i)
            if best is None:
                return "unbounded"
            pivot(best[1], q)

    real = [j for j in range(width) if any(table[i][j] != 0 for i in range(m))]
    run([Fraction(0)] * width + [Fraction(1)] * m, real + list(range(width, total)))
    if sum(table[i][-1] for i in range(m) if basis[i] >= width) > 0:
        return "infeasible"
    # Artificials still basic (at zero) leave for any real column of their row.
    for i in range(m):
        if basis[i] >= width:
            q = next((j for j in real if j not in basis and table[i][j] != 0), None)
            if q is not None:
                pivot(i, q)
    costs = [Fraction(0)] * total
    for j, v in cost.items():
        costs[j - 1] = v * sense
    if run(costs, real) == "unbounded":
        return "unbounded"
    x = [Fraction(0)] * width
    for i in range(m):
        if basis[i] < width:
            x[basis[i]] = table[i][-1]
    return "optimal %.17g" % float(sum(v * x[j - 1] for j, v in cost.items()))


if __name__ == "__main__":
    print(solve(sys.argv[1]))
