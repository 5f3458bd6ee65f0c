// SolveAssignment: turns the n x n matrix of the store into a minimisation
// (values times Sense), solves it by shortest augmenting paths with the pass
// count in the setup window's caption, and reports the assignment with the
// values as given.
#include <algorithm>
#include <cmath>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "solvers/common/RunEnding.h"
#include "solvers/common/Solvers.h"
#include "solvers/network/AssignmentReport.h"
#include "solvers/network/AssignmentSearch.h"
#include "solvers/parallel/HugePages.h"

namespace opt {

namespace {

const char* const SetupWindow = "SetupForm";

// Sense x DataMatrix, row by row. DataMatrix is held column by column, so the
// copy goes in blocks of columns: each row of a block is then written as one
// short contiguous run. The copy is new memory, megabytes of it: huge pages
// spare most of its page faults.
std::vector<double> WorkCost(const Store& store) {
    constexpr int Block = 32;
    const int n = store.Run.VarCount;
    const double sense = store.Run.Sense;
    const std::size_t cells = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
    std::vector<double> cost;
    ReserveWithHugePages(cost, cells);
    cost.resize(cells);
    for (int first = 1; first <= n; first += Block) {
        const int last = std::min(n, first + Block - 1);
        for (int i = 1; i <= n; ++i) {
            double* row = cost.data() + static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(n);
            for (int j = first; j <= last; ++j) row[j - 1] = sense * store.Data(i, j);
        }
    }
    return cost;
}

// The first value, row by row, that is not a finite number is refused.
bool CheckValues(const std::vector<double>& cost, int n, UserInterface& ui) {
    const auto bad = std::find_if(cost.begin(), cost.end(), [](double c) { return !std::isfinite(c); });
    if (bad == cost.end()) return true;
    const auto at = static_cast<int>(bad - cost.begin());
    ui.Message("Inadmissible, non-finite value in row " + std::to_string(at / n + 1) + ", column " +
                   std::to_string(at % n + 1),
               "OPT - Data Error", Icon::Critical);
    return false;
}

AssignmentSolution ExtractSolution(const Store& store, const AssignmentSearch& search) {
    AssignmentSolution solution;
    solution.Size = search.Size();
    solution.Sense = store.Run.Sense;
    solution.Column.assign(static_cast<std::size_t>(solution.Size) + 1, 0);
    solution.Value.assign(static_cast<std::size_t>(solution.Size) + 1, 0.0);
    for (int i = 1; i <= solution.Size; ++i) {
        const int j = search.AssignedColumn(i - 1) + 1;
        solution.Column[static_cast<std::size_t>(i)] = j;
        solution.Value[static_cast<std::size_t>(i)] = store.Data(i, j);
        solution.Total += store.Data(i, j);
    }
    return solution;
}

// The search's potentials as the user's dual values: its reduced cost
// Sense x value(i, j) + ColumnPotential(j) - RowPotential(i) is never
// negative, so u(i) = Sense x RowPotential(i), v(j) = -Sense x ColumnPotential(j).
AssignmentSolution::DualValues Duals(const Store& store, const AssignmentSearch& search) {
    const int n = search.Size();
    const double sense = store.Run.Sense;
    AssignmentSolution::DualValues duals;
    duals.Row.assign(static_cast<std::size_t>(n) + 1, 0.0);
    duals.Column.assign(static_cast<std::size_t>(n) + 1, 0.0);
    for (int k = 1; k <= n; ++k) {
        duals.Row[static_cast<std::size_t>(k)] = sense * search.RowPotential(k - 1);
        duals.Column[static_cast<std::size_t>(k)] = -sense * search.ColumnPotential(k - 1);
    }
    return duals;
}

// Solves and, at the result, writes the report; the working storage is
// released on return, before the closing message.
RunEnding RunSearch(Store& store, UserInterface& ui, WrittenReports& written) {
    std::vector<double> cost = WorkCost(store);
    if (!CheckValues(cost, store.Run.VarCount, ui)) return RunEnding::Refused;
    AssignmentSearch search(store.Run.VarCount, std::move(cost));
    const auto beforePass = [&](std::int64_t pass) {
        ui.SetCaption(SetupWindow, "Assignment problem     iteration  " + std::to_string(pass));
        ui.ProcessEvents();
        return !store.AbortRequest;
    };
    const bool solved = search.Solve(beforePass);
    store.Iterations = search.Passes();
    if (!solved) return RunEnding::Aborted;

    ui.SetBusy(true);
    AssignmentSolution solution = ExtractSolution(store, search);
    if (store.Run.Ranges) {
        solution.Duals = Duals(store, search);
        solution.Check = CheckAssignment(store, solution);
    }
    ui.SetCaption(SetupWindow, "Writing results...");
    return WriteAssignmentReport(store, ui, solution, written) ? RunEnding::Solved : RunEnding::WritingAbandoned;
}

}  // namespace

void SolveAssignment(Store& store, UserInterface& ui) {
    store.LastOutcome = RunOutcome::None;
    store.Iterations = 0;
    ui.SetCaption(SetupWindow, "Working ...");
    WrittenReports written;
    RunEnding ending = RunEnding::Refused;
    try {
        ending = RunSearch(store, ui, written);
    } catch (const std::bad_alloc&) {
        ui.Message(TooLargeMessage, "OPT - Size Error", Icon::Critical);
    }
    FinishRun(store, ui, ending, [&] { AnnounceAssignmentSolution(store, ui, written); });
}

}  // namespace opt
