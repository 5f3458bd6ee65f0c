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
// alone (LinearProgramVerification.h). One that fails goes on in exact
// arithmetic for a small program (LinearProgramExactSimplex.h) or is solved
// again scaled for a large one (LinearProgramRescaled.h); only a verified
// verdict is reported, and the objective reported is c.x of the reported
// values.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>

#include "graph/PlaneProgramOf.h"
#include "solvers/common/Solvers.h"
#include "solvers/lp/ClpEngine.h"
#include "solvers/lp/LinearProgram.h"
#include "solvers/lp/LinearProgramExactSimplex.h"
#include "solvers/lp/LinearProgramRescaled.h"
#include "solvers/lp/LinearProgramVerification.h"
#include "solvers/lp/RevisedSimplex.h"
#include "solvers/parallel/WorkerPool.h"

namespace opt {

namespace {

const char* const SetupForm = "SetupForm";
const char* const SimplexTitle = "OPT - Revised Simplex";
// Refreshes of the inverse before the method gives up on a basis that
// rounding keeps pushing out of bounds.
constexpr int MaxRefreshes = 20;
// The least rise of the phase's objective, relative to its size, that counts
// as progress of the written rules (smaller ones are rounding).
constexpr double ProgressStep = 1e-12;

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

// A reported number stays as the method computed it unless the verified one
// differs beyond the last digits.
void TakeVerified(double& reported, const std::vector<double>& verifiedValues, int index) {
    if (verifiedValues.empty()) return;
    const double verified = verifiedValues[static_cast<std::size_t>(index)];
    if (std::fabs(reported - verified) > 1e-12 * std::max(std::fabs(reported), std::fabs(verified))) reported = verified;
}

// The verified values in the solution (and the slacks in DataMatrix column
// 0) where they differ from the method's; the objective c.x of the result.
void TakeVerifiedSolution(Store& store, LinearProgramSolution& s, const LpVerification& verified) {
    const int n = s.VarCount, l = s.LessCount, e = s.EqualCount, m = l + e + s.GreaterCount;
    for (int j = 1; j <= n; ++j)
        if (s.Basic[static_cast<std::size_t>(j)]) TakeVerified(s.Value[static_cast<std::size_t>(j)], verified.Value, j);
    // Slacks the report lists (those of basic slack or surplus columns).
    for (int i = 1; i <= l; ++i)
        if (store.Data(i, 0) != 0) TakeVerified(store.Data(i, 0), verified.Value, n + i);
    for (int i = l + e + 1; i <= m; ++i)
        if (store.Data(i, 0) != 0) TakeVerified(store.Data(i, 0), verified.Value, n + i - e);
    // The duals are the method's multipliers y when minimising, -y when maximising.
    std::vector<double> duals = verified.Multiplier;
    if (store.Run.Sense != 1)
        for (double& y : duals) y = -y;
    for (int i = 1; i <= m && !duals.empty(); ++i) TakeVerified(s.Dual[static_cast<std::size_t>(i)], duals, i);
    s.Objective = ObjectiveOf(store, s);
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
    s.Objective = ObjectiveOf(store, s);
    for (int r = 1; r <= m; ++r) s.BasisColumns.push_back(lp.BasisColumn(r));
    std::sort(s.BasisColumns.begin(), s.BasisColumns.end());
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

SolverStanding StandingOf(const Store& store, const RevisedSimplex& lp) {
    // The sum is never below 0 but by rounding.
    if (lp.InPhaseOne()) return {1, std::max(0.0, lp.ArtificialSum())};
    return {2, -(store.Run.Sense == 1 ? 1.0 : -1.0) * lp.Table(lp.Rows() + 1, 0)};
}

RunOutcome StartIteration(Store& store, UserInterface& ui, const std::optional<SolverStanding>& standing) {
    const std::int64_t limit = store.Solver.IterationLimit;
    if (limit > 0 && store.Iterations >= limit) {
        ui.Message("The iteration limit of " + std::to_string(limit) + " was reached without a solution.",
                   SimplexTitle, Icon::Warning);
        return RunOutcome::IterationLimit;
    }
    ++store.Iterations;
    if (standing) ui.SetStanding(*standing);
    ui.SetCaption(SetupForm, "Revised Simplex Method    iteration " + std::to_string(store.Iterations));
    ui.ProcessEvents();
    return store.AbortRequest ? RunOutcome::Aborted : RunOutcome::None;
}

RunOutcome RunRevisedSimplex(Store& store, UserInterface& ui, RevisedSimplex& lp) {
    const double tolerance = store.Run.Tolerance;
    const WrittenRulesBudget budget = WrittenRulesBudgetOf(lp.Rows(), lp.LastColumn());
    std::int64_t taken = 0;
    std::int64_t stalled = 0;
    bool phaseOne = lp.InPhaseOne();
    double best = lp.PhaseLevel();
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
        if (taken == budget.Iterations || stalled == budget.WithoutProgress) return RunOutcome::None;
        if (const RunOutcome end = StartIteration(store, ui, StandingOf(store, lp)); end != RunOutcome::None) return end;
        cycles.Leaving(lp.BasisColumn(r), q);
        lp.Pivot(r, q);
        cycles.AfterPivot(lp);
        fresh = false;
        ++taken;
        const double level = lp.PhaseLevel();
        if (lp.InPhaseOne() != phaseOne || level > best + ProgressStep * (1 + std::fabs(best))) {
            phaseOne = lp.InPhaseOne();
            best = level;
            stalled = 0;
        } else {
            ++stalled;
        }
    }
}

namespace {

// A solution of the program in the store with its counts and no basic
// variable yet (every value 0).
LinearProgramSolution NoBasicVariable(const Store& store) {
    LinearProgramSolution s;
    s.VarCount = store.Run.VarCount;
    s.LessCount = store.Run.LessCount;
    s.EqualCount = store.Run.EqualCount;
    s.GreaterCount = store.Run.GreaterCount;
    s.Basic.assign(static_cast<std::size_t>(s.VarCount) + 1, 0);
    s.Value.assign(static_cast<std::size_t>(s.VarCount) + 1, 0.0);
    return s;
}

// The report's values from the engine's answer, where no dense inverse is
// formed: each basic variable's value, each row's dual, and in DataMatrix
// column 0 the slack or surplus of a row whose logical column is basic.
LinearProgramSolution EngineSolution(Store& store, const EngineAnswer& answer) {
    const int n = store.Run.VarCount;
    const int l = store.Run.LessCount;
    const int e = store.Run.EqualCount;
    const int g = store.Run.GreaterCount;
    LinearProgramSolution s = NoBasicVariable(store);
    s.BasisColumns = answer.BasisColumns;
    for (const int j : answer.BasisColumns) {
        const auto k = static_cast<std::size_t>(j);
        if (j <= n) {
            s.Basic[k] = 1;
            s.Value[k] = answer.Value[k];
        } else if (j <= n + l) {
            const int i = j - n;
            store.Data(i, 0) = store.Data(i, n + 1) - answer.Activity[static_cast<std::size_t>(i)];
        } else if (j <= n + l + g) {
            const int i = j - n + e;
            store.Data(i, 0) = answer.Activity[static_cast<std::size_t>(i)] - store.Data(i, n + 1);
        }
    }
    s.Dual = answer.Dual;
    s.Objective = ObjectiveOf(store, s);
    return s;
}

// The report's values from a verified optimum alone, where the basis cannot
// be factorised in double precision (a badly scaled basis the exact method
// reached): each basic variable's value and each row's dual as verified,
// and in DataMatrix column 0 the slack or surplus of a row whose logical
// column is basic.
LinearProgramSolution VerifiedSolution(Store& store, const LpFinalBasis& final, const LpVerification& verified) {
    const int n = store.Run.VarCount;
    const int l = store.Run.LessCount;
    const int e = store.Run.EqualCount;
    const int g = store.Run.GreaterCount;
    const int m = l + e + g;
    LinearProgramSolution s = NoBasicVariable(store);
    s.BasisColumns.assign(final.Basis.begin() + 1, final.Basis.end());
    std::sort(s.BasisColumns.begin(), s.BasisColumns.end());
    for (const int j : s.BasisColumns) {
        const double value = verified.Value[static_cast<std::size_t>(j)];
        if (j <= n) {
            s.Basic[static_cast<std::size_t>(j)] = 1;
            s.Value[static_cast<std::size_t>(j)] = value;
        } else if (j <= n + l) {
            store.Data(j - n, 0) = value;
        } else if (j <= n + l + g) {
            store.Data(j - n + e, 0) = value;
        }
    }
    // The duals are the method's multipliers y when minimising, -y when maximising.
    s.Dual.assign(static_cast<std::size_t>(m) + 1, 0.0);
    for (int i = 1; i <= m; ++i)
        s.Dual[static_cast<std::size_t>(i)] = (store.Run.Sense == 1 ? 1 : -1) * verified.Multiplier[static_cast<std::size_t>(i)];
    s.Objective = ObjectiveOf(store, s);
    return s;
}

bool IsVerdict(RunOutcome outcome) {
    return outcome == RunOutcome::Optimal || outcome == RunOutcome::Infeasible || outcome == RunOutcome::Unbounded;
}

// One run of SolveLinearProgram after the shift: chooses the path, solves,
// and leaves the answer in `solution` (when the outcome is Optimal).
class LinearProgramRun {
public:
    LinearProgramRun(Store& store, UserInterface& ui, SparseColumns placed)
        : store_(store), ui_(ui), lp_(store), columns_(WorkingColumns(store, std::move(placed))) {
        const int m = lp_.Rows();
        const int n = lp_.Structurals();
        decide_ = WrittenRulesDecide(m, n);
        engineFirst_ = EngineSolvesFirst(m, n, static_cast<std::int64_t>(columns_.Values.size()));
    }

