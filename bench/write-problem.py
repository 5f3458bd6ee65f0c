#!/usr/bin/env python3
"""Writes a generated problem as an OPT data file, for the pipeline benchmark.

    write-problem.py KIND SIZE PATH

KIND is lp, transport or assignment; the file format follows the extension of
PATH (.txt, .dif, .wk1, .csv, or .mps for lp only). The problem is square,
SIZE by SIZE, with headings in row 0 and stubs in column 0, laid out as the
setup window expects (an MPS file states the same program in its own terms):

  lp          SIZE "<=" rows (coefficients 1..100, right-hand side 1000..5000
              in column SIZE + 1), the objective (1..100) in row SIZE + 1;
              bounded and feasible, to be maximised
  transport   SIZE sources (unit costs 1..1000, supplies 1..100 in column
              SIZE + 1), the demands (1..100) in row SIZE + 1
  assignment  SIZE people by SIZE jobs, values 1..1000

The numbers come from a fixed seed, so every run writes the same file.
"""
import random
import struct
import sys


def cells(kind, size):
    """(row, column, value) of every cell; a value is a str (label) or an int."""
    rng = random.Random(size * 7919)
    last = size + 1
    if kind == "assignment":
        last = size
    for j in range(1, last + 1):
        yield 0, j, "Limit" if (kind == "lp" and j == last) else (
            "Supply" if (kind == "transport" and j == last) else f"Column {j}")
    for i in range(1, size + 1):
        yield i, 0, f"Row {i}"
        for j in range(1, size + 1):
            if kind == "lp":
                yield i, j, rng.randint(1, 100)
            else:
                yield i, j, rng.randint(1, 1000)
        if kind == "lp":
            yield i, last, rng.randint(1000, 5000)
        elif kind == "transport":
            yield i, last, rng.randint(1, 100)
    if kind != "assignment":
        yield size + 1, 0, "Objective" if kind == "lp" else "Demand"
        for j in range(1, size + 1):
            yield size + 1, j, rng.randint(1, 100)


def write_text(path, rows):
    with open(path, "w", newline="") as f:
        for r, c, v in rows:
            f.write(f"{r},{c},{v}\r\n")


def write_dif(path, rows, columns, tuples):
    grid = {}
    for r, c, v in rows:
        grid.setdefault(r, {})[c] = v
    with open(path, "w", newline="") as f:
        w = lambda line: f.write(line + "\r\n")
        for line in ("TABLE", "0,1", '"OPT"', "VECTORS", f"0,{columns}", '""', "TUPLES", f"0,{tuples}", '""',
                     "DATA", "0,0", '""'):
            w(line)
        for r in range(tuples):
            w("-1,0")
            w("BOT")
            row = grid.get(r, {})
            for c in range(columns):
                v = row.get(c)
                if isinstance(v, str):
                    w("1,0")
                    w(f'"{v}"')
                elif v is None:
                    w("1,0")
                    w('""')
                else:
                    w(f"0,{v}")
                    w("V")
        w("-1,0")
        w("EOD")


def write_wk1(path, rows):
    with open(path, "wb") as f:
        f.write(struct.pack("<HHh", 0, 2, 1030))
        for r, c, v in rows:
            if isinstance(v, str):
                text = ("'" if c == 0 else "^").encode() + v.encode() + b"\0"
                f.write(struct.pack("<HHBhh", 15, 5 + len(text), 127, c, r) + text)
            else:
                f.write(struct.pack("<HHBhhd", 14, 13, 127, c, r, float(v)))
        f.write(struct.pack("<HH", 1, 0))


def write_csv(path, rows):
    grid = {}
    for r, c, v in rows:
        grid.setdefault(r, {})[c] = v
    with open(path, "w", newline="") as f:
        for r in range(max(grid) + 1):
            row = grid.get(r, {})
            fields = [""] * (max(row) + 1 if row else 0)
            for c, v in row.items():
                fields[c] = f'"{v}"' if isinstance(v, str) else str(v)
            f.write(",".join(fields) + "\r\n")


def write_mps(path, rows, size):
    """The linear program in free MPS: rows R1 .. RSIZE, columns X1 .. XSIZE."""
    coefficient, limit, objective = {}, {}, {}
    for r, c, v in rows:
        if isinstance(v, str):
            continue
        if r == size + 1:
            objective[c] = v
        elif c == size + 1:
            limit[r] = v
        else:
            coefficient[(r, c)] = v
    with open(path, "w") as f:
        f.write("NAME PIPELINE\nOBJSENSE\n    MAX\nROWS\n N OBJ\n")
        for i in range(1, size + 1):
            f.write(f" L R{i}\n")
        f.write("COLUMNS\n")
        for j in range(1, size + 1):
            f.write(f" X{j} OBJ {objective[j]}\n")
            for i in range(1, size + 1):
                f.write(f" X{j} R{i} {coefficient[(i, j)]}\n")
        f.write("RHS\n")
        for i in range(1, size + 1):
            f.write(f" RHS R{i} {limit[i]}\n")
        f.write("ENDATA\n")


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("lp", "transport", "assignment"):
        sys.exit(__doc__)
    kind, size, path = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    rows = cells(kind, size)
    extension = path.lower().rsplit(".", 1)[-1]
    if extension == "txt":
        write_text(path, rows)
    elif extension == "dif":
        extra = 0 if kind == "assignment" else 1
        write_dif(path, rows, size + 1 + extra, size + 1 + extra)
    elif extension == "wk1":
        write_wk1(path, rows)
    elif extension == "csv":
        write_csv(path, rows)
    elif extension == "mps" and kind == "lp":
        write_mps(path, rows, size)
    else:
        sys.exit(f"unknown format: {path}")


if __name__ == "__main__":
    main()
