/*
 * Checks the verdict a simplex run reports (optimal, infeasible or unbounded) by solving again for
 * the values, multipliers or ray from the final basis. VerifyLinearProgram sends small programs to
 * rational arithmetic, where signs are tested without tolerance, and the others to long double
 * refinement with relative tolerances, using the caller's approximate inverse or one built here.
 * Both ways turn a basis into a small block of structural columns plus rows solved by
 * substitution. VerifyOptimalPoint needs no basis: it tests a given point and its multipliers by
 * feasibility and equal objectives. Rows, columns and basis positions count from 1, so index 0 of
 * their vectors is unused.
 */
#include "solvers/lp/LinearProgramVerification.h"

#include <gmpxx.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "solvers/lp/LinearProgramWorking.h"
#include "solvers/lp/RevisedSimplex.h"

namespace opt {

namespace {

using Rational = mpq_class;

double ArtificialCost(const LpFinalBasis& basis, int row) {
    // An empty cost vector means that each artificial costs 1; otherwise the vector is indexed by
    // row, not by column or basis position.
    return basis.ArtificialCosts.empty() ? 1.0 : basis.ArtificialCosts[static_cast<std::size_t>(row)];
}

// The structure of a basis: the rows its logical columns cover (each with its
// sign and basis position) and the square block of its structural columns
// in the rows no logical column covers. False from Valid() when two logical
// columns cover one row (the basis is singular).
class BasisShape {
public:
    // Keeps references to both arguments, so they must outlive the shape. Example with three rows
    // and a basis of structural column 2, the logical column of row 1 and that of row 3:
    // coveredBy_ becomes 2, 0, 3 for rows 1 to 3, structural_ holds position 1 and free_ holds row
    // 2, which leaves a 1 x 1 block.
    BasisShape(const WorkingProgram& w, const std::vector<int>& basis) : w_(w), basis_(basis) {
        const int m = w.Rows();
        coveredBy_.assign(static_cast<std::size_t>(m) + 1, 0);
        for (int r = 1; r <= m && valid_; ++r) {
            const int j = basis[static_cast<std::size_t>(r)];
            // The range test comes first because LogicalRow below is asked about columns past the
            // structural ones up to the last.
            if (j < 1 || j > w.LastColumn()) {
                valid_ = false;
            } else if (j <= w.Structurals()) {
                structural_.push_back(r);
            } else {
                int& cover = coveredBy_[static_cast<std::size_t>(w.LogicalRow(j))];
                // A second logical column on the same row makes two basis columns multiples of one
                // unit vector. The loop condition then ends the scan.
                valid_ = cover == 0;
                cover = r;
            }
        }
        // Runs for an invalid basis too. Each position scanned adds at most one covered row or one
        // structural entry, so there are at least as many free rows as structural positions, and
        // Block stays in range for indices below BlockSize even then.
        for (int i = 1; i <= m; ++i)
            if (coveredBy_[static_cast<std::size_t>(i)] == 0) free_.push_back(i);
        // With m positions and one separate row per logical column, both lists have m minus the
        // number of logical columns, so the block is square. A structural column listed twice is
        // not noticed here; it shows up as a singular block.
        valid_ = valid_ && free_.size() == structural_.size();
    }
    bool Valid() const { return valid_; }
    int BlockSize() const { return static_cast<int>(structural_.size()); }
    // Block entry (free row a, structural position b).
    double Block(int a, int b) const {
        // Both indices count from 0 within the block, while the row and column they lead to count
        // from 1.
        return w_.A(free_[static_cast<std::size_t>(a)], Column(structural_[static_cast<std::size_t>(b)]));
    }
    int Column(int r) const { return basis_[static_cast<std::size_t>(r)]; }
    const std::vector<int>& StructuralPositions() const { return structural_; }
    const std::vector<int>& FreeRows() const { return free_; }
    // 0 means that the row is free, which works as a marker because basis positions start at 1.
    int CoveringPosition(int row) const { return coveredBy_[static_cast<std::size_t>(row)]; }

private:
    const WorkingProgram& w_;
    const std::vector<int>& basis_;
    std::vector<int> structural_;  // basis positions of structural columns
    std::vector<int> free_;        // rows no logical column covers
    std::vector<int> coveredBy_;   // [row]: basis position of its logical column, 0 if none
    bool valid_ = true;
};

// B x = rhs and B^T y = c for a basis, given the solutions of the block's
// own systems (`block(rhs over free rows)` -> structural values, and
// `blockT(costs over structural positions)` -> multipliers of the free
// rows). Number is Rational or long double.
template <typename Number, typename BlockSolve>
std::vector<Number> SolveBasis(const WorkingProgram& w, const BasisShape& shape, const std::vector<Number>& rhs,
                               BlockSolve block) {
    const int m = w.Rows();
    std::vector<Number> part(shape.FreeRows().size());
    // In a free row the logical basis columns have no entry, so these rows hold the structural
    // unknowns alone and can be solved first.
    for (std::size_t a = 0; a < part.size(); ++a) part[a] = rhs[static_cast<std::size_t>(shape.FreeRows()[a])];
    block(part);
    std::vector<Number> x(static_cast<std::size_t>(m) + 1, Number(0));
    const std::vector<int>& positions = shape.StructuralPositions();
    for (std::size_t b = 0; b < positions.size(); ++b) x[static_cast<std::size_t>(positions[b])] = part[b];
    // Each covered row now has one unknown left, its logical value. With a right-hand side of 10,
    // a structural entry 2 at value 3 and a logical sign of -1, value is 10 - 6 = 4 and the
    // logical value is -4.
    for (int i = 1; i <= m; ++i) {
        const int r = shape.CoveringPosition(i);
        if (r == 0) continue;
        Number value = rhs[static_cast<std::size_t>(i)];
        for (int p : positions) {
            const double a = w.A(i, shape.Column(p));
            if (a != 0) value -= Number(a) * x[static_cast<std::size_t>(p)];
        }
        // The cast around -value matters for rationals: GMP's C++ negation yields an expression
        // type, and both branches of the conditional need to become a Number.
        x[static_cast<std::size_t>(r)] = w.LogicalSign(shape.Column(r)) > 0 ? value : Number(-value);
    }
    return x;
}

// The order is the reverse of SolveBasis. A logical column has a single entry, so its equation
// fixes the multiplier of its row at once; the structural columns then leave a square system in
// the multipliers of the free rows.
template <typename Number, typename BlockSolveT>
std::vector<Number> SolveBasisTransposed(const WorkingProgram& w, const BasisShape& shape,
                                         const std::vector<Number>& costB, BlockSolveT blockT) {
    const int m = w.Rows();
    std::vector<Number> y(static_cast<std::size_t>(m) + 1, Number(0));
    for (int i = 1; i <= m; ++i) {
        const int r = shape.CoveringPosition(i);
        if (r == 0) continue;
        const Number& c = costB[static_cast<std::size_t>(r)];
        // The equation is sign * y_i = c_r. As the sign is +1 or -1, dividing by it is the same as
        // multiplying: cost 5 on a column of sign -1 gives y_i = -5.
        y[static_cast<std::size_t>(i)] = w.LogicalSign(shape.Column(r)) > 0 ? c : Number(-c);
    }
    const std::vector<int>& positions = shape.StructuralPositions();
    std::vector<Number> part(positions.size());
    for (std::size_t b = 0; b < positions.size(); ++b) {
        const int j = shape.Column(positions[b]);
        // Moves the part of the column equation that lies in covered rows, whose multipliers are
        // known, to the right-hand side. Free rows are skipped because their multipliers are what
        // blockT solves for.
        Number value = costB[static_cast<std::size_t>(positions[b])];
        for (int i = 1; i <= m; ++i) {
            if (shape.CoveringPosition(i) == 0) continue;
            const double a = w.A(i, j);
            if (a != 0) value -= Number(a) * y[static_cast<std::size_t>(i)];
        }
        part[b] = value;
    }
    blockT(part);
    // blockT has replaced the structural costs in part by multipliers in free-row order. The
    // lengths agree because a valid shape has as many free rows as structural positions.
    for (std::size_t a = 0; a < part.size(); ++a) y[static_cast<std::size_t>(shape.FreeRows()[a])] = part[a];
    return y;
}

// y.A_j for working column j.
template <typename Number>
Number RowTimesColumn(const WorkingProgram& w, const std::vector<Number>& y, int j) {
    Number sum = 0;
    w.ForEachEntry(j, [&](int i, double a) {
        // Skipping zero multipliers saves rational products, which cost far more than the
        // comparison.
        if (y[static_cast<std::size_t>(i)] != 0) sum += Number(a) * y[static_cast<std::size_t>(i)];
    });
    return sum;
}

// The structural block factorised in rationals: P K = L U, in place.
class RationalBlock {
public:
    // Elimination stops at the first column without a pivot and leaves the factors incomplete, so
    // Solve and SolveTransposed may be used only when Regular() is true.
    explicit RationalBlock(const BasisShape& shape) : k_(shape.BlockSize()) {
        const auto kk = static_cast<std::size_t>(k_);
        lu_.resize(kk * kk);
        // A finite double converts to a rational without rounding, so the block holds the stored
        // coefficients exactly: 0.1 enters as its binary value, not as 1/10. Zeros need no
        // assignment, as a new rational is 0.
        for (int a = 0; a < k_; ++a)
            for (int b = 0; b < k_; ++b)
                if (const double v = shape.Block(a, b); v != 0) At(a, b) = v;
        order_.resize(kk);
        for (int a = 0; a < k_; ++a) order_[static_cast<std::size_t>(a)] = a;
        std::vector<int> pattern;
        for (int c = 0; c < k_ && regular_; ++c) {
            // The pivot: of the rows with a nonzero in column c, the one with
            // the fewest nonzeros to its right (less fill-in).
            int p = -1;
            int fewest = 0;
            for (int a = c; a < k_; ++a) {
                // Any nonzero entry can serve as pivot, since rational elimination has no
                // round-off and magnitude does not matter. The choice is free to follow sparsity.
                if (sgn(At(a, c)) == 0) continue;
                int count = 0;
                for (int b = c + 1; b < k_; ++b) count += sgn(At(a, b)) != 0;
                if (p < 0 || count < fewest) {
                    p = a;
                    fewest = count;
                }
            }
            // No row from c down has an entry in this column, so the block is singular and has no
            // inverse.
            if (p < 0) {
                regular_ = false;
                break;
            }
            if (p != c) {
                // The whole row is swapped, including the multipliers of L to the left of c, so
                // the stored factors stay in step with order_.
                for (int b = 0; b < k_; ++b) std::swap(At(p, b), At(c, b));
                std::swap(order_[static_cast<std::size_t>(p)], order_[static_cast<std::size_t>(c)]);
            }
            // The columns the pivot row can change are gathered once, and the rows below then skip
            // the products that would be 0.
            pattern.clear();
            for (int b = c + 1; b < k_; ++b)
                if (sgn(At(c, b)) != 0) pattern.push_back(b);
            for (int a = c + 1; a < k_; ++a) {
                if (sgn(At(a, c)) == 0) continue;
                // The multiplier takes the place of the entry being eliminated, and the update
                // below reads it from there, so this division must come first. The unit diagonal
                // of L is not stored.
                At(a, c) /= At(c, c);
                for (int b : pattern) At(a, b) -= At(a, c) * At(c, b);
            }
        }
    }
    bool Regular() const { return regular_; }
    // v (free rows) -> K^-1 v (structural positions).
    void Solve(std::vector<Rational>& v) const {
        std::vector<Rational> z(v.size());
        // Applies the row order of P, so that z lines up with the rows of L and U.
        for (int a = 0; a < k_; ++a) z[static_cast<std::size_t>(a)] = v[static_cast<std::size_t>(order_[static_cast<std::size_t>(a)])];
        // Forward substitution with L. There is no division because its diagonal is 1.
        for (int a = 0; a < k_; ++a)
            for (int b = 0; b < a; ++b)
                if (sgn(At(a, b)) != 0 && sgn(z[static_cast<std::size_t>(b)]) != 0)
                    z[static_cast<std::size_t>(a)] -= At(a, b) * z[static_cast<std::size_t>(b)];
        // Back substitution with U, overwriting z from the last entry up; entries after a are
        // final when row a reads them. The diagonal holds the pivots, which are nonzero in a
        // regular block.
        for (int a = k_ - 1; a >= 0; --a) {
            for (int b = a + 1; b < k_; ++b)
                if (sgn(At(a, b)) != 0 && sgn(z[static_cast<std::size_t>(b)]) != 0)
                    z[static_cast<std::size_t>(a)] -= At(a, b) * z[static_cast<std::size_t>(b)];
            z[static_cast<std::size_t>(a)] /= At(a, a);
        }
        v = std::move(z);
    }
    // v (structural positions) -> K^-T v (free rows).
    void SolveTransposed(std::vector<Rational>& v) const {
        // From P K = L U the transposed system is solved as U^T, then L^T, then the row order
        // undone. U^T is lower triangular, so this first pass runs forward and divides by the
        // pivots.
        std::vector<Rational> z = v;
        for (int a = 0; a < k_; ++a) {
            for (int b = 0; b < a; ++b)
                if (sgn(At(b, a)) != 0 && sgn(z[static_cast<std::size_t>(b)]) != 0)
                    z[static_cast<std::size_t>(a)] -= At(b, a) * z[static_cast<std::size_t>(b)];
            z[static_cast<std::size_t>(a)] /= At(a, a);
        }
        // L^T is upper triangular with a unit diagonal, hence the backward pass without division.
        for (int a = k_ - 1; a >= 0; --a)
            for (int b = a + 1; b < k_; ++b)
                if (sgn(At(b, a)) != 0 && sgn(z[static_cast<std::size_t>(b)]) != 0)
                    z[static_cast<std::size_t>(a)] -= At(b, a) * z[static_cast<std::size_t>(b)];
        // Scatters instead of gathering as Solve does: entry a belongs to the free row that was
        // moved to row a. order_ is a permutation, so each entry of v is overwritten.
        for (int a = 0; a < k_; ++a) v[static_cast<std::size_t>(order_[static_cast<std::size_t>(a)])] = z[static_cast<std::size_t>(a)];
    }

private:
    // Row by row storage with indices from 0. L lies below the diagonal, U on and above it.
    Rational& At(int a, int b) { return lu_[static_cast<std::size_t>(a) * static_cast<std::size_t>(k_) + static_cast<std::size_t>(b)]; }
    const Rational& At(int a, int b) const {
        return lu_[static_cast<std::size_t>(a) * static_cast<std::size_t>(k_) + static_cast<std::size_t>(b)];
    }
    int k_;
    std::vector<Rational> lu_;
    std::vector<int> order_;  // order_[a]: the free-row index now in row a
    bool regular_ = true;
};

// The verification in rational arithmetic.
class ExactCheck {
public:
    ExactCheck(const WorkingProgram& w, const LpFinalBasis& basis)
        : w_(w), basis_(basis), shape_(w, basis.Basis), block_(shape_) {}