    // The storage of the dense method when it runs first; false when the
    // memory cannot be had.
    bool Prepare() {
        denseFirst_ = store_.Solver.WrittenPathOnly || !engineFirst_;
        return !denseFirst_ || Allocate();
    }
    void SetUp() {
        if (!denseFirst_) return;
        lp_.SetUp();
        dense_ = true;
    }

    // The outcome, each verdict with its message; Refused when the dense
    // storage cannot be had.
    RunOutcome Solve() {
        const bool writtenOnly = store_.Solver.WrittenPathOnly;
        RunOutcome outcome = RunOutcome::None;
        if (!writtenOnly) {
            outcome = denseFirst_ ? Finish(RunFastPath(store_, ui_, lp_)) : RunEngine();
            if (outcome != RunOutcome::None) return outcome;
            // Beyond the size where the written rules decide among tied
            // optima, the engine's optimum is the answer.
            if (!decide_ && (outcome = EngineOptimum()) != RunOutcome::None) return outcome;
            // The written procedure decides, from the beginning, in the
            // storage cleared (of the same sizes when the fast path had it,
            // so nothing is allocated anew and clearing cannot fail).
            store_.FastPathFellBack = true;
            if (!StartDense()) return RunOutcome::Refused;
        }
        outcome = Finish(RunRevisedSimplex(store_, ui_, lp_));
        if (outcome != RunOutcome::None) return outcome;
        // The written rules gave up: the engine's answer stands.
        if ((outcome = EngineOptimum()) != RunOutcome::None) return outcome;
        fromEngine_ = true;
        return engine_->Outcome;
    }

