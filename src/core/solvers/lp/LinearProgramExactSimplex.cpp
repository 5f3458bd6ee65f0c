#include "solvers/lp/LinearProgramExactSimplex.h"

#include <gmpxx.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "solvers/lp/LinearProgram.h"
#include "solvers/lp/LinearProgramWorking.h"

namespace opt {

namespace {

// The exponent of the lowest set bit of a finite nonzero double.
int LowestBitExponent(double v) {
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(v), &exponent);
    auto mantissa = static_cast<unsigned long long>(std::ldexp(fraction, 53));
    int low = exponent - 53;
    while ((mantissa & 1ULL) == 0) {
        mantissa >>= 1;
        ++low;
    }
    return low;
}

// v x 2^shift, a whole number by the choice of shift.
mpz_class ScaledInteger(double v, int shift) {
    int exponent = 0;
    const double fraction = std::frexp(v, &exponent);
    mpz_class value(std::ldexp(fraction, 53));  // exact: 53 bits
    const int power = exponent - 53 + shift;
    if (power >= 0)
        mpz_mul_2exp(value.get_mpz_t(), value.get_mpz_t(), static_cast<mp_bitcnt_t>(power));
    else
        mpz_divexact(value.get_mpz_t(), value.get_mpz_t(), mpz_class(mpz_class(1) << -power).get_mpz_t());
    return value;
}

class ExactTableau {
public:
    explicit ExactTableau(const WorkingProgram& w)
        : w_(w), m_(w.Rows()), nt_(w.LastColumn()), width_(static_cast<std::size_t>(nt_) + 1) {
        table_.resize((static_cast<std::size_t>(m_) + 2) * width_);
        basis_.assign(static_cast<std::size_t>(m_), 0);
        isBasic_.assign(width_, 0);
        artificialCosts_.assign(static_cast<std::size_t>(m_) + 1, 1.0);
        for (int i = 1; i <= m_; ++i) {
            // The power of two that makes the row's numbers whole.
            int lowest = INT_MAX;
            auto consider = [&](double v) {
                if (v != 0) lowest = std::min(lowest, LowestBitExponent(v));
            };
            consider(w.B(i));
            for (int j = 1; j <= w.Structurals(); ++j) consider(w.A(i, j));
            const int shift = lowest == INT_MAX || lowest >= 0 ? 0 : -lowest;
            artificialCosts_[static_cast<std::size_t>(i)] = std::ldexp(1.0, shift);
            mpz_class* row = Row(i - 1);
            if (w.B(i) != 0) row[0] = ScaledInteger(w.B(i), shift);
            for (int j = 1; j <= w.Structurals(); ++j)
                if (w.A(i, j) != 0) row[j] = ScaledInteger(w.A(i, j), shift);
        }
        for (int j = w.Structurals() + 1; j <= nt_; ++j)
            Row(w.LogicalRow(j) - 1)[j] = static_cast<long>(w.LogicalSign(j));
        // The starting basis: the slack of a <= row, else its artificial.
        for (int j = nt_; j > w.Structurals(); --j)
            if (w.LogicalSign(j) > 0) basis_[static_cast<std::size_t>(w.LogicalRow(j) - 1)] = j;
        for (int b : basis_) isBasic_[static_cast<std::size_t>(b)] = 1;
        start_ = basis_;
        // Phase two's costs, scaled to whole numbers alike.
        int lowest = INT_MAX;
        for (int j = 1; j <= w.Structurals(); ++j)
            if (w.Cost(j) != 0) lowest = std::min(lowest, LowestBitExponent(w.Cost(j)));
        const int shift = lowest == INT_MAX || lowest >= 0 ? 0 : -lowest;
        mpz_class* cost = Row(m_);
        for (int j = 1; j <= w.Structurals(); ++j)
            if (w.Cost(j) != 0) cost[j] = ScaledInteger(w.Cost(j), shift);
        // Phase one: the sum of the artificials, its reduced costs those of
        // the starting basis.
        mpz_class* sum = Row(m_ + 1);
        for (int i = 0; i < m_; ++i) {
            if (!w.IsArtificial(basis_[static_cast<std::size_t>(i)])) continue;
            const mpz_class* row = Row(i);
            for (std::size_t c = 0; c < width_; ++c)
                if (c == 0 || !w.IsArtificial(static_cast<int>(c))) sum[c] -= row[c];
        }
        phaseOne_ = std::any_of(basis_.begin(), basis_.end(), [&](int b) { return w.IsArtificial(b); });
    }