    LpVerification Run() {
        LpVerification v;
        v.How = VerifiedBy::ExactArithmetic;
        // A basis that is out of range or singular gives an unverified result with How set. The
        // solves below rely on this test having passed.
        if (!shape_.Valid() || !block_.Regular()) return v;
        switch (basis_.Verdict) {
        // Optimal also fills the values and multipliers of v; the other two verdicts yield just
        // yes or no.
        case RunOutcome::Optimal: v.Verified = Optimal(v); break;
        case RunOutcome::Infeasible: v.Verified = Infeasible(); break;
        case RunOutcome::Unbounded: v.Verified = Unbounded(); break;
        default: break;
        }
        return v;
    }

private:
    std::vector<Rational> Solve(const std::vector<Rational>& rhs) const {
        // Joins the two halves: SolveBasis handles the logical columns, and the rational factors
        // handle the block.
        return SolveBasis<Rational>(w_, shape_, rhs, [this](std::vector<Rational>& v) { block_.Solve(v); });
    }
    std::vector<Rational> SolveTransposed(const std::vector<Rational>& costB) const {
        return SolveBasisTransposed<Rational>(w_, shape_, costB, [this](std::vector<Rational>& v) { block_.SolveTransposed(v); });
    }
    std::vector<Rational> RightHandSides() const {
        std::vector<Rational> b(static_cast<std::size_t>(w_.Rows()) + 1, Rational(0));
        for (int i = 1; i <= w_.Rows(); ++i) b[static_cast<std::size_t>(i)] = w_.B(i);
        return b;
    }
    int Column(int r) const { return basis_.Basis[static_cast<std::size_t>(r)]; }
    // x_B >= 0 with the artificials at 0.
    bool Feasible(const std::vector<Rational>& x) const {
        for (int r = 1; r <= w_.Rows(); ++r) {
            const int s = sgn(x[static_cast<std::size_t>(r)]);
            // An artificial above 0 means that its original row is not met, so it has to be
            // exactly 0, while other columns need only be nonnegative. No tolerance applies, as
            // the values are exact.
            if (w_.IsArtificial(Column(r)) ? s != 0 : s < 0) return false;
        }
        return true;
    }

