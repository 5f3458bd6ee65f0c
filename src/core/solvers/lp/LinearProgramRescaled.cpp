/*
 * Solves a rescaled copy of the program with the revised simplex method and hands back the final
 * basis rather than scaled values. Row and column factors are worked out first, then applied to a
 * temporary store on which the solver is set up. Since scaling by positive factors moves no row or
 * column, the basis found there names the same columns in the caller's program.
 */
#include "solvers/lp/LinearProgramRescaled.h"

#include <cmath>
#include <vector>

#include "solvers/lp/LinearProgram.h"
#include "solvers/lp/RevisedSimplex.h"

namespace opt {

namespace {

// The power of two nearest the geometric mean of the smallest and largest
// magnitude: the factor that brings the two to either side of 1.
double BalancingFactor(double smallest, double largest) {
    // A row or column of zeros leaves largest at 0 and smallest at infinity, which has no usable
    // logarithm.
    if (!(largest > 0)) return 1;
    // For 4 and 64 the logarithms 2 and 6 average 4, so the factor is 1/16 and the two become 0.25
    // and 4. A power of two changes only the exponent, so scaling adds no rounding short of
    // overflow or underflow.
    return std::ldexp(1.0, -static_cast<int>(std::lround(0.5 * (std::log2(smallest) + std::log2(largest)))));
}

}  // namespace

RunOutcome RunRescaled(Store& store, UserInterface& ui, LpFinalBasis& result) {
    const int n = store.Run.VarCount;
    const int m = store.Run.LessCount + store.Run.EqualCount + store.Run.GreaterCount;
    Store scaled;
    scaled.Run = store.Run;
    // One row more for the costs and one column more for the right-hand sides.
    scaled.Run.RowCount = static_cast<std::int16_t>(m + 1);
    scaled.Run.ColCount = static_cast<std::int16_t>(n + 1);
    if (!scaled.AllocateProblem()) return RunOutcome::None;
    std::vector<double> row(static_cast<std::size_t>(m) + 2, 1.0);
    std::vector<double> column(static_cast<std::size_t>(n) + 2, 1.0);
    // Each pass computes the factors afresh from the original data, rows against the latest column
    // factors and then columns against the new row factors. Costs and right-hand sides have no say
    // in them.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 1; i <= m; ++i) {
            double smallest = INFINITY, largest = 0;
            for (int j = 1; j <= n; ++j) {
                const double a = std::fabs(store.Data(i, j) * column[static_cast<std::size_t>(j)]);
                if (a == 0) continue;
                smallest = std::min(smallest, a);
                largest = std::max(largest, a);
            }
            row[static_cast<std::size_t>(i)] = BalancingFactor(smallest, largest);
        }
        for (int j = 1; j <= n; ++j) {
            double smallest = INFINITY, largest = 0;
            for (int i = 1; i <= m; ++i) {
                const double a = std::fabs(store.Data(i, j) * row[static_cast<std::size_t>(i)]);
                if (a == 0) continue;
                smallest = std::min(smallest, a);
                largest = std::max(largest, a);
            }
            column[static_cast<std::size_t>(j)] = BalancingFactor(smallest, largest);
        }
    }
    // Row i times r(i), column j times c(j): x(j) = c(j) x'(j), so the costs
    // are scaled by c(j) and the right-hand sides by r(i) alone.
    for (int j = 1; j <= n; ++j)
        for (int i = 1; i <= m + 1; ++i)
            scaled.Data(i, j) = store.Data(i, j) * (i <= m ? row[static_cast<std::size_t>(i)] : 1.0) *
                                column[static_cast<std::size_t>(j)];
    for (int i = 1; i <= m; ++i) scaled.Data(i, n + 1) = store.Data(i, n + 1) * row[static_cast<std::size_t>(i)];

    RevisedSimplex lp(scaled);
    if (!lp.Allocate()) return RunOutcome::None;
    lp.SetUp();
    // The caller's store goes to the run, while lp was built on the scaled copy.
    const RunOutcome outcome = RunRevisedSimplex(store, ui, lp);
    // Any other outcome leaves result untouched.
    if (outcome != RunOutcome::Optimal && outcome != RunOutcome::Infeasible && outcome != RunOutcome::Unbounded)
        return outcome;
    result.Verdict = outcome;
    result.Basis.assign(static_cast<std::size_t>(m) + 1, 0);
    for (int r = 1; r <= m; ++r) result.Basis[static_cast<std::size_t>(r)] = lp.BasisColumn(r);
    result.Entering = outcome == RunOutcome::Unbounded ? lp.Entering() : 0;
    result.ArtificialCosts.clear();
    if (outcome == RunOutcome::Infeasible) {
        // Phase one summed the scaled rows' artificials.
        result.ArtificialCosts.assign(static_cast<std::size_t>(m) + 1, 1.0);
        // A scaled artificial is r(i) times the original one: with r(i) = 0.25, an original 8
        // counted as 2 in the sum, so its cost is 0.25.
        for (int i = 1; i <= m; ++i) result.ArtificialCosts[static_cast<std::size_t>(i)] = row[static_cast<std::size_t>(i)];
    }
    return outcome;
}

}  // namespace opt
