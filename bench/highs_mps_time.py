"""Times SciPy's linprog(method="highs-ds") (HiGHS's dual simplex) alone on a
fixed-format MPS model, for bench/compare-netlib.sh: prints "<wall seconds>
<iterations> <objective>" (the objective with the model's constant). Reading
the file and building the matrices are not timed.

    python3 bench/highs_mps_time.py MODEL.mps

Fixed MPS is read by its columns (names may hold blanks); ranges, bounds
(UP, LO, FX, FR, MI, PL, BV) and the objective's constant (the negated
right-hand side of the objective row) as CPLEX, HiGHS and CLP read them. A
bound or right-hand side of magnitude 1e20 or more is no bound.
"""
import sys
import time

import numpy as np
from scipy.optimize import linprog
from scipy.sparse import coo_matrix

INFINITE = 1e20


def fields(line):
    def cut(a, b):
        return line[a:b].rstrip()
    return [cut(1, 3).strip(), cut(4, 12), cut(14, 22), cut(24, 36), cut(39, 47), cut(49, 61)]


def read(path):
    rows, kinds, objective = {}, [], None
    columns, cost, entries = {}, [], []
    rhs, ranges, lower, upper = {}, {}, {}, {}
    section = None
    maximise = False
    with open(path) as f:
        for line in f:
            line = line.rstrip("\r\n")
            if not line.strip() or line.startswith("*"):
                continue
            if not line[0].isspace():
                section = line.split()[0]
                if section == "OBJSENSE" and len(line.split()) > 1:
                    maximise = line.split()[1].startswith("MAX")
                continue
            f0, f1, f2, f3, f4, f5 = fields(line)
            if section == "OBJSENSE":
                maximise = line.strip().startswith("MAX")
            elif section == "ROWS":
                kind, name = f0, f1
                if kind == "N":
                    if objective is None:
                        objective = name
                    continue
                rows[name] = len(kinds)
                kinds.append(kind)
            elif section == "COLUMNS":
                if "'MARKER'" in line:
                    continue
                if f1 not in columns:
                    columns[f1] = len(cost)
                    cost.append(0.0)
                j = columns[f1]
                for name, value in ((f2, f3), (f4, f5)):
                    if not name:
                        continue
                    if name == objective:
                        cost[j] = float(value)
                    elif name in rows:
                        entries.append((rows[name], j, float(value)))
            elif section in ("RHS", "RANGES"):
                target = rhs if section == "RHS" else ranges
                for name, value in ((f2, f3), (f4, f5)):
                    if name:
                        target[name] = float(value)
            elif section == "BOUNDS":
                kind, j = f0, columns[f2]
                value = float(f3) if f3.strip() else 0.0
                if kind in ("UP", "UI"):
                    upper[j] = value
                    if value < 0 and j not in lower:
                        lower[j] = -np.inf
                elif kind in ("LO", "LI"):
                    lower[j] = value
                elif kind == "FX":
                    lower[j] = upper[j] = value
                elif kind == "FR":
                    lower[j], upper[j] = -np.inf, np.inf
                elif kind == "MI":
                    lower[j] = -np.inf
                elif kind == "PL":
                    upper[j] = np.inf
                elif kind == "BV":
                    lower[j], upper[j] = 0.0, 1.0
    constant = -rhs.get(objective, 0.0)
    m, n = len(kinds), len(cost)
    names = {i: name for name, i in rows.items()}
    low = np.full(m, -np.inf)
    high = np.full(m, np.inf)
    for i, kind in enumerate(kinds):
        b = rhs.get(names[i], 0.0)
        r = ranges.get(names[i])
        if abs(b) >= INFINITE:
            b = np.inf if b > 0 else -np.inf
        if kind == "L":
            high[i] = b
            if r is not None:
                low[i] = b - abs(r)
        elif kind == "G":
            low[i] = b
            if r is not None:
                high[i] = b + abs(r)
        else:
            low[i] = high[i] = b
            if r is not None:
                if r > 0:
                    high[i] = b + r
                else:
                    low[i] = b + r
    bounds = []
    for j in range(n):
        lo, up = lower.get(j, 0.0), upper.get(j, np.inf)
        lo = None if lo <= -INFINITE else lo
        up = None if up >= INFINITE else up
        bounds.append((lo, up))
    i, j, v = zip(*entries) if entries else ((), (), ())
    a = coo_matrix((v, (i, j)), shape=(m, n)).tocsr()
    return a, low, high, np.array(cost), bounds, constant, maximise


def main(path):
    a, low, high, cost, bounds, constant, maximise = read(path)
    equal = low == high
    upper_rows = ~equal & np.isfinite(high)
    lower_rows = ~equal & np.isfinite(low)
    from scipy.sparse import vstack
    a_ub = vstack([a[upper_rows], -a[lower_rows]]).tocsr()
    b_ub = np.concatenate([high[upper_rows], -low[lower_rows]])
    c = -cost if maximise else cost
    start = time.perf_counter()
    result = linprog(c, A_ub=a_ub if a_ub.shape[0] else None, b_ub=b_ub if a_ub.shape[0] else None,
                     A_eq=a[equal] if equal.any() else None, b_eq=low[equal] if equal.any() else None,
                     bounds=bounds, method="highs-ds")
    seconds = time.perf_counter() - start
    if result.status != 0:
        print(f"{seconds:.3f} - status{result.status}")
        return
    value = (-result.fun if maximise else result.fun) + constant
    print(f"{seconds:.3f} {result.nit} {value:.12g}")


if __name__ == "__main__":
    main(sys.argv[1])