    // Proves optimality by a feasible x together with multipliers under which no column prices out
    // negative. v is filled after both tests pass, so a failed check leaves its values empty.
    bool Optimal(LpVerification& v) const {
        const std::vector<Rational> x = Solve(RightHandSides());
        if (!Feasible(x)) return false;
        std::vector<Rational> costB(x.size());
        for (int r = 1; r <= w_.Rows(); ++r) costB[static_cast<std::size_t>(r)] = w_.Cost(Column(r));
        // These multipliers make the reduced cost of each basic column 0, which is why the loop
        // below can leave basic columns out.
        const std::vector<Rational> y = SolveTransposed(costB);
        std::vector<char> basic(static_cast<std::size_t>(w_.LastColumn()) + 1, 0);
        for (int r = 1; r <= w_.Rows(); ++r) basic[static_cast<std::size_t>(Column(r))] = 1;
        for (int j = 1; j <= w_.LastColumn(); ++j) {
            // Artificials are no part of the original program, so a negative reduced cost there
            // does not count against the optimum.
            if (basic[static_cast<std::size_t>(j)] || w_.IsArtificial(j)) continue;
            // With cost 5 and y.A_j = 6 the reduced cost is -1: raising this column from 0 would
            // lower the objective, so the basis is not shown optimal.
            if (Rational(w_.Cost(j)) - RowTimesColumn(w_, y, j) < 0) return false;
        }
        // Indexed by column, with nonbasic columns at 0. Conversion to double happens here, after
        // the sign tests, so its rounding cannot affect the verdict.
        v.Value.assign(static_cast<std::size_t>(w_.LastColumn()) + 1, 0.0);
        for (int r = 1; r <= w_.Rows(); ++r) v.Value[static_cast<std::size_t>(Column(r))] = x[static_cast<std::size_t>(r)].get_d();
        v.Multiplier.assign(y.size(), 0.0);
        for (std::size_t i = 1; i < y.size(); ++i) v.Multiplier[i] = y[i].get_d();
        return true;
    }

