// SolveLinearProgram: runs the revised simplex method on the problem in the
// store (first on the fast path of LinearProgramFastPath.cpp, unless the run
// settings ask for the written rules alone), with progress in the setup
// window's caption and one processing of pending events per iteration (where
// a press of Abort sets AbortRequest), and hands the optimum to the report.
//
// Before an optimum is accepted, or the constraints are declared infeasible,
// the basis inverse is formed afresh from the basis columns. If the refreshed
// point leaves a bound by more than the tolerance, dual simplex steps restore
// it; if it is no longer optimal, the iterations go on; the inverse is
// refreshed again when they stop. A verdict of unbounded or infeasible is
// likewise confirmed on a recomputed inverse, with tolerances relative to the
// data's scale. A run that finds itself in a cycle (a basis seen twice while
// the objective stands still) follows the lowest-index rule until it moves.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_set>

#include "graph/PlaneProgramOf.h"
#include "solvers/common/Solvers.h"
#include "solvers/lp/LinearProgram.h"
#include "solvers/lp/RevisedSimplex.h"
#include "solvers/parallel/WorkerPool.h"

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

// Cycling: on badly scaled data, tiny pivots can lead the method back to a
// basis it has left, and then round the same circle for ever. While the
// phase's objective makes no progress, the watch remembers every basis it
// passes (as a hash of its set of columns); a basis seen twice means a cycle,
// and the lowest-index rule, which cannot cycle, takes over until the
// objective moves again. A run that never repeats a basis keeps its path.
class CycleWatch {
public:
    explicit CycleWatch(RevisedSimplex& lp) {
        for (int r = 1; r <= lp.Rows(); ++r) hash_ ^= Key(lp.BasisColumn(r));
        Restart(lp);
    }
    void Leaving(int leaving, int entering) { hash_ ^= Key(leaving) ^ Key(entering); }
    void AfterPivot(RevisedSimplex& lp) {
        if (lp.InPhaseOne() != phaseOne_ || lp.PhaseLevel() > level_) {
            if (cycling_) lp.SetRule(RevisedSimplex::Rule::Dantzig);
            Restart(lp);
        } else if (!seen_.insert(hash_).second && !cycling_) {
            cycling_ = true;
            lp.SetRule(RevisedSimplex::Rule::LowestIndex);
        }
    }

private:
    static std::uint64_t Key(int column) {
        std::uint64_t z = static_cast<std::uint64_t>(column) * 0x9e3779b97f4a7c15ULL + 0x632be59bd9b4e019ULL;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    void Restart(const RevisedSimplex& lp) {
        phaseOne_ = lp.InPhaseOne();
        level_ = lp.PhaseLevel();
        cycling_ = false;
        seen_.clear();
        seen_.insert(hash_);
    }

    std::uint64_t hash_ = 0;
    std::unordered_set<std::uint64_t> seen_;
    double level_ = 0;
    bool phaseOne_ = false;
    bool cycling_ = false;
};

}  // namespace

RunOutcome StartIteration(Store& store, UserInterface& ui) {
    const std::int64_t limit = store.Solver.IterationLimit;
    if (limit > 0 && store.Iterations >= limit) {
        ui.Message("The iteration limit of " + std::to_string(limit) + " was reached without a solution.",
                   SimplexTitle, Icon::Warning);
        return RunOutcome::IterationLimit;
    }
    ++store.Iterations;
    ui.SetCaption(SetupForm, "Revised Simplex Method    iteration " + std::to_string(store.Iterations));
    ui.ProcessEvents();
    return store.AbortRequest ? RunOutcome::Aborted : RunOutcome::None;
}