    // The verdict `outcome` of Solve verified against the data before it is
    // shown (with its message when infeasible or unbounded). One that fails
    // verification, or a run that ended without a verdict, goes on in exact
    // arithmetic for a small program, from the basis reached, or is solved
    // again scaled for a large one; only a verified verdict is reported, and
    // when none can be had a message says so (Unverified). Other outcomes
    // pass unchanged.
    RunOutcome Verify(RunOutcome outcome) {
        if (!IsVerdict(outcome) && outcome != RunOutcome::None) return outcome;
        LpFinalBasis final = FinalBasis(outcome);
        if (IsVerdict(outcome)) verification_ = VerifyVerdict(final);
        if (!verification_.Verified) {
            LpFinalBasis next;
            const RunOutcome end = VerifiedExactly(store_) ? RunExactSimplex(store_, ui_, final.Basis, next)
                                                           : RunRescaled(store_, ui_, next);
            if (end == RunOutcome::Aborted || end == RunOutcome::IterationLimit) return end;
            if (IsVerdict(end)) {
                final = next;
                // The report reads the verified basis's values from the dense inverse.
                bool loaded = StartDense(false);
                if (loaded) {
                    lp_.StartFromBasis(std::vector<int>(final.Basis.begin() + 1, final.Basis.end()));
                    loaded = lp_.Refresh();
                }
                const RevisedSimplexInverse inverse(lp_);
                verification_ = VerifyLinearProgram(store_, final, loaded ? &inverse : nullptr, &columns_);
                if (final.Verdict == RunOutcome::Optimal && verification_.Verified)
                    solution_ = loaded ? ExtractSolution(store_, lp_) : VerifiedSolution(store_, final, verification_);
            }
        }
        store_.LastVerification = verification_.Verified ? verification_.How : VerifiedBy::Nothing;
        if (!verification_.Verified) {
            ui_.Message("No solution could be verified against the data.", SimplexTitle, Icon::Warning);
            return RunOutcome::Unverified;
        }
        if (final.Verdict == RunOutcome::Optimal) TakeVerifiedSolution(store_, solution_, verification_);
        if (final.Verdict == RunOutcome::Infeasible) ShowInfeasible(store_, ui_);
        if (final.Verdict == RunOutcome::Unbounded)
            ui_.Message("Variable  " + std::to_string(final.Entering) + " is unbounded.", SimplexTitle, Icon::Warning);
        return final.Verdict;
    }