    // y.b > 0 and y.A_j <= 0 for every column but the artificials.
    bool Farkas(const std::vector<Rational>& y) const {
        // Any x >= 0 with A x = b would give y.b = y.A x <= 0, so such a y rules out a solution.
        // For x + s = 1 and x - t = 2, y = (-1, 1) gives y.b = 1 and products 0, -1 and -1.
        Rational yb = 0;
        for (int i = 1; i <= w_.Rows(); ++i) yb += y[static_cast<std::size_t>(i)] * w_.B(i);
        if (sgn(yb) <= 0) return false;
        for (int j = 1; j <= w_.LastColumn(); ++j)
            if (!w_.IsArtificial(j) && sgn(RowTimesColumn(w_, y, j)) > 0) return false;
        return true;
    }

    bool Infeasible() const {
        // The phase-one multipliers: the sum of the artificials is positive
        // at the best basis.
        std::vector<Rational> costB(static_cast<std::size_t>(w_.Rows()) + 1, Rational(0));
        for (int r = 1; r <= w_.Rows(); ++r)
            if (w_.IsArtificial(Column(r))) costB[static_cast<std::size_t>(r)] = ArtificialCost(basis_, w_.LogicalRow(Column(r)));
        // The test stands on y alone, wherever y came from, so a failed attempt here can be
        // followed by others without weakening the proof.
        if (Farkas(SolveTransposed(costB))) return true;
        // A row of B^-1 whose basic value lies beyond its bound, when no
        // column can bring it back: the most violated few.
        const std::vector<Rational> x = Solve(RightHandSides());
        std::vector<std::pair<double, int>> beyond;
        for (int r = 1; r <= w_.Rows(); ++r) {
            const int s = sgn(x[static_cast<std::size_t>(r)]);
            if (s < 0 || (s > 0 && w_.IsArtificial(Column(r))))
                beyond.push_back({-std::fabs(x[static_cast<std::size_t>(r)].get_d()), r});
        }
        std::sort(beyond.begin(), beyond.end());
        // Each candidate costs a rational solve and a pass over the columns. Dropping the rest can
        // leave an infeasible program unverified but cannot prove a false claim.
        if (beyond.size() > 3) beyond.resize(3);
        for (const auto& [size, r] : beyond) {
            std::fill(costB.begin(), costB.end(), Rational(0));
            // The sign makes y.b positive: for x_r = -2 the cost -1 gives y.b = 2, and for an
            // artificial at 3 the cost 1 gives y.b = 3. The fill above clears the previous
            // candidate.
            costB[static_cast<std::size_t>(r)] = sgn(x[static_cast<std::size_t>(r)]) < 0 ? -1 : 1;
            if (Farkas(SolveTransposed(costB))) return true;
        }
        return false;
    }

    bool Unbounded() const {
        const int q = basis_.Entering;
        // The entering column must exist and belong to the program; growing an artificial would
        // say nothing about the original problem.
        if (q < 1 || q > w_.LastColumn() || w_.IsArtificial(q)) return false;
        const std::vector<Rational> x = Solve(RightHandSides());
        // A ray proves unboundedness only when it starts from a feasible point.
        if (!Feasible(x)) return false;
        std::vector<Rational> column(static_cast<std::size_t>(w_.Rows()) + 1, Rational(0));
        w_.ForEachEntry(q, [&](int i, double a) { column[static_cast<std::size_t>(i)] = -a; });
        // The ray: d_q = 1, d_B = -B^-1 A_q, within the bounds and lowering c.x.
        const std::vector<Rational> d = Solve(column);
        Rational slope = w_.Cost(q);
        for (int r = 1; r <= w_.Rows(); ++r) {
            const Rational& dr = d[static_cast<std::size_t>(r)];
            const int s = sgn(dr);
            // A falling value would hit 0 after a finite step, and an artificial must not leave 0.
            // An entering column that is already basic gets -1 at its own position and is rejected
            // here.
            if (w_.IsArtificial(Column(r)) ? s != 0 : s < 0) return false;
            if (s != 0) slope += dr * w_.Cost(Column(r));
        }
        // The change of the objective per unit of step. With an entering cost of -3 and one basic
        // column of cost 1 rising by 2, it is -3 + 2 = -1, so the objective falls without limit.
        return sgn(slope) < 0;
    }

