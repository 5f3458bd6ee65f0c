// SolveLinearProgram: runs the revised simplex method on the problem in the
// store, with progress in the setup window's caption and one processing of
// pending events per iteration (where a press of Abort sets AbortRequest),
// and hands the optimum to the report.
//
// Before an optimum is accepted, or the constraints are declared infeasible,
// the basis inverse is formed afresh from the basis columns. If the refreshed
// point leaves a bound by more than the tolerance, dual simplex steps restore
// it; if it is no longer optimal, the iterations go on; the inverse is
// refreshed again when they stop.
#include <cmath>
#include <string>

#include "solvers/LinearProgram.h"
#include "solvers/RevisedSimplex.h"
#include "solvers/Solvers.h"

namespace opt {

namespace {

const char* const SetupForm = "SetupForm";
const char* const SimplexTitle = "OPT - Revised Simplex";
// Refreshes of the inverse before the method gives up on a basis that
// rounding keeps pushing out of bounds.
constexpr int MaxRefreshes = 20;

void ShowInfeasible(const Store& store, UserInterface& ui) {
    std::string text = "Constraints have no feasible solution.";
    if (store.Run.Tolerance < 0.001) text += CR + "Try a larger error tolerance.";
    ui.Message(text, SimplexTitle, Icon::Warning);
}

// Slack values into DataMatrix column 0, duals with the sign of the user's
// sense, and the values the report lists.
LinearProgramSolution ExtractSolution(Store& store, RevisedSimplex& lp) {
    const int n = lp.Structurals();
    const int l = lp.LessRows();
    const int e = lp.EqualRows();
    const int m = lp.Rows();

    std::vector<int> basicRow(static_cast<std::size_t>(lp.LastColumn()) + 1, 0);
    for (int r = 1; r <= m; ++r) basicRow[static_cast<std::size_t>(lp.BasisColumn(r))] = r;
    auto slackOf = [&](int column) {
        const int r = basicRow[static_cast<std::size_t>(column)];
        return r != 0 ? lp.Table(r, 0) : 0.0;
    };
    for (int i = 1; i <= l; ++i) store.Data(i, 0) = slackOf(n + i);
    for (int i = l + e + 1; i <= m; ++i) store.Data(i, 0) = slackOf(n + i - e);

    if (store.Run.Sense == 1)
        for (int i = 1; i <= m; ++i) lp.Table(m + 1, i) = -lp.Table(m + 1, i);

    LinearProgramSolution s;
    s.VarCount = n;
    s.LessCount = l;
    s.EqualCount = e;
    s.GreaterCount = lp.GreaterRows();
    s.Basic.assign(static_cast<std::size_t>(n) + 1, 0);
    s.Value.assign(static_cast<std::size_t>(n) + 1, 0.0);
    for (int j = 1; j <= n; ++j) {
        const int r = basicRow[static_cast<std::size_t>(j)];
        if (r == 0) continue;
        s.Basic[static_cast<std::size_t>(j)] = 1;
        s.Value[static_cast<std::size_t>(j)] = lp.Table(r, 0);
    }
    s.Dual.assign(static_cast<std::size_t>(m) + 1, 0.0);
    for (int i = 1; i <= m; ++i) s.Dual[static_cast<std::size_t>(i)] = lp.Table(m + 1, i);
    s.Objective = -(store.Run.Sense == 1 ? 1.0 : -1.0) * lp.Table(m + 1, 0);
    return s;
}

}  // namespace

RunOutcome RunRevisedSimplex(Store& store, UserInterface& ui, RevisedSimplex& lp) {
    const double tolerance = store.Run.Tolerance;
    int refreshes = 0;
    bool fresh = false;      // the inverse was recomputed and no pivot has followed
    bool repairing = false;  // dual steps back into bounds after a refresh
    for (;;) {
        int q;
        int r;
        if (repairing) {
            r = lp.MostViolatedRow(tolerance);
            if (r == 0) {
                repairing = false;
                continue;
            }
            lp.Price();
            q = lp.DualRatioTest(r);
            if (q == 0) {
                ShowInfeasible(store, ui);
                return RunOutcome::Infeasible;
            }
            lp.FormPivotColumn(q);
        } else {
            q = lp.Price();
            if (q == 0) {
                if (lp.InPhaseOne() && std::fabs(lp.ArtificialSum()) < lp.Epsilon()) {
                    lp.StartPhaseTwo();
                    fresh = false;
                    continue;
                }
                // An optimum, or a proof of infeasibility, is accepted only
                // from an inverse recomputed from the basis columns.
                if (!fresh && refreshes < MaxRefreshes && lp.Refresh()) {
                    ++refreshes;
                    fresh = true;
                    repairing = lp.MostViolatedRow(tolerance) != 0;
                    continue;
                }
                if (lp.InPhaseOne() || lp.MostViolatedRow(tolerance) != 0) {
                    ShowInfeasible(store, ui);
                    return RunOutcome::Infeasible;
                }
                return RunOutcome::Optimal;
            }
            lp.FormPivotColumn(q);
            r = lp.RatioTest();
            if (r == 0) {
                ui.Message("Variable  " + std::to_string(q) + " is unbounded.", SimplexTitle, Icon::Warning);
                return RunOutcome::Unbounded;
            }
        }
        ++store.Iterations;
        ui.SetCaption(SetupForm, "Revised Simplex Method    iteration " + std::to_string(store.Iterations));
        ui.ProcessEvents();
        if (store.AbortRequest) return RunOutcome::Aborted;
        lp.Pivot(r, q);
        fresh = false;
    }
}

void SolveLinearProgram(Store& store, UserInterface& ui) {
    store.Iterations = 0;
    ui.SetBusy(true);
    ui.SetCaption(SetupForm, "Working ...");
    if (!ShiftNegativeRhs(store)) {
        ui.Message(TooLargeMessage, "OPT - Size Error", Icon::Critical);
        ui.SetBusy(false);
        store.LastOutcome = RunOutcome::Failed;
        return;
    }
    {
        RevisedSimplex lp(store);
        if (!lp.Allocate()) {
            ui.Message(TooLargeMessage, "OPT - Size Error", Icon::Critical);
            ui.SetBusy(false);
            store.LastOutcome = RunOutcome::Failed;
            return;
        }
        ui.SetCaption(SetupForm, "Setting up slacks, artificials and basis labels.");
        lp.SetUp();
        ui.SetBusy(false);
        const Clock& clock = ReportClock();
        const double start = clock.SecondsSinceMidnight();

        store.LastOutcome = RunRevisedSimplex(store, ui, lp);
        if (store.LastOutcome == RunOutcome::Optimal) {
            const double end = clock.SecondsSinceMidnight();
            ui.SetBusy(true);
            LinearProgramSolution solution = ExtractSolution(store, lp);
            solution.ElapsedSeconds = ElapsedSeconds(start, end);
            if (store.Run.Ranges) {
                solution.Ranges = ComputeRanges(store, lp, solution);
                solution.Check = CheckLinearProgram(store, solution);
            }
            ui.SetCaption(SetupForm, "Writing results...");
            if (!WriteLinearProgramReport(store, ui, solution)) store.LastOutcome = RunOutcome::Failed;
        }
    }
    ui.SetBusy(false);
    ui.SetCaption(SetupForm, store.SetupCaption);
}

}  // namespace opt