    LinearProgramSolution& Solution() { return solution_; }

    // The dense method at the reported basis, for the ranges (formed here when
    // the engine's answer was taken without it); nullptr when it cannot be.
    RevisedSimplex* DenseAtOptimum() {
        if (dense_) return &lp_;
        if (!StartDense(false)) return nullptr;
        lp_.StartFromBasis(solution_.BasisColumns);
        if (!lp_.Refresh()) return nullptr;
        dense_ = true;
        solution_ = ExtractSolution(store_, lp_);
        TakeVerifiedSolution(store_, solution_, verification_);
        return &lp_;
    }

private:
    // The verification of the verdict `final` of Solve: from the dense
    // method's inverse, or for the engine's optimum on a program beyond the
    // exact limit from its values alone (no inverse is formed for it).
    LpVerification VerifyVerdict(const LpFinalBasis& final) const {
        if (!fromEngine_ && dense_) {
            const RevisedSimplexInverse inverse(lp_);
            return VerifyLinearProgram(store_, final, &inverse, &columns_);
        }
        if (VerifiedExactly(store_) || final.Verdict != RunOutcome::Optimal || !engine_)
            return VerifyLinearProgram(store_, final, nullptr, &columns_);
        // The engine's duals are the user's: y when minimising, -y when maximising.
        std::vector<double> y = engine_->Dual;
        if (store_.Run.Sense != 1)
            for (double& v : y) v = -v;
        LpVerification byValues = VerifyOptimalPoint(store_, engine_->Value, y, &columns_);
        if (byValues.Verified) return byValues;
        // Values the engine computed too roughly: refined from its basis,
        // where the basis's structural block is small enough to factorise.
        const auto structural = std::count_if(final.Basis.begin() + 1, final.Basis.end(),
                                              [&](int j) { return j <= store_.Run.VarCount; });
        if (structural <= RefinedBlockLimit)
            if (LpVerification refined = VerifyLinearProgram(store_, final, nullptr, &columns_); refined.Verified) return refined;
        return byValues;
    }

    // The basis of the verdict: the dense method's, or the engine's where
    // its answer was taken (no basis when it gave up).
    LpFinalBasis FinalBasis(RunOutcome outcome) const {
        LpFinalBasis final;
        final.Verdict = outcome;
        final.Basis.assign(1, 0);
        if (fromEngine_ || !dense_) {
            if (engine_) final.Basis.insert(final.Basis.end(), engine_->BasisColumns.begin(), engine_->BasisColumns.end());
            if (outcome == RunOutcome::Unbounded && engine_) final.Entering = engine_->UnboundedColumn;
            return final;
        }
        for (int r = 1; r <= lp_.Rows(); ++r) final.Basis.push_back(lp_.BasisColumn(r));
        if (outcome == RunOutcome::Unbounded) final.Entering = lp_.Entering();
        return final;
    }

    // The engine first. Its optimum is reported at once beyond the size where
    // the written rules decide; below it, only where the fast path's test
    // finds it the unique optimum with margins. Anything else goes to the
    // written rules.
    RunOutcome RunEngine() {
        engine_ = SolveWithEngine(store_, ui_, columns_);
        const RunOutcome outcome = engine_->Outcome;
        if (outcome == RunOutcome::Aborted || outcome == RunOutcome::IterationLimit) return outcome;
        if (outcome != RunOutcome::Optimal) return RunOutcome::None;
        if (!decide_) {
            solution_ = EngineSolution(store_, *engine_);
            fromEngine_ = true;
            return outcome;
        }
        if (!StartDense()) return RunOutcome::Refused;
        lp_.StartFromBasis(engine_->BasisColumns);
        return Finish(ContinueFastPath(store_, ui_, lp_));
    }

    // The engine's optimum as the answer (the engine runs now if it has not
    // yet): Optimal, or the end of the engine's run (Aborted, IterationLimit);
    // None when it found no optimum. Up to the size where the written rules
    // decide, the report's values come from the dense inverse of its basis
    // (formed in their storage); beyond it, from the engine's own.
    RunOutcome EngineOptimum() {
        if (!engine_) engine_ = SolveWithEngine(store_, ui_, columns_);
        const RunOutcome outcome = engine_->Outcome;
        if (outcome == RunOutcome::Aborted || outcome == RunOutcome::IterationLimit) return outcome;
        if (outcome != RunOutcome::Optimal) return RunOutcome::None;
        if (decide_ && StartDense(false)) {
            lp_.StartFromBasis(engine_->BasisColumns);
            if (lp_.Refresh()) {
                solution_ = ExtractSolution(store_, lp_);
                return outcome;
            }
        }
        dense_ = false;
        solution_ = EngineSolution(store_, *engine_);
        fromEngine_ = true;
        return outcome;
    }