    const WorkingProgram& w_;
    const LpFinalBasis& basis_;
    // Must stay declared before block_: members are initialised in declaration order, and the
    // factorisation reads the finished shape.
    BasisShape shape_;
    RationalBlock block_;
};

// The structural block inverted in double precision (Gauss-Jordan with
// partial pivoting): the approximate inverse when the caller has none.
class DoubleBlockInverse final : public ApproximateBasisInverse {
public:
    // Keeps references to w and shape, which must outlive this object. The same row operations
    // turn a copy of the block into the identity and the identity into the inverse.
    DoubleBlockInverse(const WorkingProgram& w, const BasisShape& shape) : w_(w), shape_(shape), k_(shape.BlockSize()) {
        const auto kk = static_cast<std::size_t>(k_);
        inverse_.assign(kk * kk, 0.0);
        std::vector<double> a(kk * kk);
        for (int r = 0; r < k_; ++r)
            for (int c = 0; c < k_; ++c) a[static_cast<std::size_t>(r) * kk + static_cast<std::size_t>(c)] = shape.Block(r, c);
        for (int r = 0; r < k_; ++r) inverse_[static_cast<std::size_t>(r) * kk + static_cast<std::size_t>(r)] = 1;
        auto at = [&](std::vector<double>& m, int r, int c) -> double& {
            return m[static_cast<std::size_t>(r) * kk + static_cast<std::size_t>(c)];
        };
        for (int c = 0; c < k_ && regular_; ++c) {
            int p = c;
            // Here the largest entry is taken as pivot, unlike in RationalBlock, because division
            // by a small one would magnify round-off.
            for (int r = c + 1; r < k_; ++r)
                if (std::fabs(at(a, r, c)) > std::fabs(at(a, p, c))) p = r;
            // Only an exact 0 counts as singular. A tiny pivot goes through, and the residuals
            // measured by RefinedCheck then judge the solutions.
            if (at(a, p, c) == 0) {
                regular_ = false;
                break;
            }
            if (p != c)
                for (int b = 0; b < k_; ++b) {
                    std::swap(at(a, p, b), at(a, c, b));
                    // Swapping the inverse along with the block builds the row order into the
                    // result, so no permutation has to be kept.
                    std::swap(at(inverse_, p, b), at(inverse_, c, b));
                }
            // Copied because the loop overwrites this very entry with 1 when b reaches c; the
            // columns after it would otherwise be divided by 1. The factor f below is copied for
            // the same reason.
            const double pivot = at(a, c, c);
            for (int b = 0; b < k_; ++b) {
                at(a, c, b) /= pivot;
                at(inverse_, c, b) /= pivot;
            }
            for (int r = 0; r < k_; ++r) {
                const double f = at(a, r, c);
                if (r == c || f == 0) continue;
                for (int b = 0; b < k_; ++b) {
                    at(a, r, b) -= f * at(a, c, b);
                    at(inverse_, r, b) -= f * at(inverse_, c, b);
                }
            }
        }
    }
    bool Regular() const { return regular_; }
    void Solve(std::vector<double>& v) const override {
        // v must have m + 1 entries, as the result is copied back over its full length. The
        // substitution in covered rows runs in long double; the block inverse itself is in double.
        std::vector<long double> rhs(v.begin(), v.end());
        const std::vector<long double> x =
            SolveBasis<long double>(w_, shape_, rhs, [this](std::vector<long double>& part) { Block(part, false); });
        for (std::size_t i = 0; i < v.size(); ++i) v[i] = static_cast<double>(x[i]);
    }
    void SolveTransposed(std::vector<double>& v) const override {
        std::vector<long double> cost(v.begin(), v.end());
        const std::vector<long double> y =
            SolveBasisTransposed<long double>(w_, shape_, cost, [this](std::vector<long double>& part) { Block(part, true); });
        for (std::size_t i = 0; i < v.size(); ++i) v[i] = static_cast<double>(y[i]);
    }

private:
    void Block(std::vector<long double>& part, bool transposed) const {
        const auto kk = static_cast<std::size_t>(k_);
        std::vector<long double> out(kk, 0.0L);
        for (std::size_t r = 0; r < kk; ++r)
            for (std::size_t c = 0; c < kk; ++c)
                out[r] += static_cast<long double>(transposed ? inverse_[c * kk + r] : inverse_[r * kk + c]) * part[c];
        part = std::move(out);
    }
    const WorkingProgram& w_;
    const BasisShape& shape_;
    int k_;
    std::vector<double> inverse_;
    bool regular_ = true;
};

// The verification in extended precision, with tolerances relative to the
// magnitudes of rows and columns.
// Values and multipliers that are 0 in exact arithmetic come out of the
// floating-point solves as noise of the order of the largest of them times
// the unit round-off. A row or column is therefore measured against its
// entries times Noise x the largest value (or multiplier) as well as against
// its own terms; otherwise a row whose terms are all such noise would fail on
// the noise alone. With the tolerance of 1e-9 this lets a value that should
// be 0 stray by 1e-13 of the largest one.
constexpr long double Noise = 1e-4L;

// The largest absolute value from index 1 on, or 0 for a vector without such entries. It feeds the
// noise floor described above.
template <typename Number>
long double Largest(const std::vector<Number>& v) {
    long double largest = 0;
    for (std::size_t k = 1; k < v.size(); ++k) largest = std::max(largest, static_cast<long double>(std::fabs(v[k])));
    return largest;
}

// Tests the same three verdicts as ExactCheck without a factorisation of its own. The inverse only
// proposes corrections; residuals are computed from the program's own columns, so a poor inverse
// shows up as a large residual instead of passing unseen.
class RefinedCheck {
public:
    RefinedCheck(const WorkingProgram& w, const LpFinalBasis& basis, const ApproximateBasisInverse& inverse)
        : w_(w), basis_(basis), inverse_(inverse), m_(w.Rows()) {}

    LpVerification Run() {
        LpVerification v;
        v.How = VerifiedBy::ExtendedPrecision;
        switch (basis_.Verdict) {
        case RunOutcome::Optimal: v.Verified = Optimal(v); break;
        case RunOutcome::Infeasible: v.Verified = Infeasible(v); break;
        case RunOutcome::Unbounded: v.Verified = Unbounded(v); break;
        default: break;
        }
        return v;
    }

private:
    static constexpr double Tolerance = 1e-9;
    // Three corrections, with a fourth pass that measures and changes nothing, so the residual
    // handed back belongs to the x or y that is returned.
    static constexpr int Rounds = 3;

    int Column(int r) const { return basis_.Basis[static_cast<std::size_t>(r)]; }

