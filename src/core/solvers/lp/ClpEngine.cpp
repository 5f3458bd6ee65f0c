#include "solvers/lp/ClpEngine.h"

#include <ClpEventHandler.hpp>
#include <ClpSimplex.hpp>
#include <ClpSolve.hpp>
#include <CoinFinite.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

#include "solvers/lp/LinearProgram.h"

namespace opt {

namespace {

// Counts every iteration of the library as one of the solver's own (caption,
// pending events, Abort, the iteration limit), with the library's objective
// in the user's sense as its standing. The library copies its
// handler into the programs its presolve makes, so the copies share the
// outcome through a pointer.
class IterationEvents : public ClpEventHandler {
public:
    IterationEvents(Store& store, UserInterface& ui, RunOutcome* stop)
        : store_(store), ui_(ui), stop_(stop), sign_(store.Run.Sense == 1 ? 1.0 : -1.0) {}
    ClpEventHandler* clone() const override { return new IterationEvents(*this); }
    int event(Event which) override {
        if (which != endOfIteration || *stop_ != RunOutcome::None) return *stop_ == RunOutcome::None ? -1 : 0;
        *stop_ = StartIteration(store_, ui_, SolverStanding{0, sign_ * model_->objectiveValue()});
        if (*stop_ != RunOutcome::None) return 0;  // the library stops at once
        ++store_.FastPathIterations;
        return -1;
    }

private:
    Store& store_;
    UserInterface& ui_;
    RunOutcome* stop_;
    double sign_;  // the library minimises: -1 turns its objective into a maximum
};

// The coefficients gathered from DataMatrix.
SparseColumns GatherColumns(const Store& store) {
    const int n = store.Run.VarCount;
    const int m = store.Run.LessCount + store.Run.EqualCount + store.Run.GreaterCount;
    SparseColumns columns;
    columns.Starts.assign(static_cast<std::size_t>(n) + 1, 0);
    // Most of a large program's entries are zero: blocks of eight whose bits
    // are all zero are passed over at once.
    constexpr int Block = 8;
    const auto take = [&columns](const double* column, int i) {
        if (column[i] == 0) return;
        columns.Rows.push_back(i - 1);
        columns.Values.push_back(column[i]);
    };
    for (int j = 1; j <= n; ++j) {
        const double* column = store.Data.Column(j);
        int i = 1;
        for (; i + Block <= m + 1; i += Block) {
            std::uint64_t bits = 0;
            for (int k = 0; k < Block; ++k) {
                std::uint64_t word;
                std::memcpy(&word, column + i + k, sizeof word);
                bits |= word;
            }
            if (bits == 0) continue;
            for (int k = 0; k < Block; ++k) take(column, i + k);
        }
        for (; i <= m; ++i) take(column, i);
        columns.Starts[static_cast<std::size_t>(j)] = static_cast<int>(columns.Rows.size());
    }
    return columns;
}

// The program as the library takes it. Rows that only bound one variable from
// above (the rows a standard form adds for upper bounds: a <= row with a
// single positive coefficient and a right-hand side of at least 0) become
// that column's upper bound, one per column, which the library handles far
// better than a row; the answer is mapped back to the rows afterwards.
// The shift of negative right-hand sides is undone too: the variable t fixed
// at 1 (the last column) and its row are left out, and each shifted row takes
// its right-hand side back, so that the library sees the data's own scale.
struct LibraryProgram {
    int Columns = 0;                 // the library's columns: 1 .. Columns
    int ShiftRow = 0;                // the row fixing t at 1, or 0 when not shifted
    std::vector<int> BoundRow;       // column 1 .. n: the row that bounds it, or 0
    std::vector<int> LibraryRow;     // row 1 .. m: its row in the library (from 0), or -1
    std::vector<double> Coefficient; // row 1 .. m: a bound row's coefficient, or t's
};

LibraryProgram LoadLibraryProgram(const Store& store, const SparseColumns& columns, ClpSimplex& model) {
    const int n = store.Run.VarCount;
    const int l = store.Run.LessCount;
    const int e = store.Run.EqualCount;
    const int m = l + e + store.Run.GreaterCount;
    const bool minimise = store.Run.Sense == 1;
    const DataMatrix& data = store.Data;
    const double* rhs = data.Column(n + 1);
    const auto size = [](int count) { return static_cast<std::size_t>(count) + 1; };

    LibraryProgram program;
    program.Columns = store.RhsShifted != 0 ? n - 1 : n;
    program.ShiftRow = store.RhsShifted != 0 ? l + e : 0;
    program.BoundRow.assign(size(n), 0);
    program.LibraryRow.assign(size(m), 0);
    program.Coefficient.assign(size(m), 0.0);
    std::vector<double> libraryRhs(rhs, rhs + m + 1);
    if (program.ShiftRow != 0) {
        program.LibraryRow[static_cast<std::size_t>(program.ShiftRow)] = -1;
        for (int k = columns.Starts[static_cast<std::size_t>(n) - 1]; k < columns.Starts[static_cast<std::size_t>(n)]; ++k) {
            const int i = columns.Rows[static_cast<std::size_t>(k)] + 1;
            program.Coefficient[static_cast<std::size_t>(i)] = columns.Values[static_cast<std::size_t>(k)];
            libraryRhs[static_cast<std::size_t>(i)] -= columns.Values[static_cast<std::size_t>(k)];
        }
    }
    std::vector<int> entries(size(m), 0);
    for (int k = 0; k < columns.Starts[static_cast<std::size_t>(program.Columns)]; ++k)
        ++entries[static_cast<std::size_t>(columns.Rows[static_cast<std::size_t>(k)]) + 1];
    std::vector<double> columnUpper(static_cast<std::size_t>(program.Columns), COIN_DBL_MAX);
    for (int j = 1; j <= program.Columns; ++j)
        for (int k = columns.Starts[static_cast<std::size_t>(j) - 1]; k < columns.Starts[static_cast<std::size_t>(j)]; ++k) {
            const int i = columns.Rows[static_cast<std::size_t>(k)] + 1;
            const double a = columns.Values[static_cast<std::size_t>(k)];
            if (i > l || entries[static_cast<std::size_t>(i)] != 1 || !(a > 0) || !(libraryRhs[static_cast<std::size_t>(i)] >= 0) ||
                program.BoundRow[static_cast<std::size_t>(j)] != 0)
                continue;
            program.BoundRow[static_cast<std::size_t>(j)] = i;
            program.LibraryRow[static_cast<std::size_t>(i)] = -1;
            program.Coefficient[static_cast<std::size_t>(i)] = a;
            columnUpper[static_cast<std::size_t>(j) - 1] = libraryRhs[static_cast<std::size_t>(i)] / a;
        }
    int rows = 0;
    std::vector<double> rowLower, rowUpper;
    for (int i = 1; i <= m; ++i) {
        if (program.LibraryRow[static_cast<std::size_t>(i)] < 0) continue;
        program.LibraryRow[static_cast<std::size_t>(i)] = rows++;
        const double b = libraryRhs[static_cast<std::size_t>(i)];
        rowLower.push_back(i <= l ? -COIN_DBL_MAX : b);
        rowUpper.push_back(i > l + e ? COIN_DBL_MAX : b);
    }
    std::vector<CoinBigIndex> starts(size(program.Columns), 0);
    std::vector<int> libraryRows;
    std::vector<double> values;
    libraryRows.reserve(columns.Rows.size());
    values.reserve(columns.Rows.size());
    for (int j = 1; j <= program.Columns; ++j) {
        for (int k = columns.Starts[static_cast<std::size_t>(j) - 1]; k < columns.Starts[static_cast<std::size_t>(j)]; ++k) {
            const int row = program.LibraryRow[static_cast<std::size_t>(columns.Rows[static_cast<std::size_t>(k)]) + 1];
            if (row < 0) continue;
            libraryRows.push_back(row);
            values.push_back(columns.Values[static_cast<std::size_t>(k)]);
        }
        starts[static_cast<std::size_t>(j)] = static_cast<CoinBigIndex>(values.size());
    }
    std::vector<double> cost(static_cast<std::size_t>(program.Columns));
    for (int j = 1; j <= program.Columns; ++j)
        cost[static_cast<std::size_t>(j) - 1] = minimise ? data(m + 1, j) : -data(m + 1, j);
    const std::vector<double> columnLower(static_cast<std::size_t>(program.Columns), 0.0);
    model.loadProblem(program.Columns, rows, starts.data(), libraryRows.data(), values.data(), columnLower.data(), columnUpper.data(),
                      cost.data(), rowLower.data(), rowUpper.data());
    return program;
}

// The tolerances the optimum is polished to (see SolveWithEngine).
constexpr double PolishTolerance = 1e-10;

}  // namespace

SparseColumns WorkingColumns(const Store& store, SparseColumns placed) {
    if (placed.Starts.size() == static_cast<std::size_t>(store.Run.VarCount) + 1) return placed;
    return GatherColumns(store);
}

EngineAnswer SolveWithEngine(Store& store, UserInterface& ui, const SparseColumns& columns) {
    const int n = store.Run.VarCount;
    const int l = store.Run.LessCount;
    const int e = store.Run.EqualCount;
    const int g = store.Run.GreaterCount;
    const int m = l + e + g;
    const double sign = store.Run.Sense == 1 ? 1.0 : -1.0;

    ClpSimplex model;
    model.setLogLevel(0);
    const LibraryProgram program = LoadLibraryProgram(store, columns, model);
    RunOutcome stop = RunOutcome::None;
    IterationEvents events(store, ui, &stop);
    model.passInEventHandler(&events);
    // The library's own program perturbs at 50; the library's default (100,
    // decided per program) takes a third more iterations on the pilot models.
    model.setPerturbation(50);
    ClpSolve options;
    options.setSolveType(ClpSolve::useDual);
    options.setPresolveType(ClpSolve::presolveOn);
    model.initialSolve(options);
    if (stop == RunOutcome::None && model.status() == 0) {
        // The answer is verified against the data to 1e-9 of each row's and
        // column's magnitude, tighter than the library's own tolerances
        // (1e-7, on the scaled program). From the optimal basis, the primal
        // method with tolerances of 1e-10 refactorises without presolve and
        // makes the few pivots the tighter tolerances still ask for.
        model.setPrimalTolerance(PolishTolerance);
        model.setDualTolerance(PolishTolerance);
        model.primal(1);
    }

    EngineAnswer answer;
    if (stop != RunOutcome::None) {
        answer.Outcome = stop;
        return answer;
    }
    switch (model.status()) {
    case 0: answer.Outcome = RunOutcome::Optimal; break;
    case 1: answer.Outcome = RunOutcome::Infeasible; return answer;
    case 2:
        answer.Outcome = RunOutcome::Unbounded;
        if (const std::unique_ptr<double[]> ray{model.unboundedRay()}) {
            for (int j = 1; j <= program.Columns && answer.UnboundedColumn == 0; ++j)
                if (ray[j - 1] != 0) answer.UnboundedColumn = j;
        }
        return answer;
    default: return answer;
    }

    // Back to the working program. The library's duals are rates of its
    // minimised objective; `sign` turns them into the user's.
    const double* x = model.primalColumnSolution();
    const double* reduced = model.dualColumnSolution();
    const double* activity = model.primalRowSolution();
    const double* price = model.dualRowSolution();
    answer.Value.assign(static_cast<std::size_t>(n) + 1, 0.0);
    answer.Activity.assign(static_cast<std::size_t>(m) + 1, 0.0);
    answer.Dual.assign(static_cast<std::size_t>(m) + 1, 0.0);
    const auto logical = [&](int i) { return i <= l ? n + i : i <= l + e ? n + i + g : n + i - e; };
    const auto userDual = [&](double rate) { return rate == 0 ? 0.0 : sign * rate; };
    for (int j = 1; j <= program.Columns; ++j) {
        const auto k = static_cast<std::size_t>(j) - 1;
        answer.Value[k + 1] = x[k];
        const ClpSimplex::Status status = model.getColumnStatus(static_cast<int>(k));
        if (status == ClpSimplex::basic) answer.BasisColumns.push_back(j);
        const int i = program.BoundRow[k + 1];
        if (i == 0) continue;
        // A column held at its bound row's limit is basic in the working
        // program with the row's slack out of the basis, and the row's dual is
        // the column's reduced cost per unit of its coefficient; otherwise
        // the slack is basic and the dual 0.
        const double a = program.Coefficient[static_cast<std::size_t>(i)];
        answer.Activity[static_cast<std::size_t>(i)] = a * x[k];
        const bool atLimit = status == ClpSimplex::atUpperBound ||
                             (status != ClpSimplex::basic && model.columnUpper()[k] == 0 && reduced[k] < 0);
        if (atLimit) {
            answer.BasisColumns.push_back(j);
            answer.Dual[static_cast<std::size_t>(i)] = userDual(reduced[k] / a);
        } else {
            answer.BasisColumns.push_back(logical(i));
        }
    }
    // The minimised objective's rates of the rows, t's row among them.
    std::vector<double> rate(static_cast<std::size_t>(m) + 1, 0.0);
    for (int i = 1; i <= m; ++i) {
        const int row = program.LibraryRow[static_cast<std::size_t>(i)];
        if (row < 0) continue;
        rate[static_cast<std::size_t>(i)] = price[row];
        answer.Activity[static_cast<std::size_t>(i)] = activity[row];
        if (model.getRowStatus(row) == ClpSimplex::basic) answer.BasisColumns.push_back(logical(i));
    }
    if (const int shiftRow = program.ShiftRow; shiftRow != 0) {
        // t = 1 is basic; its row's rate makes t's reduced cost (t costs
        // nothing) zero, and each shifted row's activity includes t's term.
        answer.Value[static_cast<std::size_t>(n)] = 1;
        answer.BasisColumns.push_back(n);
        answer.Activity[static_cast<std::size_t>(shiftRow)] = 1;
        double tRate = 0;
        for (int i = 1; i <= m; ++i) {
            const double a = i == shiftRow ? 0.0 : program.Coefficient[static_cast<std::size_t>(i)];
            if (a == 0 || program.LibraryRow[static_cast<std::size_t>(i)] < 0) continue;
            answer.Activity[static_cast<std::size_t>(i)] += a;
            tRate -= a * rate[static_cast<std::size_t>(i)];
        }
        rate[static_cast<std::size_t>(shiftRow)] = tRate;
    }
    for (int i = 1; i <= m; ++i)
        if (program.LibraryRow[static_cast<std::size_t>(i)] >= 0 || i == program.ShiftRow)
            answer.Dual[static_cast<std::size_t>(i)] = userDual(rate[static_cast<std::size_t>(i)]);
    std::sort(answer.BasisColumns.begin(), answer.BasisColumns.end());
    const bool complete = static_cast<int>(answer.BasisColumns.size()) == m &&
                          std::adjacent_find(answer.BasisColumns.begin(), answer.BasisColumns.end()) == answer.BasisColumns.end();
    if (!complete) answer.Outcome = RunOutcome::None;
    return answer;
}

}  // namespace opt
