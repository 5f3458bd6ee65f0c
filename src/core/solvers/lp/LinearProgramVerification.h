// Verifying a linear program's answer against the data in the store, from
// the final basis alone, before the answer is shown.
//
// The program is the one the method solves (after the negative right-hand
// side shift, which changes no number's value): minimise (or maximise) c.x
// over the working columns of RevisedSimplex (structural 1 .. n, slacks,
// surpluses, artificials up to NT = n + m + g), with the artificials held at
// zero outside the basis. A basis B is checked as follows:
//   - optimal: x_B = B^-1 b >= 0 (artificials exactly 0) and every reduced
//     cost c_j - y.A_j >= 0, with y the multipliers of B^T y = c_B;
//   - infeasible: a Farkas certificate y with y.A_j <= 0 for every column but
//     the artificials and y.b > 0 (the phase-one multipliers of B, or a row
//     of B^-1 that shows a basic value that cannot reach its bound);
//   - unbounded: a feasible point x_B and the ray of the entering column q
//     (d_q = 1, d_B = -B^-1 A_q >= 0) along which the objective falls.
//
// Programs up to ExactVerificationLimit are verified exactly, in rational
// arithmetic (GMP): the structural block of B is factorised once in
// rationals, O(k^3) for k structural basis columns, and every check is an
// exact comparison. Larger ones are verified in extended precision: the
// basis is solved through an approximate inverse and the solution refined
// against residuals summed in long double, and each comparison has a
// tolerance relative to the magnitudes of the row or column it concerns.
#pragma once

#include <cstddef>
#include <vector>

#include "store/Store.h"

namespace opt {

// The final basis of a run and the verdict drawn from it.
struct LpFinalBasis {
    RunOutcome Verdict = RunOutcome::None;  // Optimal, Infeasible or Unbounded
    std::vector<int> Basis;                 // [1 .. m]: the working column basic in row r
    int Entering = 0;                       // Unbounded: the column no row limits
    // Infeasible: the cost of each row's artificial [1 .. m] in the phase
    // one that ended at this basis (empty: 1 each).
    std::vector<double> ArtificialCosts;
};

// An approximate inverse of the basis, in the basis's row order: Solve
// replaces v by B^-1 v, SolveTransposed replaces v by B^-T v (vectors indexed
// 1 .. m). Used by the verification in extended precision, which refines
// what it gives.
class ApproximateBasisInverse {
public:
    virtual ~ApproximateBasisInverse() = default;
    virtual void Solve(std::vector<double>& v) const = 0;
    virtual void SolveTransposed(std::vector<double>& v) const = 0;
};

class RevisedSimplex;

// The inverse the revised simplex method holds for its current basis (its
// table, freshly recomputed at a verdict), O(m^2) a solve.
class RevisedSimplexInverse final : public ApproximateBasisInverse {
public:
    explicit RevisedSimplexInverse(const RevisedSimplex& lp) : lp_(lp) {}
    void Solve(std::vector<double>& v) const override;
    void SolveTransposed(std::vector<double>& v) const override;

private:
    const RevisedSimplex& lp_;
};

struct LpVerification {
    bool Verified = false;
    VerifiedBy How = VerifiedBy::Nothing;
    // Optimal: the values of the working columns [1 .. NT] (0 off the basis)
    // and the multipliers y [1 .. m] of the method's minimisation.
    std::vector<double> Value;
    std::vector<double> Multiplier;
    // The largest residuals of the verified answer, each relative to the
    // magnitude of its row (primal: |b - A x|, bounds of x) or column (dual:
    // negative reduced costs); 0 when verified exactly.
    double PrimalResidual = 0;
    double DualResidual = 0;
};

// Programs verified exactly: at most ExactVerificationRows rows or
// ExactVerificationRows variables (which bounds the structural block of any
// basis) and at most ExactVerificationLimit entries in the working matrix
// (rows x working columns). Measured: a dense 50 x 50 program takes 0.4 s, a
// dense 100 x 100 one 10 s (the rationals grow with the block).
constexpr int ExactVerificationRows = 60;
constexpr std::size_t ExactVerificationLimit = 40000;
bool VerifiedExactly(const Store& store);

// The verification in rational arithmetic at any size (the benchmark times it
// beyond the limit).
LpVerification VerifyExactly(const Store& store, const LpFinalBasis& basis);

// The largest structural block of a basis factorised here (densely, in
// double precision, O(k^3)) to refine an answer when no inverse is at hand:
// 500 takes about 0.1 s.
constexpr long RefinedBlockLimit = 500;

// An optimum given by its values alone, with no inverse at hand (the
// engine's answer on a large program): x [1 .. n] the structural values and
// y [1 .. m] the multipliers of the method's minimisation, checked in
// extended precision with tolerances relative to each row's and column's
// terms: x >= 0 and every row within its bound (primal), every reduced cost
// of the right sign (dual), and c.x = b.y (no gap). O(nonzeros).
LpVerification VerifyOptimalPoint(const Store& store, const std::vector<double>& x, const std::vector<double>& y);

// Verifies the verdict of `basis` for the program in the store (as solved).
// `inverse` is only used beyond the exact limit; without one, the basis is
// factorised in extended precision (O(m^3)).
LpVerification VerifyLinearProgram(const Store& store, const LpFinalBasis& basis,
                                    const ApproximateBasisInverse* inverse = nullptr);

}  // namespace opt