    bool InPhaseOne() const { return phaseOne_; }
    // The phase's objective is zero, or (phase one) positive.
    bool PhaseOneCleared() const { return sgn(Row(m_ + 1)[0]) == 0; }
    void StartPhaseTwo() { phaseOne_ = false; }

    // Dantzig's rule (or with `lowestIndex` the first negative): 0 when none.
    int Entering(bool lowestIndex) const {
        const mpz_class* costs = Row(phaseOne_ ? m_ + 1 : m_);
        int best = 0;
        for (int j = 1; j <= nt_; ++j) {
            if (isBasic_[static_cast<std::size_t>(j)] || (!phaseOne_ && w_.IsArtificial(j))) continue;
            if (sgn(costs[j]) >= 0) continue;
            if (lowestIndex) return j;
            if (best == 0 || costs[j] < costs[best]) best = j;
        }
        return best;
    }
    // The leaving row (0-based) for entering column q, -1 when none limits
    // it. Ties at the minimum ratio: lexicographically by the starting
    // basis's columns, or with `lowestIndex` the lowest basic column. An
    // artificial basic at zero in phase two leaves as soon as the entering
    // column would move it.
    int Leaving(int q, bool lowestIndex) const {
        int r = -1;
        for (int i = 0; i < m_; ++i) {
            const mpz_class* row = Row(i);
            const int s = sgn(row[q]);
            if (!phaseOne_ && w_.IsArtificial(basis_[static_cast<std::size_t>(i)]) && s != 0) return i;
            if (s <= 0) continue;
            if (r < 0) {
                r = i;
                continue;
            }
            const int order = Compare(i, r, q, 0);
            if (order < 0) {
                r = i;
            } else if (order == 0) {
                if (lowestIndex) {
                    if (basis_[static_cast<std::size_t>(i)] < basis_[static_cast<std::size_t>(r)]) r = i;
                    continue;
                }
                for (int start : start_) {
                    const int next = Compare(i, r, q, start);
                    if (next != 0) {
                        if (next < 0) r = i;
                        break;
                    }
                }
            }
        }
        return r;
    }
    bool Degenerate(int r) const { return sgn(Row(r)[0]) == 0; }

    void Pivot(int r, int q) {
        const mpz_class* pivotRow = Row(r);
        const mpz_class pivot = pivotRow[q];
        mpz_class product;
        for (int i = 0; i < m_ + 2; ++i) {
            if (i == r) continue;
            mpz_class* row = Row(i);
            const mpz_class factor = row[q];
            for (std::size_t c = 0; c < width_; ++c) {
                row[c] *= pivot;
                if (sgn(factor) != 0 && sgn(pivotRow[c]) != 0) {
                    product = factor * pivotRow[c];
                    row[c] -= product;
                }
                if (determinant_ != 1) mpz_divexact(row[c].get_mpz_t(), row[c].get_mpz_t(), determinant_.get_mpz_t());
            }
        }
        determinant_ = pivot;
        if (sgn(determinant_) < 0) {
            // Entries keep the sign of the values they stand for.
            for (mpz_class& v : table_) v = -v;
            determinant_ = -determinant_;
        }
        isBasic_[static_cast<std::size_t>(basis_[static_cast<std::size_t>(r)])] = 0;
        isBasic_[static_cast<std::size_t>(q)] = 1;
        basis_[static_cast<std::size_t>(r)] = q;
    }