RunOutcome RunRevisedSimplex(Store& store, UserInterface& ui, RevisedSimplex& lp) {
    const double tolerance = store.Run.Tolerance;
    int refreshes = 0;
    bool fresh = false;      // the inverse was recomputed and no pivot has followed
    bool repairing = false;  // dual steps back into bounds after a refresh
    bool closer = false;     // relative tolerances, after a first unbounded or infeasible verdict
    CycleWatch cycles(lp);
    // A verdict is taken only from an inverse recomputed from the basis
    // columns: recomputes it once per verdict, while refreshes remain. Before
    // a verdict of infeasible or unbounded (`repair`), a basis found
    // numerically singular is mended rather than believed, and the watch for
    // cycles starts again from the mended basis.
    auto refreshBeforeDeciding = [&](bool repair) {
        if (fresh || refreshes >= MaxRefreshes) return false;
        const int repairs = lp.Repairs();
        if (!lp.Refresh(repair)) return false;
        if (lp.Repairs() != repairs) cycles = CycleWatch(lp);
        ++refreshes;
        fresh = true;
        repairing = lp.MostViolatedRow(tolerance) != 0;
        return true;
    };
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
                    lp.SetRelativeTolerances(closer = false);
                    fresh = false;
                    continue;
                }
                // An optimum, or a proof of infeasibility, is accepted only
                // from an inverse recomputed from the basis columns.
                if (refreshBeforeDeciding(lp.InPhaseOne())) continue;
                if (!closer) {
                    lp.SetRelativeTolerances(closer = true);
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
                // Confirmed only on a recomputed inverse, looking closer.
                if (refreshBeforeDeciding(true)) continue;
                if (!closer) {
                    lp.SetRelativeTolerances(closer = true);
                    r = lp.RatioTest();
                }
                if (r == 0) {
                    ui.Message("Variable  " + std::to_string(q) + " is unbounded.", SimplexTitle, Icon::Warning);
                    return RunOutcome::Unbounded;
                }
            }
        }
        if (const RunOutcome end = StartIteration(store, ui); end != RunOutcome::None) return end;
        cycles.Leaving(lp.BasisColumn(r), q);
        lp.Pivot(r, q);
        cycles.AfterPivot(lp);
        fresh = false;
    }
}

void SolveLinearProgram(Store& store, UserInterface& ui) {
    store.Iterations = 0;
    store.FastPathIterations = 0;
    store.FastPathFellBack = false;
    store.Plane = PlaneProgramOf(store);
    ui.SetBusy(true);
    ui.SetCaption(SetupForm, "Working ...");
    if (!ShiftNegativeRhs(store)) {
        ui.Message(TooLargeMessage, "OPT - Size Error", Icon::Critical);
        ui.SetBusy(false);
        store.LastOutcome = RunOutcome::Refused;
        return;
    }
    {
        // Worker threads only where some loop of an iteration is large enough
        // to be split over them.
        const std::size_t rows = static_cast<std::size_t>(store.Run.LessCount + store.Run.EqualCount + store.Run.GreaterCount);
        const std::size_t largestLoop = rows * std::max(rows, static_cast<std::size_t>(store.Run.VarCount));
        const int threads = store.Solver.Threads > 0 ? store.Solver.Threads : WorkerPool::HardwareThreads();
        const bool parallel = threads > 1 && largestLoop >= store.Solver.ParallelWorkMinimum;
        WorkerPool pool(parallel ? threads : 1);
        RevisedSimplex lp(store);
        if (parallel) lp.UseWorkers(ColumnBlocks(&pool, store.Solver.ParallelWorkMinimum));
        if (!lp.Allocate()) {
            ui.Message(TooLargeMessage, "OPT - Size Error", Icon::Critical);
            ui.SetBusy(false);
            store.LastOutcome = RunOutcome::Refused;
            return;
        }
        ui.SetCaption(SetupForm, "Setting up slacks, artificials and basis labels.");
        lp.SetUp();
        ui.SetBusy(false);
        const Clock& clock = ReportClock();
        const double start = clock.SecondsSinceMidnight();

        store.LastOutcome = store.Solver.WrittenPathOnly ? RunOutcome::None : RunFastPath(store, ui, lp);
        if (store.LastOutcome == RunOutcome::None) {
            // The written procedure decides, from the beginning, in the
            // storage of the fast path cleared (of the same sizes, so nothing
            // is allocated anew and clearing cannot fail).
            store.FastPathFellBack = !store.Solver.WrittenPathOnly;
            lp.Allocate();
            lp.SetUp();
            store.LastOutcome = RunRevisedSimplex(store, ui, lp);
        }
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
