/*
 * Carries out the steps of a two-phase revised simplex method on table_, which holds the basis
 * inverse in columns 1 to m_, the basic variables' values in column 0 and the two cost rows below.
 * Allocate must succeed before SetUp builds the starting basis. In a primal iteration Price leaves
 * the reduced costs that FormPivotColumn reads, and RatioTest and Pivot then work from the pivot_
 * it fills. MostViolatedRow and DualRatioTest instead pick the row first and then the column, to
 * repair a basis whose values are infeasible.
 */
#include "solvers/RevisedSimplex.h"

#include <cmath>
#include <new>
#include <stdexcept>

#include "solvers/RevisedSimplexKernels.h"

namespace opt {

// Members are initialised in the order the class declares them, so the row counts must be declared
// before m_, and m_ before nt_.
RevisedSimplex::RevisedSimplex(const Store& store)
    : data_(store.Data),
      n_(store.Run.VarCount),
      l_(store.Run.LessCount),
      e_(store.Run.EqualCount),
      g_(store.Run.GreaterCount),
      m_(l_ + e_ + g_),
      nt_(n_ + m_ + g_),
      minimise_(store.Run.Sense == 1),
      epsilon_(store.Run.Tolerance / 100) {}

// The zero fill matters: SetUp writes just the nonzero entries. Indices count from 1, so with m_ =
// 3 the table gets 6 rows of 5 entries, row 0 being spare.
bool RevisedSimplex::Allocate() {
    const auto rows = static_cast<std::size_t>(m_) + 1;
    const auto columns = static_cast<std::size_t>(nt_) + 1;
    stride_ = static_cast<std::size_t>(m_) + 2;
    try {
        table_.assign((rows + 2) * stride_, 0.0);
        cost_[0].assign(columns, 0.0);
        cost_[1].assign(columns, 0.0);
        basis_.assign(rows, 0);
        isBasic_.assign(columns, 0);
        plusRow_.assign(columns, 0);
        minusRow_.assign(columns, 0);
        pivot_.assign(rows + 2, 0.0);
        reduced_.assign(columns, 0.0);
        // Reserved at the longest length each list can reach, so filling them during an iteration
        // does not allocate.
        nonzeroRows_.reserve(rows);
        nonzeroValues_.reserve(rows);
        pivotRowPattern_.reserve(stride_);
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    return true;
}

// Columns are numbered user variables, slacks, surpluses, artificials. With n_ = 2 and one row of
// each kind, the slack is 3, the surplus 4, and the artificials of rows 2 and 3 are 5 and 6. The
// starting basis is the identity.
void RevisedSimplex::SetUp() {
    const int objective = m_ + 1;
    for (int j = 1; j <= n_; ++j) {
        const double c = data_(objective, j);
        cost_[0][static_cast<std::size_t>(j)] = minimise_ ? c : -c;
    }
    for (int i = 1; i <= m_; ++i) {
        Table(i, i) = 1;
        Table(i, 0) = data_(i, n_ + 1);
        int k;
        if (i <= l_) {
            k = n_ + i;
        } else {
            k = n_ + i + g_;
            cost_[1][static_cast<std::size_t>(k)] = 1;
            // The multiplier -1 cancels the artificial's phase-one cost of 1, so the starting
            // basis has zero reduced costs. Column 0 of this row holds minus the sum of the
            // artificials.
            Table(m_ + 2, i) = -1;
            Table(m_ + 2, 0) -= data_(i, n_ + 1);
            if (i > l_ + e_) minusRow_[static_cast<std::size_t>(n_ + i - e_)] = i;
        }
        plusRow_[static_cast<std::size_t>(k)] = i;
        basis_[static_cast<std::size_t>(i)] = k;
        isBasic_[static_cast<std::size_t>(k)] = 1;
    }
    Table(m_ + 1, m_ + 1) = 1;
    Table(m_ + 2, m_ + 1) = 1;
    phaseOne_ = e_ + g_ > 0;
    lastPriced_ = phaseOne_ ? nt_ : n_ + l_ + g_;
}

// Slack, surplus and artificial columns are not stored: each is a single +1 or -1, found through
// plusRow_ or minusRow_. The cost term is left to the caller.
double RevisedSimplex::RowTimesColumn(const double* row, int j) const {
    if (j <= n_) return kernels::Dot(row + 1, data_.Column(j) + 1, m_);
    double value = 0;
    const int plus = plusRow_[static_cast<std::size_t>(j)];
    const int minus = minusRow_[static_cast<std::size_t>(j)];
    if (plus != 0) value += row[plus];
    if (minus != 0) value -= row[minus];
    return value;
}

// Takes the most negative reduced cost, the first of equals, and returns 0 when none lies below
// -epsilon_. The scan does not stop early, because DualRatioTest needs reduced_ for all priced
// columns.
int RevisedSimplex::Price() {
    const double* multipliers = Row(phaseOne_ ? m_ + 2 : m_ + 1);
    const std::vector<double>& cost = cost_[phaseOne_ ? 1 : 0];
    double best = -epsilon_;
    int entering = 0;
    for (int j = 1; j <= lastPriced_; ++j) {
        const auto jj = static_cast<std::size_t>(j);
        if (isBasic_[jj]) {
            reduced_[jj] = 0;
            continue;
        }
        const double d = cost[jj] + RowTimesColumn(multipliers, j);
        reduced_[jj] = d;
        if (d < best) {
            best = d;
            entering = j;
        }
    }
    return entering;
}

// Multiplies the inverse by column q. Row m_ + 1 is formed in phase one too, so that the real
// objective is already up to date when phase two starts.
void RevisedSimplex::FormPivotColumn(int q) {
    const double cost = cost_[0][static_cast<std::size_t>(q)];
    const int last = m_ + 1;
    if (q <= n_) {
        const double* column = data_.Column(q);
        nonzeroRows_.clear();
        nonzeroValues_.clear();
        for (int k = 1; k <= m_; ++k) {
            if (column[k] != 0) {
                nonzeroRows_.push_back(k);
                nonzeroValues_.push_back(column[k]);
            }
        }
        const int count = static_cast<int>(nonzeroRows_.size());
        // A mostly dense column is multiplied whole (its zeros add nothing);
        // a sparse one through its list of nonzero rows.
        const bool dense = 2 * count > m_;
        for (int i = 1; i <= last; ++i) {
            const double* row = Row(i);
            double sum;
            if (dense) {
                sum = kernels::Dot(row + 1, column + 1, m_);
            } else {
                sum = 0;
                for (int t = 0; t < count; ++t)
                    sum += row[nonzeroRows_[static_cast<std::size_t>(t)]] * nonzeroValues_[static_cast<std::size_t>(t)];
            }
            pivot_[static_cast<std::size_t>(i)] = row[m_ + 1] * cost + sum;
        }
    } else {
        const int plus = plusRow_[static_cast<std::size_t>(q)];
        const int minus = minusRow_[static_cast<std::size_t>(q)];
        for (int i = 1; i <= last; ++i) {
            const double* row = Row(i);
            double value = row[m_ + 1] * cost;
            if (plus != 0) value += row[plus];
            if (minus != 0) value -= row[minus];
            pivot_[static_cast<std::size_t>(i)] = value;
        }
    }
    // The active cost row takes the value already priced, so reduced_[q] must belong to the
    // current basis.
    pivot_[static_cast<std::size_t>(phaseOne_ ? m_ + 2 : m_ + 1)] = reduced_[static_cast<std::size_t>(q)];
}

// Returns the row whose basic variable reaches zero first as q grows, or 0 when no row limits the
// step.
int RevisedSimplex::RatioTest() const {
    int r = 0;
    double minimum = 1e256;
    for (int i = 1; i <= m_; ++i) {
        const double p = pivot_[static_cast<std::size_t>(i)];
        double ratio;
        if (p > epsilon_) {
            ratio = Table(i, 0) / p;
        } else if (!phaseOne_ && IsArtificial(basis_[static_cast<std::size_t>(i)]) && p < -epsilon_) {
            // An artificial kept basic at zero in a redundant row must not be
            // moved away from zero: it leaves as soon as the entering column
            // touches its row, whatever the sign.
            ratio = 0;
        } else {
            continue;
        }
        if (ratio < minimum) {
            r = i;
            minimum = ratio;
        } else if (ratio == minimum) {
            // Ties are broken lexicographically on the rows of the inverse divided by their
            // pivots, which guards against cycling in degenerate problems. If the first quotients
            // are 0 for row i and 0.5 for row r, row i wins.
            const double pr = pivot_[static_cast<std::size_t>(r)];
            for (int k = 1; k <= m_; ++k) {
                const double mine = Table(i, k) / p;
                const double theirs = Table(r, k) / pr;
                if (mine != theirs) {
                    if (mine < theirs) r = i;
                    break;
                }
            }
        }
    }
    return r;
}

// Needs pivot_ as FormPivotColumn(q) left it for this same basis. Row r is scaled first because
// the other rows subtract multiples of the scaled row; column 0 is carried along, which updates
// the solution.
void RevisedSimplex::Pivot(int r, int q) {
    const int width = m_ + 2;
    double* pivotRow = Row(r);
    kernels::Scale(pivotRow, 1.0 / pivot_[static_cast<std::size_t>(r)], width);

    // Early on the inverse is nearly the identity: a pivot row with few
    // nonzero entries updates only those columns.
    pivotRowPattern_.clear();
    for (int c = 0; c < width; ++c)
        if (pivotRow[c] != 0) pivotRowPattern_.push_back(c);
    // With m_ = 10 the width is 12, so up to three nonzeros take the sparse path.
    const bool sparse = 3 * pivotRowPattern_.size() < static_cast<std::size_t>(width);

    const int last = phaseOne_ ? m_ + 2 : m_ + 1;
    for (int i = 1; i <= last; ++i) {
        const double factor = pivot_[static_cast<std::size_t>(i)];
        if (i == r || factor == 0) continue;
        double* row = Row(i);
        if (sparse) {
            for (int c : pivotRowPattern_) row[c] -= factor * pivotRow[c];
        } else {
            kernels::SubtractMultiple(row, pivotRow, factor, width);
        }
    }
    isBasic_[static_cast<std::size_t>(basis_[static_cast<std::size_t>(r)])] = 0;
    isBasic_[static_cast<std::size_t>(q)] = 1;
    basis_[static_cast<std::size_t>(r)] = q;
}

void RevisedSimplex::StartPhaseTwo() {
    // Both members must change before the call below, since FormPivotColumn and Pivot choose their
    // cost row by phaseOne_ and the search stops at lastPriced_, now short of the artificials.
    phaseOne_ = false;
    lastPriced_ = n_ + l_ + g_;
    DriveOutArtificials();
}

// Swaps basic artificials for real columns. As they stand at zero after a successful phase one,
// the swap leaves the solution's values unchanged, so a pivot of either sign will do; the largest
// magnitude limits rounding error.
void RevisedSimplex::DriveOutArtificials() {
    for (int r = 1; r <= m_; ++r) {
        if (!IsArtificial(basis_[static_cast<std::size_t>(r)])) continue;
        const double* row = Row(r);
        int best = 0;
        double largest = epsilon_;
        for (int j = 1; j <= lastPriced_; ++j) {
            if (isBasic_[static_cast<std::size_t>(j)]) continue;
            const double entry = std::fabs(RowTimesColumn(row, j));
            if (entry > largest) {
                largest = entry;
                best = j;
            }
        }
        if (best == 0) continue;  // a redundant row: the artificial stays at zero
        // Price has not run for this basis, so the reduced cost that FormPivotColumn copies is
        // worked out here.
        reduced_[static_cast<std::size_t>(best)] =
            cost_[0][static_cast<std::size_t>(best)] + RowTimesColumn(Row(m_ + 1), best);
        FormPivotColumn(best);
        Pivot(r, best);
    }
}

int RevisedSimplex::MostViolatedRow(double tolerance) const {
    int worst = 0;
    double largest = tolerance;
    for (int r = 1; r <= m_; ++r) {
        const double value = Table(r, 0);
        const double violation =
            value < 0 ? -value : (IsArtificial(basis_[static_cast<std::size_t>(r)]) ? value : 0);
        if (violation > largest) {
            largest = violation;
            worst = r;
        }
    }
    return worst;
}

// Chooses the column that repairs row r while keeping reduced costs nonnegative. Its entry must
// have the sign of the row's value, so that the pivot makes that value positive. Reduced costs 2
// and 1 with entries -4 and -1 give ratios 0.5 and 1, so the first enters. A result of 0 means no
// column can repair the row.
int RevisedSimplex::DualRatioTest(int r) const {
    const double* row = Row(r);
    const bool below = Table(r, 0) < 0;
    int entering = 0;
    double minimum = 0;
    for (int j = 1; j <= lastPriced_; ++j) {
        const auto jj = static_cast<std::size_t>(j);
        if (isBasic_[jj]) continue;
        const double entry = RowTimesColumn(row, j);
        if (below ? entry >= -epsilon_ : entry <= epsilon_) continue;
        // A reduced cost slightly below zero counts as zero, so that it cannot produce a negative
        // ratio.
        const double d = reduced_[jj] > 0 ? reduced_[jj] : 0;
        const double ratio = d / std::fabs(entry);
        if (entering == 0 || ratio < minimum) {
            entering = j;
            minimum = ratio;
        }
    }
    return entering;
}

}  // namespace opt
