// An independent check for the linear program solver's tests:
// LiteralRevisedSimplex, the two-phase revised simplex method written out the
// plain, direct way - a dense inverse table bordered by the basic values and
// the two objective rows, Dantzig pricing over every column with sums taken
// row by row, the lexicographic minimum-ratio test with exact comparisons,
// and a Gauss-Jordan pivot on every row - with no guard for artificials left
// basic, no recomputed inverse and no dual repair steps. Its final state goes
// to the same report writer as the solver's, so that the two reports can be
// compared line for line.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "solvers/lp/LinearProgram.h"
#include "store/Store.h"

namespace opt::test {

class LiteralRevisedSimplex {
public:
    enum class End { Optimal, Unbounded, Infeasible, IterationLimit };

    End end = End::IterationLimit;
    int unboundedColumn = 0;
    std::int64_t iterations = 0;

    // `store` holds a problem after ShiftNegativeRhs; Run writes the slack
    // values into its DataMatrix column 0, as the solver does.
    explicit LiteralRevisedSimplex(Store& store)
        : data(store.Data),
          n(store.Run.VarCount), l(store.Run.LessCount), e(store.Run.EqualCount), g(store.Run.GreaterCount),
          m(l + e + g), nt(n + m + g), minimise(store.Run.Sense == 1), epsilon(store.Run.Tolerance / 100),
          table(static_cast<std::size_t>(m + 3) * static_cast<std::size_t>(m + 2), 0.0),
          cost0(static_cast<std::size_t>(nt) + 1, 0.0), cost1(static_cast<std::size_t>(nt) + 1, 0.0),
          basis(static_cast<std::size_t>(m) + 1, 0), isBasic(static_cast<std::size_t>(nt) + 1, false),
          plusRow(static_cast<std::size_t>(nt) + 1, 0), minusRow(static_cast<std::size_t>(nt) + 1, 0),
          pivotColumn(static_cast<std::size_t>(m) + 3, 0.0), reduced(static_cast<std::size_t>(nt) + 1, 0.0) {}

    // `reversedSums` adds the terms of every sum over rows from the last row
    // to the first: a different rounding of the same procedure. Where the
    // two orders end at different reports, rounding decides between exact
    // ties, and the procedure does not fix the report.
    void Run(bool reversedSums = false, std::int64_t iterationLimit = 100000) {
        auto row = [&](int k) { return reversedSums ? m + 1 - k : k; };
        SetUp();
        bool phaseOne = e + g > 0;
        for (;;) {
            const int R = phaseOne ? m + 2 : m + 1;
            const std::vector<double>& cost = phaseOne ? cost1 : cost0;
            const int lastPriced = phaseOne ? nt : n + l + g;

            double best = -epsilon;
            int q = 0;
            for (int j = 1; j <= lastPriced; ++j) {
                double d = 0;
                if (!isBasic[At(j)]) {
                    double sum = 0;
                    if (j <= n) {
                        for (int k = 1; k <= m; ++k) sum += data(row(k), j) * T(R, row(k));
                    } else {
                        if (plusRow[At(j)] != 0) sum += T(R, plusRow[At(j)]);
                        if (minusRow[At(j)] != 0) sum -= T(R, minusRow[At(j)]);
                    }
                    d = cost[At(j)] + sum;
                }
                reduced[At(j)] = d;
                if (d < best) {
                    best = d;
                    q = j;
                }
            }
            if (q == 0) {
                if (!phaseOne) {
                    end = End::Optimal;
                    Extract();
                    return;
                }
                if (std::fabs(T(m + 2, 0)) < epsilon) {
                    phaseOne = false;
                    continue;
                }
                end = End::Infeasible;
                return;
            }

            for (int i = 1; i <= m + 1; ++i) {
                double sum = 0;
                if (q <= n) {
                    for (int k = 1; k <= m; ++k)
                        if (data(row(k), q) != 0) sum += T(i, row(k)) * data(row(k), q);
                } else {
                    if (plusRow[At(q)] != 0) sum += T(i, plusRow[At(q)]);
                    if (minusRow[At(q)] != 0) sum -= T(i, minusRow[At(q)]);
                }
                pivotColumn[At(i)] = T(i, m + 1) * cost0[At(q)] + sum;
            }
            pivotColumn[At(R)] = reduced[At(q)];

            int r = 0;
            double minimum = 1e256;
            for (int i = 1; i <= m; ++i) {
                const double p = pivotColumn[At(i)];
                if (!(p > epsilon)) continue;
                const double ratio = T(i, 0) / p;
                if (ratio < minimum) {
                    r = i;
                    minimum = ratio;
                } else if (ratio == minimum) {
                    for (int k = 1; k <= m; ++k) {
                        const double mine = T(i, k) / p;
                        const double theirs = T(r, k) / pivotColumn[At(r)];
                        if (mine != theirs) {
                            if (mine < theirs) r = i;
                            break;
                        }
                    }
                }
            }
            if (r == 0) {
                end = End::Unbounded;
                unboundedColumn = q;
                return;
            }
            if (++iterations > iterationLimit) {
                end = End::IterationLimit;
                return;
            }

            const double reciprocal = 1 / pivotColumn[At(r)];
            for (int c = 0; c <= m + 1; ++c) T(r, c) *= reciprocal;
            for (int i = 1; i <= R; ++i) {
                const double factor = pivotColumn[At(i)];
                if (i == r || factor == 0) continue;
                for (int c = 0; c <= m + 1; ++c) T(i, c) -= factor * T(r, c);
            }
            isBasic[At(basis[At(r)])] = false;
            isBasic[At(q)] = true;
            basis[At(r)] = q;
        }
    }