    // B x = rhs refined: x from the approximate inverse, then the residual
    // rhs - B x, summed in long double, mapped back and added, a few rounds.
    // `residual` returns each row's |rhs - B x| relative to its magnitude.
    std::vector<long double> Solve(const std::vector<long double>& rhs, double& residual) const {
        std::vector<long double> x(static_cast<std::size_t>(m_) + 1, 0.0L);
        std::vector<double> step(x.size());
        std::vector<long double> missed(x.size());
        std::vector<long double> size(x.size());
        // x starts at 0, so in the first round the residual is the right-hand side itself and the
        // correction is the plain approximate solve. Later rounds correct its error.
        for (int round = 0; round <= Rounds; ++round) {
            for (int i = 1; i <= m_; ++i) {
                missed[static_cast<std::size_t>(i)] = rhs[static_cast<std::size_t>(i)];
                size[static_cast<std::size_t>(i)] = std::fabs(rhs[static_cast<std::size_t>(i)]);
            }
            const long double largest = Largest(x);
            for (int r = 1; r <= m_; ++r) {
                const long double xr = x[static_cast<std::size_t>(r)];
                w_.ForEachEntry(Column(r), [&](int i, double a) {
                    missed[static_cast<std::size_t>(i)] -= a * xr;
                    // The floor in numbers: with a largest value of 1000 it is 0.1, so an entry 1
                    // at value 0 still adds 0.1 to the row's size. At tolerance 1e-9 the row may
                    // then miss by 1e-10.
                    size[static_cast<std::size_t>(i)] += std::fabs(a) * std::max(std::fabs(xr), largest * Noise);
                });
            }
            residual = 0;
            for (int i = 1; i <= m_; ++i) {
                const long double s = size[static_cast<std::size_t>(i)];
                // A size of 0 means that the right-hand side and each term in the row are 0, so
                // nothing is missed and the division can be skipped.
                if (s > 0) residual = std::max(residual, static_cast<double>(std::fabs(missed[static_cast<std::size_t>(i)]) / s));
            }
            if (round == Rounds) break;
            // The residual is formed in long double before it is rounded to double. Rounding the
            // small correction costs little, whereas rounding x itself would limit the accuracy
            // reached.
            for (int i = 1; i <= m_; ++i) step[static_cast<std::size_t>(i)] = static_cast<double>(missed[static_cast<std::size_t>(i)]);
            inverse_.Solve(step);
            for (int r = 1; r <= m_; ++r) x[static_cast<std::size_t>(r)] += step[static_cast<std::size_t>(r)];
        }
        return x;
    }
    // B^T y = costB refined the same way; `residual` relative to each basis
    // column's magnitude.
    std::vector<long double> SolveTransposed(const std::vector<long double>& costB, double& residual) const {
        std::vector<long double> y(static_cast<std::size_t>(m_) + 1, 0.0L);
        std::vector<double> step(y.size());
        for (int round = 0; round <= Rounds; ++round) {
            residual = 0;
            const long double largest = Largest(y);
            for (int r = 1; r <= m_; ++r) {
                // Each equation of B^T belongs to one basis column, so its residual is complete
                // after one pass over that column and needs no arrays, unlike the row sums in
                // Solve.
                long double missed = costB[static_cast<std::size_t>(r)];
                long double size = std::fabs(missed);
                w_.ForEachEntry(Column(r), [&](int i, double a) {
                    missed -= a * y[static_cast<std::size_t>(i)];
                    size += std::fabs(a) * std::max(std::fabs(y[static_cast<std::size_t>(i)]), largest * Noise);
                });
                // step goes in by basis position and comes back by row, which is why the update
                // below runs over i.
                step[static_cast<std::size_t>(r)] = static_cast<double>(missed);
                if (size > 0) residual = std::max(residual, static_cast<double>(std::fabs(missed) / size));
            }
            if (round == Rounds) break;
            inverse_.SolveTransposed(step);
            for (int i = 1; i <= m_; ++i) y[static_cast<std::size_t>(i)] += step[static_cast<std::size_t>(i)];
        }
        return y;
    }
    std::vector<long double> RightHandSides() const {
        std::vector<long double> b(static_cast<std::size_t>(m_) + 1, 0.0L);
        for (int i = 1; i <= m_; ++i) b[static_cast<std::size_t>(i)] = w_.B(i);
        return b;
    }
    // Each row's magnitude at the point x_B: |b| + sum |a x|.
    std::vector<long double> RowSizes(const std::vector<long double>& x) const {
        std::vector<long double> size(static_cast<std::size_t>(m_) + 1, 0.0L);
        // Uses the same noise floor as Solve, so that bound violations and residuals are measured
        // on one scale.
        for (int i = 1; i <= m_; ++i) size[static_cast<std::size_t>(i)] = std::fabs(w_.B(i));
        const long double largest = Largest(x);
        for (int r = 1; r <= m_; ++r)
            w_.ForEachEntry(Column(r), [&](int i, double a) {
                size[static_cast<std::size_t>(i)] += std::fabs(a) * std::max(std::fabs(x[static_cast<std::size_t>(r)]), largest * Noise);
            });
        return size;
    }
    // How far the basic values lie beyond their bounds: each value out of
    // bounds moves the rows of its column by |a x|, relative to their sizes.
    double BoundViolation(const std::vector<long double>& x, const std::vector<long double>& sizes) const {
        double worst = 0;
        for (int r = 1; r <= m_; ++r) {
            const long double xr = x[static_cast<std::size_t>(r)];
            // No tolerance here: any value on the wrong side counts, and its effect on the rows
            // decides how much it matters.
            const bool out = w_.IsArtificial(Column(r)) ? xr != 0 : xr < 0;
            if (!out) continue;
            w_.ForEachEntry(Column(r), [&](int i, double a) {
                const long double s = sizes[static_cast<std::size_t>(i)];
                const long double moved = std::fabs(a * xr);
                // With a value of -1e-8, an entry 2 and a row size of 4 the violation is 2e-8 / 4
                // = 5e-9, above the tolerance of 1e-9. A row of size 0 has no scale, so the plain
                // movement is used.
                worst = std::max(worst, static_cast<double>(s > 0 ? moved / s : moved));
            });
        }
        return worst;
    }
    // y.A_j and the magnitude of its terms.
    std::pair<long double, long double> Product(const std::vector<long double>& y, long double largest, int j) const {
        // The caller passes the largest multiplier, which saves finding it again for each column;
        // passing 0 switches the noise floor off.
        long double sum = 0, size = 0;
        w_.ForEachEntry(j, [&](int i, double a) {
            sum += a * y[static_cast<std::size_t>(i)];
            size += std::fabs(a) * std::max(std::fabs(y[static_cast<std::size_t>(i)]), largest * Noise);
        });
        return {sum, size};
    }
    std::vector<char> BasicColumns() const {
        std::vector<char> basic(static_cast<std::size_t>(w_.LastColumn()) + 1, 0);
        for (int r = 1; r <= m_; ++r) basic[static_cast<std::size_t>(Column(r))] = 1;
        return basic;
    }
    bool PrimalFeasible(std::vector<long double>& x, LpVerification& v) const {
        double residual = 0;
        x = Solve(RightHandSides(), residual);
        // Joins how well B x = b is met and how far x leaves its bounds, so one number covers
        // primal feasibility. It is stored even when the test fails.
        v.PrimalResidual = std::max(residual, BoundViolation(x, RowSizes(x)));
        return v.PrimalResidual <= Tolerance;
    }

    bool Optimal(LpVerification& v) const {
        std::vector<long double> x;
        // A primal failure does not end the check: the dual residual, values and multipliers are
        // still filled in, and the failure enters at the return.
        const bool primal = PrimalFeasible(x, v);
        std::vector<long double> costB(static_cast<std::size_t>(m_) + 1, 0.0L);
        for (int r = 1; r <= m_; ++r) costB[static_cast<std::size_t>(r)] = w_.Cost(Column(r));
        double residual = 0;
        const std::vector<long double> y = SolveTransposed(costB, residual);
        v.DualResidual = residual;
        const std::vector<char> basic = BasicColumns();
        const long double largestMultiplier = Largest(y);
        for (int j = 1; j <= w_.LastColumn(); ++j) {
            if (basic[static_cast<std::size_t>(j)] || w_.IsArtificial(j)) continue;
            const auto [product, size] = Product(y, largestMultiplier, j);
            const long double d = w_.Cost(j) - product;
            const long double scale = std::fabs(w_.Cost(j)) + size;
            // The worst relative violation is kept instead of stopping at the first. With cost 5,
            // terms of size 5 and a reduced cost of -4e-8 it is 4e-8 / 10 = 4e-9, which is too
            // large.
            if (d < 0) v.DualResidual = std::max(v.DualResidual, static_cast<double>(scale > 0 ? -d / scale : -d));
        }
        v.Value.assign(static_cast<std::size_t>(w_.LastColumn()) + 1, 0.0);
        for (int r = 1; r <= m_; ++r) v.Value[static_cast<std::size_t>(Column(r))] = static_cast<double>(x[static_cast<std::size_t>(r)]);
        v.Multiplier.assign(y.size(), 0.0);
        for (std::size_t i = 1; i < y.size(); ++i) v.Multiplier[i] = static_cast<double>(y[i]);
        return primal && v.DualResidual <= Tolerance;
    }

