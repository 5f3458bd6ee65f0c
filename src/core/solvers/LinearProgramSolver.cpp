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
//
// No verdict is shown before it is verified against the data from its basis
// alone (LinearProgramVerification.h). One that fails, and iterations that
// run past their budget, go on in exact arithmetic for a small program
// (LinearProgramExactSimplex.h) or are solved again scaled for a large one
// (LinearProgramRescaled.h); only a verified verdict is reported, and the
// objective reported is c.x of the reported values.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_set>

#include "graph/PlaneProgram.h"
#include "solvers/LinearProgram.h"
#include "solvers/LinearProgramExactSimplex.h"
#include "solvers/LinearProgramRescaled.h"
#include "solvers/LinearProgramVerification.h"
#include "solvers/RevisedSimplex.h"
#include "solvers/Solvers.h"
#include "solvers/WorkerPool.h"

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

// The objective value of the reported point: c.x from the user's costs (a
// shifted problem's extra variable costs nothing), summed in extended
// precision. The objective cell of the table is not used: it is a difference
// of large terms wherever a right-hand side is large, and can lose the value
// entirely.
double ObjectiveOf(const Store& store, const LinearProgramSolution& s) {
    const int objectiveRow = s.LessCount + s.EqualCount + s.GreaterCount + 1;
    long double sum = 0;
    for (int j = 1; j <= s.VarCount; ++j)
        if (s.Basic[static_cast<std::size_t>(j)])
            sum += static_cast<long double>(store.Data(objectiveRow, j)) * s.Value[static_cast<std::size_t>(j)];
    return static_cast<double>(sum);
}

bool IsVerdict(RunOutcome outcome) {
    return outcome == RunOutcome::Optimal || outcome == RunOutcome::Infeasible || outcome == RunOutcome::Unbounded;
}

LpFinalBasis FinalBasisOf(const RevisedSimplex& lp, RunOutcome verdict) {
    LpFinalBasis final;
    final.Verdict = verdict;
    final.Basis.assign(static_cast<std::size_t>(lp.Rows()) + 1, 0);
    for (int r = 1; r <= lp.Rows(); ++r) final.Basis[static_cast<std::size_t>(r)] = lp.BasisColumn(r);
    if (verdict == RunOutcome::Unbounded) final.Entering = lp.Entering();
    return final;
}

// The verdict the iterations reached (or None when they ran past their
// budget), verified before anything is shown. One that fails verification,
// and a run that stalled, go on in exact arithmetic where the program is
// small enough, from the basis reached; a larger one is solved again from
// the beginning, scaled. Shows the verdict's message (infeasible,
// unbounded, or that no verified answer could be had) and returns it; on
// Optimal `lp` holds the verified basis and `verification` its values.
RunOutcome SettleVerdict(Store& store, UserInterface& ui, RevisedSimplex& lp, RunOutcome outcome,
                         LpVerification& verification) {
    LpFinalBasis final = FinalBasisOf(lp, outcome);
    if (IsVerdict(outcome)) {
        const RevisedSimplexInverse inverse(lp);
        verification = VerifyLinearProgram(store, final, &inverse);
    }
    if (!verification.Verified) {
        LpFinalBasis next;
        const RunOutcome end = VerifiedExactly(store) ? RunExactSimplex(store, ui, final.Basis, next)
                                                      : RunRescaled(store, ui, next);
        if (end == RunOutcome::Aborted || end == RunOutcome::IterationLimit) return end;
        if (IsVerdict(end)) {
            final = next;
            // The report reads the verified basis's values from the method's table.
            const bool loaded = lp.LoadBasis(final.Basis);
            const RevisedSimplexInverse inverse(lp);
            verification = VerifyLinearProgram(store, final, loaded ? &inverse : nullptr);
            if (final.Verdict == RunOutcome::Optimal && !loaded) verification.Verified = false;
        }
    }
    store.LastVerification = verification.Verified ? verification.How : VerifiedBy::Nothing;
    if (!verification.Verified) {
        ui.Message("No solution could be verified against the data.", SimplexTitle, Icon::Warning);
        return RunOutcome::Unverified;
    }
    if (final.Verdict == RunOutcome::Infeasible) ShowInfeasible(store, ui);
    if (final.Verdict == RunOutcome::Unbounded)
        ui.Message("Variable  " + std::to_string(final.Entering) + " is unbounded.", SimplexTitle, Icon::Warning);
    return final.Verdict;
}