    // The optimum as the solver hands it to the report (after Run ended Optimal).
    LinearProgramSolution Solution() const { return solution; }
    int BasisColumn(int row) const { return basis[At(row)]; }

private:
    static std::size_t At(int k) { return static_cast<std::size_t>(k); }
    double& T(int row, int col) { return table[At(row) * At(m + 2) + At(col)]; }

    void SetUp() {
        for (int j = 1; j <= n; ++j) cost0[At(j)] = minimise ? data(m + 1, j) : -data(m + 1, j);
        for (int i = 1; i <= m; ++i) {
            T(i, i) = 1;
            T(i, 0) = data(i, n + 1);
            int k;
            if (i <= l) {
                k = n + i;
            } else {
                k = n + i + g;
                cost1[At(k)] = 1;
                T(m + 2, i) = -1;
                T(m + 2, 0) -= data(i, n + 1);
                if (i > l + e) minusRow[At(n + i - e)] = i;
            }
            plusRow[At(k)] = i;
            basis[At(i)] = k;
            isBasic[At(k)] = true;
        }
        T(m + 1, m + 1) = 1;
        T(m + 2, m + 1) = 1;
    }

    void Extract() {
        std::vector<int> rowOf(At(nt) + 1, 0);
        for (int r = 1; r <= m; ++r) rowOf[At(basis[At(r)])] = r;
        for (int i = 1; i <= m; ++i) {
            const int column = i <= l ? n + i : i > l + e ? n + i - e : 0;
            data(i, 0) = column != 0 && rowOf[At(column)] != 0 ? T(rowOf[At(column)], 0) : 0.0;
        }
        if (minimise)
            for (int i = 1; i <= m; ++i) T(m + 1, i) = -T(m + 1, i);
        solution.VarCount = n;
        solution.LessCount = l;
        solution.EqualCount = e;
        solution.GreaterCount = g;
        solution.Basic.assign(At(n) + 1, 0);
        solution.Value.assign(At(n) + 1, 0.0);
        for (int j = 1; j <= n; ++j) {
            if (rowOf[At(j)] == 0) continue;
            solution.Basic[At(j)] = 1;
            solution.Value[At(j)] = T(rowOf[At(j)], 0);
        }
        solution.Dual.assign(At(m) + 1, 0.0);
        for (int i = 1; i <= m; ++i) solution.Dual[At(i)] = T(m + 1, i);
        solution.Objective = -(minimise ? 1.0 : -1.0) * T(m + 1, 0);
    }

    DataMatrix& data;
    const int n, l, e, g, m, nt;
    const bool minimise;
    const double epsilon;
    std::vector<double> table;  // InverseTable, rows 0 .. m+2, columns 0 .. m+1
    std::vector<double> cost0, cost1;
    std::vector<int> basis;
    std::vector<bool> isBasic;
    std::vector<int> plusRow, minusRow;
    std::vector<double> pivotColumn, reduced;
    LinearProgramSolution solution;
};

}  // namespace opt::test