    bool Infeasible(LpVerification& v) const {
        std::vector<long double> costB(static_cast<std::size_t>(m_) + 1, 0.0L);
        // Cost on the basic artificials alone gives the phase-one multipliers. Rows of B^-1 are
        // not tried as a second source here, as they are in ExactCheck.
        for (int r = 1; r <= m_; ++r)
            if (w_.IsArtificial(Column(r))) costB[static_cast<std::size_t>(r)] = ArtificialCost(basis_, w_.LogicalRow(Column(r)));
        double residual = 0;
        const std::vector<long double> y = SolveTransposed(costB, residual);
        long double yb = 0, size = 0;
        for (int i = 1; i <= m_; ++i) {
            yb += y[static_cast<std::size_t>(i)] * w_.B(i);
            size += std::fabs(y[static_cast<std::size_t>(i)] * w_.B(i));
        }
        // Reported but not part of the verdict: y proves infeasibility by its own products with b
        // and the columns, however exactly it solves B^T y = costB.
        v.DualResidual = residual;
        // y.b has to stand out from the round-off of its own terms. The negated form also rejects
        // a NaN, which fails any comparison.
        if (!(yb > Tolerance * size)) return false;
        for (int j = 1; j <= w_.LastColumn(); ++j) {
            if (w_.IsArtificial(j)) continue;
            // The floor is switched off with 0, so noise in y does not widen the allowance; y.b
            // enters the limit below instead.
            const auto [product, terms] = Product(y, 0, j);
            // Relative to the certificate's own value y.b: a column whose
            // y.A_j is positive could still reach b.
            if (product > Tolerance * (terms + yb)) return false;
        }
        return true;
    }

    bool Unbounded(LpVerification& v) const {
        const int q = basis_.Entering;
        if (q < 1 || q > w_.LastColumn() || w_.IsArtificial(q)) return false;
        std::vector<long double> x;
        if (!PrimalFeasible(x, v)) return false;
        std::vector<long double> column(static_cast<std::size_t>(m_) + 1, 0.0L);
        w_.ForEachEntry(q, [&](int i, double a) { column[static_cast<std::size_t>(i)] = -a; });
        double residual = 0;
        const std::vector<long double> d = Solve(column, residual);
        // The ray has to solve its system well, since the sign tests below say nothing about
        // whether moving along d keeps the rows satisfied.
        if (residual > Tolerance) return false;
        long double slope = w_.Cost(q), size = std::fabs(w_.Cost(q));
        for (int r = 1; r <= m_; ++r) {
            const long double dr = d[static_cast<std::size_t>(r)];
            // The ray's own rows: each entry against the entering column's size.
            long double moved = 0;
            // A wrong sign counts by the largest change it makes in a row, not by dr alone, so the
            // test does not depend on how the column is scaled.
            w_.ForEachEntry(Column(r), [&](int, double a) { moved = std::max(moved, std::fabs(a * dr)); });
            long double scale = 0;
            w_.ForEachEntry(q, [&](int, double a) { scale = std::max(scale, static_cast<long double>(std::fabs(a))); });
            const bool out = w_.IsArtificial(Column(r)) ? dr != 0 : dr < 0;
            // If the entering column's largest entry is 4, a wrong-signed entry may move a row by
            // up to 4e-9. The 1e-300 keeps the limit above 0 when the entering column is empty.
            if (out && moved > Tolerance * std::max(scale, 1e-300L)) return false;
            slope += dr * w_.Cost(Column(r));
            size += std::fabs(dr * w_.Cost(Column(r)));
        }
        // The slope must be negative beyond the round-off of its terms. When the costs involved
        // are all 0, both sides are 0 and the strict comparison fails.
        return slope < -Tolerance * size;
    }

