// The fast path of SolveLinearProgram.
//
// Dantzig's rule, which the written procedure follows, takes many iterations
// on large problems. The fast path solves the same two-phase method with
// Devex pricing instead, which needs far fewer, and then accepts its optimum
// only where it is certainly the one the written procedure reaches: the
// inverse of the final basis is recomputed from the basis columns, and every
// basic value and every reduced cost of a column that may enter must stand
// clear of zero by a margin well above Epsilon. Such an optimum is the only
// optimal point and the only optimal basis, so whichever path the written
// rules take they end at this basis; the report, computed from the recomputed
// inverse of the basis alone, is then the very same. Anything else - a
// degenerate or non-unique optimum, an infeasible or unbounded verdict,
// trouble in the iterations - leaves the answer to the written procedure,
// which starts again from the beginning.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "solvers/lp/LinearProgram.h"
#include "solvers/lp/RevisedSimplex.h"

namespace opt {

namespace {

// How many times the inverse may be recomputed at an apparent optimum that
// the recomputed inverse then shows not yet optimal.
constexpr int MaxRefreshes = 3;
// The starting values are raised by about this much relative to their size,
// against degenerate corners (the right-hand sides of a shifted problem are
// many zeros).
constexpr double Perturbation = 1e-6;
// The margins, as multiples of Epsilon scaled by the data.
constexpr double MarginFactor = 10;

// The largest magnitude, at least 1, of `count` values from `first` on.
double Scale(const double* first, int count) {
    double scale = 1;
    for (int k = 0; k < count; ++k) scale = std::max(scale, std::fabs(first[k]));
    return scale;
}

// At a recomputed optimal basis of phase two: no artificial left in the
// basis, every basic value above its margin, and every reduced cost of a
// non-basic column the written rules may enter above its margin.
bool ClearlyUnique(const Store& store, const RevisedSimplex& lp) {
    const int n = lp.Structurals();
    const int m = lp.Rows();
    const double* rhs = store.Data.Column(n + 1);
    const double valueMargin = MarginFactor * lp.Epsilon() * Scale(rhs + 1, m);
    double costScale = 1;
    for (int j = 1; j <= n; ++j) costScale = std::max(costScale, std::fabs(store.Data(m + 1, j)));
    const double costMargin = MarginFactor * lp.Epsilon() * costScale;
    for (int r = 1; r <= m; ++r) {
        if (lp.IsArtificial(lp.BasisColumn(r))) return false;
        if (!(lp.Table(r, 0) > valueMargin)) return false;
    }
    const int lastEnterable = n + lp.LessRows() + lp.GreaterRows();
    for (int j = 1; j <= lastEnterable; ++j)
        if (!lp.IsBasic(j) && !(lp.ReducedCost(j) > costMargin)) return false;
    return true;
}

}  // namespace

RunOutcome RunFastPath(Store& store, UserInterface& ui, RevisedSimplex& lp) {
    lp.SetRule(RevisedSimplex::Rule::Devex);
    lp.PerturbValues(Perturbation);
    return ContinueFastPath(store, ui, lp);
}

RunOutcome ContinueFastPath(Store& store, UserInterface& ui, RevisedSimplex& lp) {
    lp.SetRule(RevisedSimplex::Rule::Devex);
    // Beyond these the iterations are in trouble (cycling or stalling).
    const std::int64_t allowance = 10 * static_cast<std::int64_t>(lp.Rows() + lp.LastColumn()) + 1000;
    const std::int64_t stallAllowance = 2 * static_cast<std::int64_t>(lp.Rows()) + 100;
    std::int64_t taken = 0;
    std::int64_t stalled = 0;
    int refreshes = 0;
    bool fresh = false;  // the inverse was recomputed and no pivot has followed
    for (;;) {
        const int q = lp.Price();
        if (q == 0) {
            if (lp.InPhaseOne()) {
                if (!(std::fabs(lp.ArtificialSum()) < lp.Epsilon())) return RunOutcome::None;
                lp.StartPhaseTwo();
                stalled = 0;
                continue;
            }
            if (fresh) return ClearlyUnique(store, lp) ? RunOutcome::Optimal : RunOutcome::None;
            if (refreshes == MaxRefreshes || !lp.Refresh()) return RunOutcome::None;
            ++refreshes;
            fresh = true;
            if (lp.MostViolatedRow(store.Run.Tolerance) != 0) return RunOutcome::None;
            continue;
        }
        lp.FormPivotColumn(q);
        const int r = lp.RatioTest();
        if (r == 0 || taken == allowance || stalled == stallAllowance) return RunOutcome::None;
        if (const RunOutcome end = StartIteration(store, ui, StandingOf(store, lp)); end != RunOutcome::None) return end;
        ++store.FastPathIterations;
        ++taken;
        const double level = lp.PhaseLevel();
        lp.UpdateDevexWeights(r, q);
        lp.Pivot(r, q);
        stalled = lp.PhaseLevel() > level ? 0 : stalled + 1;
        fresh = false;
    }
}

}  // namespace opt