    // An artificial still basic in phase two, in a row where some other
    // column can take its place: that row and column (r = -1 when none).
    void ArtificialToDriveOut(int& r, int& q) const {
        for (int i = 0; i < m_; ++i) {
            if (!w_.IsArtificial(basis_[static_cast<std::size_t>(i)])) continue;
            const mpz_class* row = Row(i);
            for (int j = 1; j <= nt_; ++j) {
                if (isBasic_[static_cast<std::size_t>(j)] || w_.IsArtificial(j) || sgn(row[j]) == 0) continue;
                r = i;
                q = j;
                return;
            }
        }
        r = -1;
    }
    bool IsBasic(int j) const { return isBasic_[static_cast<std::size_t>(j)] != 0; }
    // Phase one minimises the artificials of the scaled rows: in the
    // program's own terms each artificial costs its row's scale.
    const std::vector<double>& ArtificialCosts() const { return artificialCosts_; }
    std::vector<int> Basis() const {
        std::vector<int> basis(1, 0);
        basis.insert(basis.end(), basis_.begin(), basis_.end());
        return basis;
    }

private:
    mpz_class* Row(int i) { return table_.data() + static_cast<std::size_t>(i) * width_; }
    const mpz_class* Row(int i) const { return table_.data() + static_cast<std::size_t>(i) * width_; }
    // Sign of row(i)[c] / row(i)[q] - row(r)[c] / row(r)[q], both divisors positive.
    int Compare(int i, int r, int q, int c) const {
        const mpz_class left = Row(i)[c] * Row(r)[q];
        const mpz_class right = Row(r)[c] * Row(i)[q];
        return cmp(left, right) < 0 ? -1 : cmp(left, right) > 0 ? 1 : 0;
    }

    const WorkingProgram& w_;
    int m_, nt_;
    std::size_t width_;
    // Rows 0 .. m-1 the constraints, m phase two's reduced costs (column 0
    // the negated objective), m+1 phase one's; each entry times the
    // determinant of the basis.
    std::vector<mpz_class> table_;
    mpz_class determinant_ = 1;
    std::vector<int> basis_;   // the basic column of each row
    std::vector<int> start_;   // the starting basis, for the lexicographic ties
    std::vector<char> isBasic_;
    std::vector<double> artificialCosts_;  // [1 .. m]
    bool phaseOne_ = false;
};

}  // namespace

RunOutcome RunExactSimplex(Store& store, UserInterface& ui, const std::vector<int>& hint, LpFinalBasis& result) {
    const WorkingProgram w(store);
    ExactTableau tableau(w);
    auto pivot = [&](int r, int q) {
        if (const RunOutcome end = StartIteration(store, ui); end != RunOutcome::None) return end;
        tableau.Pivot(r, q);
        return RunOutcome::None;
    };
    // The columns of the basis the floating-point method reached, where the
    // ratio test lets them in (keeping phase one's point feasible).
    if (tableau.InPhaseOne())
        for (std::size_t k = 1; k < hint.size(); ++k) {
            const int q = hint[k];
            if (q < 1 || q > w.LastColumn() || w.IsArtificial(q) || tableau.IsBasic(q)) continue;
            const int r = tableau.Leaving(q, false);
            if (r < 0) continue;
            if (const RunOutcome end = pivot(r, q); end != RunOutcome::None) return end;
        }
    // Steps without progress before the lowest-index rule takes over.
    const int patience = w.Rows() + 10;
    int stalled = 0;
    for (;;) {
        const bool lowestIndex = stalled > patience;
        const int q = tableau.Entering(lowestIndex);
        if (q == 0) {
            if (tableau.InPhaseOne()) {
                if (!tableau.PhaseOneCleared()) {
                    result = {RunOutcome::Infeasible, tableau.Basis(), 0, tableau.ArtificialCosts()};
                    return RunOutcome::Infeasible;
                }
                tableau.StartPhaseTwo();
                stalled = 0;
                int r = -1;
                int column = 0;
                for (tableau.ArtificialToDriveOut(r, column); r >= 0; tableau.ArtificialToDriveOut(r, column))
                    if (const RunOutcome end = pivot(r, column); end != RunOutcome::None) return end;
                continue;
            }
            result = {RunOutcome::Optimal, tableau.Basis(), 0, {}};
            return RunOutcome::Optimal;
        }
        const int r = tableau.Leaving(q, lowestIndex);
        if (r < 0) {
            result = {RunOutcome::Unbounded, tableau.Basis(), q, {}};
            return RunOutcome::Unbounded;
        }
        stalled = tableau.Degenerate(r) ? stalled + 1 : 0;
        if (const RunOutcome end = pivot(r, q); end != RunOutcome::None) return end;
    }
}

}  // namespace opt