    const WorkingProgram& w_;
    const LpFinalBasis& basis_;
    // Held by reference, so the caller keeps the inverse alive until Run returns.
    const ApproximateBasisInverse& inverse_;
    int m_;
};

}  // namespace

// Multiplies by the table row by row, taking Table(r, i) as the entry of the inverse for basis
// position r and row i. The result is collected apart from v because each row reads the whole
// input.
void RevisedSimplexInverse::Solve(std::vector<double>& v) const {
    const int m = lp_.Rows();
    std::vector<double> out(v.size(), 0.0);
    for (int r = 1; r <= m; ++r) {
        long double sum = 0;
        for (int i = 1; i <= m; ++i) sum += lp_.Table(r, i) * static_cast<long double>(v[static_cast<std::size_t>(i)]);
        out[static_cast<std::size_t>(r)] = static_cast<double>(sum);
    }
    v = std::move(out);
}

void RevisedSimplexInverse::SolveTransposed(std::vector<double>& v) const {
    const int m = lp_.Rows();
    std::vector<long double> out(v.size(), 0.0L);
    for (int r = 1; r <= m; ++r) {
        const long double vr = v[static_cast<std::size_t>(r)];
        // Costs are often 0 for many positions, and each one skipped saves a full table row.
        // Walking by r reads the table in the same row order as Solve.
        if (vr == 0) continue;
        for (int i = 1; i <= m; ++i) out[static_cast<std::size_t>(i)] += lp_.Table(r, i) * vr;
    }
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = static_cast<double>(out[i]);
}

// Proves optimality from x and y alone by primal feasibility, dual feasibility and equal objective
// values. x is indexed by structural column and y by row, both from 1; entries of x past the last
// structural column are not tested in the loops, though they would count towards the largest
// value.
LpVerification VerifyOptimalPoint(const Store& store, const std::vector<double>& x, const std::vector<double>& y) {
    constexpr double Tolerance = 1e-9;
    const WorkingProgram w(store);
    LpVerification v;
    v.How = VerifiedBy::ExtendedPrecision;
    const int n = w.Structurals(), m = w.Rows();
    // Index 0 is unused, so n columns need at least n + 1 entries and m rows m + 1. Shorter
    // vectors return unverified before anything is read.
    if (static_cast<int>(x.size()) <= n || static_cast<int>(y.size()) <= m) return v;
    std::vector<long double> activity(static_cast<std::size_t>(m) + 1, 0.0L), size(activity.size(), 0.0L);
    long double primal = 0, dual = 0, terms = 0;
    const long double largestValue = Largest(x), largestMultiplier = Largest(y);
    for (int j = 1; j <= n; ++j) {
        const double xj = x[static_cast<std::size_t>(j)];
        // The ratio is 1 once the negative value reaches the noise floor, and smaller below it.
        // With a largest value of 1000 the floor is 0.1: -1 gives 1 and fails, -1e-11 gives 1e-10
        // and passes.
        if (xj < 0) v.PrimalResidual = std::max(v.PrimalResidual, static_cast<double>(-xj / std::max(largestValue * Noise, -static_cast<long double>(xj))));
        long double product = 0, magnitude = std::fabs(w.Cost(j));
        w.ForEachEntry(j, [&](int i, double a) {
            // One pass over the columns builds both sides: activity and size gather by row for the
            // second loop, while product and magnitude finish here for the column's reduced cost.
            activity[static_cast<std::size_t>(i)] += static_cast<long double>(a) * xj;
            size[static_cast<std::size_t>(i)] += std::fabs(a) * std::max(std::fabs(static_cast<long double>(xj)), largestValue * Noise);
            product += static_cast<long double>(a) * y[static_cast<std::size_t>(i)];
            magnitude += std::fabs(a) * std::max(std::fabs(static_cast<long double>(y[static_cast<std::size_t>(i)])), largestMultiplier * Noise);
        });
        const long double reduced = w.Cost(j) - product;
        if (reduced < 0 && magnitude > 0) v.DualResidual = std::max(v.DualResidual, static_cast<double>(-reduced / magnitude));
        primal += static_cast<long double>(w.Cost(j)) * xj;
        terms += std::fabs(static_cast<long double>(w.Cost(j)) * xj);
    }
    for (int i = 1; i <= m; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const long double excess = activity[k] - w.B(i);
        const long double scale = size[k] + std::fabs(w.B(i));
        // Each row's relation from its logical columns: a slack (+1) makes it
        // <=, a surplus (-1) >=, an artificial alone =.
        const int relation = i <= store.Run.LessCount ? -1 : i <= store.Run.LessCount + store.Run.EqualCount ? 0 : 1;
        // Positive when the row is broken: above b for <=, below b for >=, and off in either
        // direction for =.
        const long double beyond = relation < 0 ? excess : relation > 0 ? -excess : std::fabs(excess);
        if (beyond > 0 && scale > 0) v.PrimalResidual = std::max(v.PrimalResidual, static_cast<double>(beyond / scale));
        // The multiplier's sign: the slack's reduced cost -y >= 0, the surplus's y >= 0.
        const long double yi = y[k];
        // An equality row has neither slack nor surplus, so its multiplier may take either sign.
        if ((relation < 0 && yi > 0) || (relation > 0 && yi < 0))
            v.DualResidual = std::max(v.DualResidual, static_cast<double>(std::fabs(yi) / std::max(largestMultiplier * Noise, std::fabs(yi))));
        dual += yi * w.B(i);
        terms += std::fabs(yi * w.B(i));
    }
    // For feasible x and y, y.b cannot exceed c.x, and equality proves both optimal. With c.x = 10
    // from one term and y.b = 9 from another, terms is 19 and the gap is 1 / 19, about 0.05. The
    // sum of magnitudes keeps the scale positive when terms cancel.
    const double gap = terms > 0 ? static_cast<double>(std::fabs(primal - dual) / terms) : 0.0;
    v.DualResidual = std::max(v.DualResidual, gap);
    v.Verified = v.PrimalResidual <= Tolerance && v.DualResidual <= Tolerance;
    // The point is copied out whether or not it passed, so Verified must be read before the values
    // are relied on.
    v.Value.assign(static_cast<std::size_t>(w.LastColumn()) + 1, 0.0);
    for (int j = 1; j <= n; ++j) v.Value[static_cast<std::size_t>(j)] = x[static_cast<std::size_t>(j)];
    // Slacks and surpluses from the rows' activities.
    const int l = store.Run.LessCount, e = store.Run.EqualCount;
    for (int i = 1; i <= m; ++i) {
        const long double excess = activity[static_cast<std::size_t>(i)] - w.B(i);
        if (i <= l) v.Value[static_cast<std::size_t>(n + i)] = static_cast<double>(-excess);
        else if (i > l + e) v.Value[static_cast<std::size_t>(n + i - e)] = static_cast<double>(excess);
    }
    v.Multiplier = y;
    return v;
}

bool VerifiedExactly(const Store& store) {
    const WorkingProgram w(store);
    // The structural block cannot have more columns than there are rows or structural columns, so
    // the smaller count bounds the size of the rational factorisation.
    return std::min(w.Rows(), w.Structurals()) <= ExactVerificationRows &&
           static_cast<std::size_t>(w.Rows()) * static_cast<std::size_t>(w.LastColumn()) <= ExactVerificationLimit;
}

LpVerification VerifyExactly(const Store& store, const LpFinalBasis& basis) {
    const WorkingProgram w(store);
    // One entry per row plus the unused index 0. The size is tested before the basis is read; a
    // mismatch returns a default result. The limits of VerifiedExactly are not applied here, so a
    // direct call on a large program can be slow.
    if (static_cast<int>(basis.Basis.size()) != w.Rows() + 1) return {};
    return ExactCheck(w, basis).Run();
}

LpVerification VerifyLinearProgram(const Store& store, const LpFinalBasis& basis, const ApproximateBasisInverse* inverse) {
    const WorkingProgram w(store);
    if (static_cast<int>(basis.Basis.size()) != w.Rows() + 1) return {};
    // Small programs take the exact way even when the caller supplies an inverse, which is then
    // ignored.
    if (VerifiedExactly(store)) return VerifyExactly(store, basis);
    if (inverse != nullptr) return RefinedCheck(w, basis, *inverse).Run();
    // shape and own stay in this scope because own refers to shape and RefinedCheck refers to own;
    // they have to live until Run has returned.
    const BasisShape shape(w, basis.Basis);
    // A singular basis has no solution to refine, so both this test and the one on the inverse
    // return a default result.
    if (!shape.Valid()) return {};
    const DoubleBlockInverse own(w, shape);
    if (!own.Regular()) return {};
    return RefinedCheck(w, basis, own).Run();
}

}  // namespace opt
