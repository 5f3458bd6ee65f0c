// SolveAssignment: turns the n x n matrix of the store into a minimisation
// (values times Sense), solves it by shortest augmenting paths with the pass
// count in the setup window's caption, and reports the assignment with the
// values as given.
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "solvers/AssignmentReport.h"
#include "solvers/AssignmentSearch.h"
#include "solvers/Solvers.h"

namespace opt {

namespace {

const char* const SetupWindow = "SetupForm";

// The first value that is not a finite number is refused.
bool CheckValues(Store& store, UserInterface& ui) {
    const int n = store.Run.VarCount;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            if (!std::isfinite(store.Data(i, j))) {
                ui.Message("Inadmissible, non-finite value in row " + std::to_string(i) + ", column " +
                               std::to_string(j),
                           "OPT - Data Error", Icon::Critical);
                return false;
            }
    return true;
}

// Sense x DataMatrix, row by row.
std::vector<double> WorkCost(const Store& store) {
    const int n = store.Run.VarCount;
    std::vector<double> cost(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            cost[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(n) + static_cast<std::size_t>(j - 1)] =
                store.Run.Sense * store.Data(i, j);
    return cost;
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

enum class Ending { Solved, Aborted, Refused, WritingAbandoned };

// Solves and, at the result, writes the report; the working storage is
// released on return, before the closing message.
Ending RunSearch(Store& store, UserInterface& ui, WrittenReports& written) {
    AssignmentSearch search(store.Run.VarCount, WorkCost(store));
    if (!CheckValues(store, ui)) return Ending::Refused;
    const auto beforePass = [&](std::int64_t pass) {
        ui.SetCaption(SetupWindow, "Assignment problem     iteration  " + std::to_string(pass));
        ui.ProcessEvents();
        return !store.AbortRequest;
    };
    const bool solved = search.Solve(beforePass);
    store.Iterations = search.Passes();
    if (!solved) return Ending::Aborted;

    ui.SetBusy(true);
    const AssignmentSolution solution = ExtractSolution(store, search);
    ui.SetCaption(SetupWindow, "Writing results...");
    return WriteAssignmentReport(store, ui, solution, written) ? Ending::Solved : Ending::WritingAbandoned;
}

}  // namespace

void SolveAssignment(Store& store, UserInterface& ui) {
    store.LastOutcome = RunOutcome::None;
    store.Iterations = 0;
    ui.SetCaption(SetupWindow, "Working ...");
    WrittenReports written;
    Ending ending = Ending::Refused;
    try {
        ending = RunSearch(store, ui, written);
    } catch (const std::bad_alloc&) {
        ui.Message(TooLargeMessage, "OPT - Size Error", Icon::Critical);
    }
    ui.SetBusy(false);
    switch (ending) {
    case Ending::Solved:
        ui.SetCaption(SetupWindow, store.SetupCaption);
        AnnounceAssignmentSolution(store, ui, written);
        store.LastOutcome = RunOutcome::Optimal;
        break;
    case Ending::Aborted:
        ui.SetCaption(SetupWindow, store.SetupCaption);
        store.LastOutcome = RunOutcome::Aborted;
        break;
    case Ending::Refused:
        store.StatusCode = -1;
        store.LastOutcome = RunOutcome::Failed;
        break;
    case Ending::WritingAbandoned:  // StatusCode is -1 already
        ui.SetCaption(SetupWindow, store.SetupCaption);
        store.LastOutcome = RunOutcome::Failed;
        break;
    }
}

}  // namespace opt
