// Recomputing the basis inverse from the basis columns.
//
// The product-form updates of the explicit inverse accumulate rounding
// error, so before a basis is accepted as optimal its inverse is formed
// afresh. Logical basis columns are signed unit vectors, so only the block
// of structural basis columns in the rows no logical column covers needs
// elimination: with k structural columns this costs O(k^3 + (m - k) k^2 + m^2)
// instead of O(m^3). Both the elimination and the rows of the logical basis
// columns split by rows over the worker threads (ColumnBlocks.h).
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "solvers/lp/RevisedSimplex.h"
#include "solvers/lp/RevisedSimplexKernels.h"

namespace opt {

// Inverts the k x k row-major block in place by Gauss-Jordan elimination
// with partial pivoting (row interchanges, undone on the columns at the end).
int RevisedSimplex::InvertStructuralBlock(std::vector<double>& block, int k, int& unpivotedRow) const {
    const auto width = static_cast<std::size_t>(k);
    auto row = [&](int i) { return block.data() + static_cast<std::size_t>(i) * width; };
    // A pivot is too small against its own column's largest entry: badly
    // scaled columns each have their own size.
    std::vector<double> tiny(width, 0.0);
    for (std::size_t a = 0; a < width; ++a)
        for (std::size_t b = 0; b < width; ++b) tiny[b] = std::max(tiny[b], std::fabs(block[a * width + b]) * 1e-14);

    std::vector<int> swappedWith(width);
    std::vector<int> order(width);
    for (std::size_t a = 0; a < width; ++a) order[a] = static_cast<int>(a);
    for (int j = 0; j < k; ++j) {
        int p = j;
        for (int i = j + 1; i < k; ++i)
            if (std::fabs(row(i)[j]) > std::fabs(row(p)[j])) p = i;
        if (!(std::fabs(row(p)[j]) > tiny[static_cast<std::size_t>(j)])) {
            unpivotedRow = order[static_cast<std::size_t>(j)];
            return j;
        }
        if (p != j) {
            std::swap_ranges(row(p), row(p) + k, row(j));
            std::swap(order[static_cast<std::size_t>(p)], order[static_cast<std::size_t>(j)]);
        }
        swappedWith[static_cast<std::size_t>(j)] = p;

        double* pivotRow = row(j);
        const double pivot = pivotRow[j];
        pivotRow[j] = 1;
        kernels::Scale(pivotRow, 1.0 / pivot, k);
        blocks_.ForEach(0, k, width * width, [&](int first, int end) {
            for (int i = first; i < end; ++i) {
                if (i == j) continue;
                double* target = row(i);
                const double factor = target[j];
                if (factor == 0) continue;
                target[j] = 0;
                kernels::SubtractMultiple(target, pivotRow, factor, k);
            }
        });
    }
    for (int j = k - 1; j >= 0; --j) {
        const int p = swappedWith[static_cast<std::size_t>(j)];
        if (p == j) continue;
        for (int i = 0; i < k; ++i) std::swap(row(i)[j], row(i)[p]);
    }
    return -1;
}

void RevisedSimplex::ReplaceByLogical(int r, int row) {
    int logical;
    if (row <= l_)
        logical = n_ + row;
    else
        logical = n_ + row + g_;
    isBasic_[static_cast<std::size_t>(basis_[static_cast<std::size_t>(r)])] = 0;
    isBasic_[static_cast<std::size_t>(logical)] = 1;
    basis_[static_cast<std::size_t>(r)] = logical;
}

bool RevisedSimplex::Refresh(bool repair) {
    Settle();
    const int m = m_;
    const int width = m + 2;

    // Which position holds a structural column, and which row each logical
    // basis column covers (with its sign).
    std::vector<int> structural;
    std::vector<int> coveredBy(static_cast<std::size_t>(m) + 1, 0);
    for (int r = 1; r <= m; ++r) {
        const int j = basis_[static_cast<std::size_t>(r)];
        if (j <= n_) {
            structural.push_back(r);
            continue;
        }
        const int plus = plusRow_[static_cast<std::size_t>(j)];
        const int row = plus != 0 ? plus : minusRow_[static_cast<std::size_t>(j)];
        if (coveredBy[static_cast<std::size_t>(row)] != 0) return false;
        coveredBy[static_cast<std::size_t>(row)] = r;
    }
    // Everything below takes the basis columns in increasing column order,
    // not in the order of the rows they stand in: the recomputed table then
    // depends only on which columns are basic, however the pivots that led
    // there arranged them, and so does every value reported from it.
    const auto byColumn = [this](int a, int b) { return basis_[static_cast<std::size_t>(a)] < basis_[static_cast<std::size_t>(b)]; };
    std::sort(structural.begin(), structural.end(), byColumn);
    std::vector<int> freeRows;
    for (int i = 1; i <= m; ++i)
        if (coveredBy[static_cast<std::size_t>(i)] == 0) freeRows.push_back(i);
    const int k = static_cast<int>(structural.size());
    if (static_cast<int>(freeRows.size()) != k) return false;

    // block(a, b) = DataMatrix(free row a, structural basis column b).
    const auto kk = static_cast<std::size_t>(k);
    std::vector<double> block(kk * kk);
    for (int b = 0; b < k; ++b) {
        const double* column = data_.Column(basis_[static_cast<std::size_t>(structural[static_cast<std::size_t>(b)])]);
        for (int a = 0; a < k; ++a)
            block[static_cast<std::size_t>(a) * kk + static_cast<std::size_t>(b)] = column[freeRows[static_cast<std::size_t>(a)]];
    }
    int unpivoted = 0;
    const int dependent = InvertStructuralBlock(block, k, unpivoted);
    if (dependent >= 0) {
        // The basis the updates reached is numerically singular: the
        // dependent structural column gives its place to the logical column
        // of a row no other column covers, and the inverse is formed again.
        if (!repair) return false;
        ReplaceByLogical(structural[static_cast<std::size_t>(dependent)], freeRows[static_cast<std::size_t>(unpivoted)]);
        ++repairs_;
        return Refresh(repair);
    }
    auto inverseRow = [&](int b) { return block.data() + static_cast<std::size_t>(b) * kk; };

    for (int r = 1; r <= m; ++r) std::fill(Row(r), Row(r) + width, 0.0);
    // A structural basis variable: its row of the block inverse, spread over the free rows.
    for (int b = 0; b < k; ++b) {
        double* target = Row(structural[static_cast<std::size_t>(b)]);
        const double* source = inverseRow(b);
        for (int a = 0; a < k; ++a) target[freeRows[static_cast<std::size_t>(a)]] = source[a];
    }
    // A logical basis variable s * e(row): s * (e(row) - A(row, S) * block inverse).
    // Each such row on its own, O(k^2): the rows split into blocks.
    const std::size_t combinations = static_cast<std::size_t>(m - k) * kk * kk;
    blocks_.ForEach(1, m + 1, combinations, [&](int first, int end) {
        std::vector<double> combination(kk);
        for (int row = first; row < end; ++row) {
            const int r = coveredBy[static_cast<std::size_t>(row)];
            if (r == 0) continue;
            const int j = basis_[static_cast<std::size_t>(r)];
            const double sign = plusRow_[static_cast<std::size_t>(j)] != 0 ? 1.0 : -1.0;
            std::fill(combination.begin(), combination.end(), 0.0);
            for (int b = 0; b < k; ++b) {
                const double w = data_(row, basis_[static_cast<std::size_t>(structural[static_cast<std::size_t>(b)])]);
                if (w != 0) kernels::AddMultiple(combination.data(), inverseRow(b), w, k);
            }
            double* target = Row(r);
            target[row] = sign;
            for (int a = 0; a < k; ++a)
                target[freeRows[static_cast<std::size_t>(a)]] = -sign * combination[static_cast<std::size_t>(a)];
        }
    });

    // A value that comes out within the rounding of the inverse itself is
    // zero: a basic value or multiplier that the pivots left at an exact 0
    // must not come back as 5.55E-17. Each entry of a recomputed row carries
    // an error of about m + 1 roundings of the row's largest entry; a value
    // sums such entries times right-hand sides (or costs) of the data.
    const double noise = 16.0 * (m + 1) * std::numeric_limits<double>::epsilon();
    auto largest = [](const double* first, const double* last) {
        double value = 0;
        for (const double* p = first; p != last; ++p) value = std::max(value, std::fabs(*p));
        return value;
    };

    // Basic values from the right-hand sides.
    const double* rhs = data_.Column(n_ + 1);
    const double rhsScale = largest(rhs + 1, rhs + m + 1);
    for (int r = 1; r <= m; ++r) {
        const double* row = Row(r);
        const double value = kernels::Dot(row + 1, rhs + 1, m);
        At(r, 0) = std::fabs(value) <= noise * largest(row + 1, row + m + 1) * rhsScale ? 0.0 : value;
    }

    RefineBasicValues();

    // Multipliers and negated objective of both phases: -(costs of the basis) * table.
    std::vector<double> columnScale(static_cast<std::size_t>(m) + 1, 0.0);
    for (int r = 1; r <= m; ++r)
        for (int k = 0; k <= m; ++k)
            columnScale[static_cast<std::size_t>(k)] = std::max(columnScale[static_cast<std::size_t>(k)], std::fabs(At(r, k)));
    std::vector<int> rowsByColumn(static_cast<std::size_t>(m));
    for (int r = 1; r <= m; ++r) rowsByColumn[static_cast<std::size_t>(r - 1)] = r;
    std::sort(rowsByColumn.begin(), rowsByColumn.end(), byColumn);
    for (int phase = 0; phase < 2; ++phase) {
        double* objective = Row(m + 1 + phase);
        std::fill(objective, objective + width, 0.0);
        objective[m + 1] = 1;
        const std::vector<double>& cost = cost_[phase];
        double costScale = 0;
        for (int r : rowsByColumn) {
            const double c = cost[static_cast<std::size_t>(basis_[static_cast<std::size_t>(r)])];
            if (c == 0) continue;
            kernels::SubtractMultiple(objective, Row(r), c, m + 1);
            costScale = std::max(costScale, std::fabs(c));
        }
        for (int k = 0; k <= m; ++k)
            if (std::fabs(objective[k]) <= noise * costScale * columnScale[static_cast<std::size_t>(k)]) objective[k] = 0;
    }
    return true;
}

// Basic values formed as inverse times right-hand sides carry an error of
// the inverse's entries times the right-hand sides, which on badly scaled
// data can dwarf the values themselves. Where the basis columns times the
// values miss a right-hand side by more than the rounding of their own
// terms, the residual (summed in extended precision) is mapped back through
// the inverse and added; a few rounds settle it. On ordinary data no row
// misses and nothing changes.
void RevisedSimplex::RefineBasicValues() {
    const int m = m_;
    const double* rhs = data_.Column(n_ + 1);
    const double beyondRounding = 1e-12;
    std::vector<long double> residual(static_cast<std::size_t>(m) + 1);
    std::vector<double> magnitude(static_cast<std::size_t>(m) + 1);
    for (int round = 0; round < 3; ++round) {
        for (int i = 1; i <= m; ++i) {
            residual[static_cast<std::size_t>(i)] = rhs[i];
            magnitude[static_cast<std::size_t>(i)] = std::fabs(rhs[i]);
        }
        for (int r = 1; r <= m; ++r) {
            const int j = basis_[static_cast<std::size_t>(r)];
            const double value = At(r, 0);
            if (value == 0) continue;
            if (j <= n_) {
                const double* column = data_.Column(j);
                for (int i = 1; i <= m; ++i) {
                    if (column[i] == 0) continue;
                    residual[static_cast<std::size_t>(i)] -= static_cast<long double>(column[i]) * value;
                    magnitude[static_cast<std::size_t>(i)] += std::fabs(column[i] * value);
                }
                continue;
            }
            const int plus = plusRow_[static_cast<std::size_t>(j)];
            const int minus = minusRow_[static_cast<std::size_t>(j)];
            if (plus != 0) residual[static_cast<std::size_t>(plus)] -= value;
            if (minus != 0) residual[static_cast<std::size_t>(minus)] += value;
            const int row = plus != 0 ? plus : minus;
            magnitude[static_cast<std::size_t>(row)] += std::fabs(value);
        }
        bool missed = false;
        for (int i = 1; i <= m && !missed; ++i)
            missed = std::fabs(static_cast<double>(residual[static_cast<std::size_t>(i)])) >
                     beyondRounding * magnitude[static_cast<std::size_t>(i)];
        if (!missed) return;
        for (int r = 1; r <= m; ++r) {
            const double* row = Row(r);
            long double correction = 0;
            for (int i = 1; i <= m; ++i) correction += row[i] * residual[static_cast<std::size_t>(i)];
            At(r, 0) += static_cast<double>(correction);
        }
    }
}

}  // namespace opt
