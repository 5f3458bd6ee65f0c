// Negative right-hand sides are removed before the simplex method starts:
// each row a.x (relation) b with b < 0 becomes a.x + |b| t (relation) 0 with
// a new variable t that a new equality row fixes at 1. The new row goes after
// the user's = rows, so the rows keep the order <=, =, >=, objective.
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>

#include "solvers/lp/LinearProgram.h"

namespace opt {

namespace {

// Whether `count` values from `first` on are all +0 (bit for bit; a -0 is
// moved like any other value), eight at a time.
bool AllZero(const double* first, int count) {
    std::uint64_t bits = 0;
    int k = 0;
    for (; k + 8 <= count; k += 8) {
        for (int b = 0; b < 8; ++b) {
            std::uint64_t word;
            std::memcpy(&word, first + k + b, sizeof word);
            bits |= word;
        }
        if (bits != 0) return false;
    }
    for (; k < count; ++k) {
        std::uint64_t word;
        std::memcpy(&word, first + k, sizeof word);
        bits |= word;
    }
    return bits == 0;
}

}  // namespace

bool ShiftNegativeRhs(Store& store) {
    RunSettings& run = store.Run;
    DataMatrix& data = store.Data;
    const int n = run.VarCount;
    const int l = run.LessCount;
    const int e = run.EqualCount;
    const int m = l + e + run.GreaterCount;
    const int objective = run.RowCount;  // m + 1

    store.RhsShifted = 0;
    bool negative = false;
    for (int i = 1; i <= m && !negative; ++i) negative = data(i, n + 1) < 0;
    if (!negative) return true;

    try {
        store.ColumnLabels.push_back(MakeLabel(""));
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    if (!data.AppendColumn()) {
        store.ColumnLabels.pop_back();
        return false;
    }
    store.RhsShifted = -1;

    // The >= rows and the objective move down one row, freeing row l+e+1:
    // column by column along the contiguous column, writing only where
    // something changes (the zeros of a large sparse program stay untouched
    // memory).
    for (int row = objective; row >= l + e + 1; --row)
        store.RowLabels[static_cast<std::size_t>(row) + 1] = store.RowLabels[static_cast<std::size_t>(row)];
    for (int c = 1; c <= n + 1; ++c) {
        double* column = data.Column(c);
        // Without >= entries only the objective's moves.
        const int first = AllZero(column + l + e + 1, objective - (l + e + 1)) ? objective : l + e + 1;
        for (int row = objective; row >= first; --row) {
            if (column[row] == 0 && column[row + 1] == 0) continue;
            column[row + 1] = column[row];
            column[row] = 0;
        }
    }

    // Column n+1 becomes t's coefficient, column n+2 the right-hand side.
    for (int row = 1; row <= objective + 1; ++row) {
        const double value = data(row, n + 1);
        if (row == objective + 1) {
            // The objective row's right-hand-side cell is not a cost: t costs
            // nothing, so the objective value is the same as without the shift.
            data(row, n + 2) = value;
            data(row, n + 1) = 0;
        } else if (value > 0) {
            data(row, n + 2) = value;
            data(row, n + 1) = 0;
        } else {
            data(row, n + 1) = -value;
        }
    }

    // The new row: t = 1.
    data(l + e + 1, n + 1) = 1;
    data(l + e + 1, n + 2) = 1;

    ++run.EqualCount;
    ++run.VarCount;
    return true;
}

}  // namespace opt