// A reported number stays as the method computed it unless the verified one
// differs beyond the last digits.
void TakeVerified(double& reported, const std::vector<double>& verifiedValues, int index) {
    if (verifiedValues.empty()) return;
    const double verified = verifiedValues[static_cast<std::size_t>(index)];
    if (std::fabs(reported - verified) > 1e-12 * std::max(std::fabs(reported), std::fabs(verified))) reported = verified;
}

// Slack values into DataMatrix column 0, duals with the sign of the user's
// sense, and the values the report lists.
LinearProgramSolution ExtractSolution(Store& store, RevisedSimplex& lp, const LpVerification& verified) {
    const int n = lp.Structurals();
    const int l = lp.LessRows();
    const int e = lp.EqualRows();
    const int m = lp.Rows();

    std::vector<int> basicRow(static_cast<std::size_t>(lp.LastColumn()) + 1, 0);
    for (int r = 1; r <= m; ++r) basicRow[static_cast<std::size_t>(lp.BasisColumn(r))] = r;
    auto slackOf = [&](int column) {
        const int r = basicRow[static_cast<std::size_t>(column)];
        double value = r != 0 ? lp.Table(r, 0) : 0.0;
        if (r != 0) TakeVerified(value, verified.Value, column);
        return value;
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
        TakeVerified(s.Value[static_cast<std::size_t>(j)], verified.Value, j);
    }
    // The table's multipliers are -y; the duals are y when minimising, -y
    // when maximising.
    std::vector<double> duals = verified.Multiplier;
    if (store.Run.Sense != 1)
        for (double& y : duals) y = -y;
    s.Dual.assign(static_cast<std::size_t>(m) + 1, 0.0);
    for (int i = 1; i <= m; ++i) {
        s.Dual[static_cast<std::size_t>(i)] = lp.Table(m + 1, i);
        TakeVerified(s.Dual[static_cast<std::size_t>(i)], duals, i);
    }
    s.Objective = ObjectiveOf(store, s);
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

IterationBudget::IterationBudget(const RevisedSimplex& lp) {
    const std::int64_t size = static_cast<std::int64_t>(lp.Rows()) + lp.LastColumn();
    Stalled = 20 * size + 2000;
    Total = 200 * size + 20000;
}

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
    const IterationBudget budget(lp);
    std::int64_t taken = 0;    // pivots of this run
    std::int64_t stalled = 0;  // pivots since the phase's objective last moved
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
            if (q == 0) return RunOutcome::Infeasible;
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
                if (lp.InPhaseOne() || lp.MostViolatedRow(tolerance) != 0) return RunOutcome::Infeasible;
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
                if (r == 0) return RunOutcome::Unbounded;
            }
        }
        if (++taken > budget.Total || stalled > budget.Stalled) return RunOutcome::None;
        if (const RunOutcome end = StartIteration(store, ui); end != RunOutcome::None) return end;
        const double level = lp.PhaseLevel();
        cycles.Leaving(lp.BasisColumn(r), q);
        lp.Pivot(r, q);
        cycles.AfterPivot(lp);
        stalled = lp.PhaseLevel() > level ? 0 : stalled + 1;
        fresh = false;
    }
}

void SolveLinearProgram(Store& store, UserInterface& ui) {
    store.Iterations = 0;
    store.FastPathIterations = 0;
    store.FastPathFellBack = false;
    store.LastVerification = VerifiedBy::Nothing;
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
        LpVerification verification;
        if (IsVerdict(store.LastOutcome) || store.LastOutcome == RunOutcome::None)
            store.LastOutcome = SettleVerdict(store, ui, lp, store.LastOutcome, verification);
        if (store.LastOutcome == RunOutcome::Optimal) {
            const double end = clock.SecondsSinceMidnight();
            ui.SetBusy(true);
            LinearProgramSolution solution = ExtractSolution(store, lp, verification);
            solution.ElapsedSeconds = ElapsedSeconds(start, end);
            if (store.Run.Ranges) {
                solution.Ranges = ComputeRanges(store, lp, solution);
                solution.Check = CheckLinearProgram(store, solution);
                solution.Check->Verified = verification.How;
            }
            ui.SetCaption(SetupForm, "Writing results...");
            if (!WriteLinearProgramReport(store, ui, solution)) store.LastOutcome = RunOutcome::Failed;
        }
    }
    ui.SetBusy(false);
    ui.SetCaption(SetupForm, store.SetupCaption);
}

}  // namespace opt
