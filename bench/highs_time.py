"""Times SciPy's linprog(method="highs-ds") (HiGHS's dual simplex) alone on a
dense instance written by lp_solver --write-lp (DIR/dense<size>.txt), for
bench/compare-lp.sh: prints "<CPU seconds> <iterations> <objective>". Reading the
file and building the matrices are not timed.

    python3 bench/highs_time.py DIR/dense800.txt
"""
import sys
import time

import numpy as np
from scipy.optimize import linprog


def main(path):
    with open(path) as f:
        m, n, less, equal, greater = (int(v) for v in f.readline().split())
        rows = np.array([[float(v) for v in f.readline().split()] for _ in range(m)])
        cost = np.array([float(v) for v in f.readline().split()])
    a, b = rows[:, :n], rows[:, n]
    # Rows in the order <=, =, >=; the >= rows become <= rows by their negation.
    a_ub = np.vstack([a[:less], -a[less + equal:]])
    b_ub = np.concatenate([b[:less], -b[less + equal:]])
    a_eq, b_eq = a[less:less + equal], b[less:less + equal]
    start = time.process_time()
    result = linprog(cost, A_ub=a_ub, b_ub=b_ub, A_eq=a_eq if equal else None, b_eq=b_eq if equal else None,
                     bounds=(0, None), method="highs-ds")
    seconds = time.process_time() - start
    if result.status != 0:
        sys.exit(1)
    print(f"{seconds:.3f} {result.nit} {result.fun:.15g}")


if __name__ == "__main__":
    main(sys.argv[1])