    // The dense method's storage, with worker threads where some loop of an
    // iteration is large enough to be split over them.
    bool Allocate() {
        if (!pool_) {
            const auto rows = static_cast<std::size_t>(lp_.Rows());
            const std::size_t largestLoop = rows * std::max(rows, static_cast<std::size_t>(lp_.Structurals()));
            const int threads = store_.Solver.Threads > 0 ? store_.Solver.Threads : WorkerPool::HardwareThreads();
            const bool parallel = threads > 1 && largestLoop >= store_.Solver.ParallelWorkMinimum;
            pool_.emplace(parallel ? threads : 1);
            if (parallel) lp_.UseWorkers(ColumnBlocks(&*pool_, store_.Solver.ParallelWorkMinimum));
        }
        return lp_.Allocate();
    }

    RunOutcome Finish(RunOutcome outcome) {
        if (outcome == RunOutcome::Optimal) solution_ = ExtractSolution(store_, lp_);
        return outcome;
    }

    // The dense method's storage, allocated (or cleared) and set up; false,
    // after the size message when `announce`, when the memory cannot be had.
    bool StartDense(bool announce = true) {
        if (!Allocate()) {
            if (announce) ui_.Message(TooLargeMessage, "OPT - Size Error", Icon::Critical);
            dense_ = false;
            return false;
        }
        lp_.SetUp();
        dense_ = true;
        return true;
    }

    Store& store_;
    UserInterface& ui_;
    RevisedSimplex lp_;
    SparseColumns columns_;
    std::optional<WorkerPool> pool_;
    std::optional<EngineAnswer> engine_;
    LinearProgramSolution solution_;
    LpVerification verification_;
    bool fromEngine_ = false;  // the verdict is the engine's, not the dense method's
    bool decide_ = false;
    bool engineFirst_ = false;
    bool denseFirst_ = false;
    bool dense_ = false;
};

}  // namespace

void SolveLinearProgram(Store& store, UserInterface& ui) { SolveLinearProgram(store, ui, SparseColumns{}); }

void SolveLinearProgram(Store& store, UserInterface& ui, SparseColumns placed) {
    store.Iterations = 0;
    store.FastPathIterations = 0;
    store.FastPathFellBack = false;
    store.LastVerification = VerifiedBy::Nothing;
    store.Plane = PlaneProgramOf(store);
    ui.SetBusy(true);
    ui.SetCaption(SetupForm, "Working ...");
    if (!ShiftNegativeRhs(store, &placed)) {
        ui.Message(TooLargeMessage, "OPT - Size Error", Icon::Critical);
        ui.SetBusy(false);
        store.LastOutcome = RunOutcome::Refused;
        return;
    }
    {
        LinearProgramRun run(store, ui, std::move(placed));
        if (!run.Prepare()) {
            ui.Message(TooLargeMessage, "OPT - Size Error", Icon::Critical);
            ui.SetBusy(false);
            store.LastOutcome = RunOutcome::Refused;
            return;
        }
        ui.SetCaption(SetupForm, "Setting up slacks, artificials and basis labels.");
        run.SetUp();
        ui.SetBusy(false);
        const Clock& clock = ReportClock();
        const double start = clock.SecondsSinceMidnight();
        store.LastOutcome = run.Verify(run.Solve());
        if (store.LastOutcome == RunOutcome::Optimal) {
            const double end = clock.SecondsSinceMidnight();
            ui.SetBusy(true);
            if (store.Run.Ranges) {
                if (RevisedSimplex* lp = run.DenseAtOptimum()) run.Solution().Ranges = ComputeRanges(store, *lp, run.Solution());
                run.Solution().Check = CheckLinearProgram(store, run.Solution());
                run.Solution().Check->Verified = store.LastVerification;
            }
            LinearProgramSolution& solution = run.Solution();
            solution.ElapsedSeconds = ElapsedSeconds(start, end);
            ui.SetCaption(SetupForm, "Writing results...");
            if (!WriteLinearProgramReport(store, ui, solution)) store.LastOutcome = RunOutcome::Failed;
        }
    }
    ui.SetBusy(false);
    ui.SetCaption(SetupForm, store.SetupCaption);
}

}  // namespace opt
