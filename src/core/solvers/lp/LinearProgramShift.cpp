// Negative right-hand sides are removed before the simplex method starts:
// each row a.x (relation) b with b < 0 becomes a.x + |b| t (relation) 0 with
// a new variable t that a new equality row fixes at 1. The new row goes after
// the user's = rows, so the rows keep the order <=, =, >=, objective.
#include <new>
#include <stdexcept>

#include "solvers/lp/LinearProgram.h"

namespace opt {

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

    // The >= rows and the objective move down one row, freeing row l+e+1.
    for (int row = objective; row >= l + e + 1; --row) {
        store.RowLabels[static_cast<std::size_t>(row) + 1] = store.RowLabels[static_cast<std::size_t>(row)];
        for (int c = 1; c <= n + 1; ++c) {
            data(row + 1, c) = data(row, c);
            data(row, c) = 0;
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
