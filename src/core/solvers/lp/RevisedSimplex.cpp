/*
 * Keeps the table of a revised simplex method and moves it from basis to basis. Rows 1 .. m hold
 * the basic values in column 0 and the inverse of the basis in columns 1 .. m; rows m+1 and m+2
 * hold the real and the phase-one objective. After Allocate and SetUp, a primal step forms the
 * column of a priced candidate, picks a row by the ratio test and pivots; a dual step picks the
 * violated row first, then the column. A pivot updates the objective rows at once but leaves the
 * constraint rows pending, so that work must be finished before they are read.
 */
#include "solvers/lp/RevisedSimplex.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <stdexcept>

#include "solvers/lp/RevisedSimplexKernels.h"

namespace opt {

// A >= row adds both a surplus and an artificial, so g counts twice in nt_: n = 2 with one row of
// each kind gives m = 3 and nt = 6. Members are initialised in declaration order, so the counts
// must be declared before m_ and nt_.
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

// False means the memory could not be had; some arrays may already have their new size, so the
// tables are unusable until a later call succeeds.
bool RevisedSimplex::Allocate() {
    pendingRow_ = 0;
    rule_ = Rule::Dantzig;
    relative_ = false;
    const auto rows = static_cast<std::size_t>(m_) + 1;
    const auto columns = static_cast<std::size_t>(nt_) + 1;
    stride_ = static_cast<std::size_t>(m_) + 2;
    try {
        // Rows 0 .. m+2 by columns 0 .. m+1: m = 3 takes 6 x 5 = 30 doubles. SetUp writes only
        // nonzero entries and relies on these zeros.
        table_.assign((rows + 2) * stride_, 0.0);
        cost_[0].assign(columns, 0.0);
        cost_[1].assign(columns, 0.0);
        basis_.assign(rows, 0);
        isBasic_.assign(columns, 0);
        plusRow_.assign(columns, 0);
        minusRow_.assign(columns, 0);
        pivot_.assign(rows + 2, 0.0);
        pendingFactors_.assign(rows + 2, 0.0);
        reduced_.assign(columns, 0.0);
        devex_.assign(columns, 1.0);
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

// Starts from the identity: each <= row has its slack basic, every other row its artificial. With
// n = 2 and one row of each kind, columns 3, 5 and 6 are basic and column 4 is the surplus of row
// 3.
void RevisedSimplex::SetUp() {
    const int objective = m_ + 1;
    for (int j = 1; j <= n_; ++j) {
        const double c = data_(objective, j);
        cost_[0][static_cast<std::size_t>(j)] = minimise_ ? c : -c;
    }
    for (int i = 1; i <= m_; ++i) {
        At(i, i) = 1;
        At(i, 0) = data_(i, n_ + 1);
        int k;
        if (i <= l_) {
            k = n_ + i;
        } else {
            k = n_ + i + g_;
            cost_[1][static_cast<std::size_t>(k)] = 1;
            // Subtracting each artificial's row gives that basic column a phase-one reduced cost
            // of 1 - 1 = 0, and leaves minus the sum of the artificials in column 0.
            At(m_ + 2, i) = -1;
            At(m_ + 2, 0) -= data_(i, n_ + 1);
            if (i > l_ + e_) minusRow_[static_cast<std::size_t>(n_ + i - e_)] = i;
        }
        plusRow_[static_cast<std::size_t>(k)] = i;
        basis_[static_cast<std::size_t>(i)] = k;
        isBasic_[static_cast<std::size_t>(k)] = 1;
    }
    // Column m+1 multiplies a column's own cost: 1 in the objective rows, 0 in the constraint
    // rows. Pivots preserve this because the pivot row has 0 there.
    At(m_ + 1, m_ + 1) = 1;
    At(m_ + 2, m_ + 1) = 1;
    phaseOne_ = e_ + g_ > 0;
    lastPriced_ = phaseOne_ ? nt_ : n_ + l_ + g_;
}

// Raises every basic value by a slightly different amount to break ties, repeatably from run to
// run. A value of 9 with relative 1e-6 rises by between 1e-5 and 2e-5.
void RevisedSimplex::PerturbValues(double relative) {
    for (int i = 1; i <= m_; ++i) {
        // A fraction in [0, 1) from the row number alone (a SplitMix step).
        std::uint64_t z = static_cast<std::uint64_t>(i) * 0x9e3779b97f4a7c15ULL;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        const double fraction = static_cast<double>((z ^ (z >> 31)) >> 11) * (1.0 / 9007199254740992.0);
        const double raise = relative * (1 + std::fabs(At(i, 0))) * (1 + fraction);
        At(i, 0) += raise;
        // The phase-one objective is the sum of the artificials.
        if (IsArtificial(basis_[static_cast<std::size_t>(i)])) At(m_ + 2, 0) -= raise;
    }
}

// Takes m distinct working columns, indexed from 0. Only the basis lists and the phase change; the
// table still belongs to the former basis and must be recomputed before it is used.
void RevisedSimplex::StartFromBasis(const std::vector<int>& columns) {
    Settle();
    std::fill(isBasic_.begin(), isBasic_.end(), 0);
    for (int r = 1; r <= m_; ++r) {
        const int j = columns[static_cast<std::size_t>(r) - 1];
        basis_[static_cast<std::size_t>(r)] = j;
        isBasic_[static_cast<std::size_t>(j)] = 1;
    }
    StartPhaseTwo();
}

// Leaves out the cost term of column m+1, which is 0 in a constraint row but has to be added for
// an objective row. Row number 0 in either map means no such entry.
double RevisedSimplex::RowTimesColumn(const double* row, int j) const {
    if (j <= n_) return kernels::Dot(row + 1, data_.Column(j) + 1, m_);
    double value = 0;
    const int plus = plusRow_[static_cast<std::size_t>(j)];
    const int minus = minusRow_[static_cast<std::size_t>(j)];
    if (plus != 0) value += row[plus];
    if (minus != 0) value -= row[minus];
    return value;
}

// Adds absolute terms to show how much cancelled: 1000 and -999.5 give an entry of 0.5 but a
// magnitude of 1999.5.
double RevisedSimplex::RowTimesColumnMagnitude(const double* row, int j) const {
    if (j > n_) return std::fabs(RowTimesColumn(row, j));
    const double* column = data_.Column(j);
    double magnitude = 0;
    for (int i = 1; i <= m_; ++i) magnitude += std::fabs(row[i] * column[i]);
    return magnitude;
}

void RevisedSimplex::FormPivotColumn(int q) {
    entering_ = q;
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
        // The list branch reads rows as they stand, so they must be complete; the dense sweep
        // completes each one just before using it.
        if (!dense) Settle();
        // Each row on its own, so the rows split into blocks.
        const std::size_t work = static_cast<std::size_t>(last) * static_cast<std::size_t>(dense ? 2 * m_ : count);
        blocks_.ForEach(1, last + 1, work, [&](int first, int end) {
            const double* rows[4];
            double sums[4];
            int i = first;
            if (dense) {
                // One sweep: each row completes the last pivot, then meets the column.
                for (; i + 4 <= end; i += 4) {
                    for (int t = 0; t < 4; ++t) {
                        // Row m+1 is excluded because Pivot has already updated it. Blocks can run
                        // side by side, since each writes its own rows and the shared pivot row
                        // stays unchanged.
                        if (i + t <= m_) EliminatePending(i + t);
                        rows[t] = Row(i + t) + 1;
                    }
                    kernels::Dot4(rows, column + 1, m_, sums);
                    for (int t = 0; t < 4; ++t)
                        pivot_[static_cast<std::size_t>(i + t)] = Row(i + t)[m_ + 1] * cost + sums[t];
                }
            }
            for (; i < end; ++i) {
                if (dense && i <= m_) EliminatePending(i);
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
        });
        pendingRow_ = 0;
    } else {
        Settle();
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
    // The active objective's entry comes from pricing, so reduced_[q] must be current for this
    // basis.
    pivot_[static_cast<std::size_t>(phaseOne_ ? m_ + 2 : m_ + 1)] = reduced_[static_cast<std::size_t>(q)];
}

// Returns the row whose basic value reaches zero first as the entering column grows, or 0 if none
// limits it. Needs the pivot column from FormPivotColumn.
int RevisedSimplex::RatioTest() const {
    Settle();
    int r = 0;
    double minimum = 1e256;
    for (int i = 1; i <= m_; ++i) {
        const double p = pivot_[static_cast<std::size_t>(i)];
        if (!(p > epsilon_) && !(relative_ && p > 0 && ClearOfRounding(p, PivotEntryMagnitude(i)))) continue;
        const double ratio = At(i, 0) / p;
        if (ratio < minimum) {
            r = i;
            minimum = ratio;
        } else if (ratio == minimum && rule_ == Rule::LowestIndex) {
            if (basis_[static_cast<std::size_t>(i)] < basis_[static_cast<std::size_t>(r)]) r = i;
        } else if (ratio == minimum) {
            const double pr = pivot_[static_cast<std::size_t>(r)];
            // Lexicographic tie-break: values 4 and 6 with entries 2 and 3 both give ratio 2, so
            // the scaled inverse rows are compared. From the identity, 1/2 against 0/3 picks the
            // second row.
            for (int k = 1; k <= m_; ++k) {
                const double mine = At(i, k) / p;
                const double theirs = At(r, k) / pr;
                if (mine != theirs) {
                    if (mine < theirs) r = i;
                    break;
                }
            }
        }
    }
    return phaseOne_ ? r : GuardArtificials(r);
}

double RevisedSimplex::PivotEntryMagnitude(int i) const {
    const double* row = Row(i);
    if (entering_ <= n_) return RowTimesColumnMagnitude(row, entering_);
    double magnitude = 0;
    const int plus = plusRow_[static_cast<std::size_t>(entering_)];
    const int minus = minusRow_[static_cast<std::size_t>(entering_)];
    if (plus != 0) magnitude += std::fabs(row[plus]);
    if (minus != 0) magnitude += std::fabs(row[minus]);
    return magnitude;
}

// With no limiting row in phase two, a basic artificial with a negative entry would still rise
// from zero along the ray. Pivoting on the largest such rise drives it out instead of letting the
// column pass as unbounded.
int RevisedSimplex::GuardArtificials(int r) const {
    if (r != 0) return r;
    int guard = 0;
    double largest = epsilon_;
    for (int i = 1; i <= m_; ++i) {
        if (!IsArtificial(basis_[static_cast<std::size_t>(i)])) continue;
        const double rise = -pivot_[static_cast<std::size_t>(i)];
        if (rise > largest) {
            largest = rise;
            guard = i;
        }
    }
    return guard;
}

// Settles first because only one elimination can be pending, and the pivot row must be complete
// before it is scaled.
void RevisedSimplex::Pivot(int r, int q) {
    Settle();
    const int width = m_ + 2;
    double* pivotRow = Row(r);
    kernels::Scale(pivotRow, 1.0 / pivot_[static_cast<std::size_t>(r)], width);

    // Early on the inverse is nearly the identity: a pivot row with few
    // nonzero entries updates only those columns.
    pivotRowPattern_.clear();
    for (int c = 0; c < width; ++c)
        if (pivotRow[c] != 0) pivotRowPattern_.push_back(c);
    // With m = 10 the width is 12, so 3 nonzeros use the pattern and 4 do not.
    pendingSparse_ = 3 * pivotRowPattern_.size() < static_cast<std::size_t>(width);

    // The objective rows now, since pricing reads them; the constraint rows
    // when the table is next swept.
    std::swap(pivot_, pendingFactors_);
    // After the swap the pivot column serves as the elimination factors, and pivot_ holds old
    // numbers until the next FormPivotColumn.
    pendingRow_ = r;
    const int last = phaseOne_ ? m_ + 2 : m_ + 1;
    for (int i = m_ + 1; i <= last; ++i) {
        const double factor = pendingFactors_[static_cast<std::size_t>(i)];
        if (factor != 0) kernels::SubtractMultiple(Row(i), pivotRow, factor, width);
    }
    isBasic_[static_cast<std::size_t>(basis_[static_cast<std::size_t>(r)])] = 0;
    isBasic_[static_cast<std::size_t>(q)] = 1;
    basis_[static_cast<std::size_t>(r)] = q;
}

// With nothing pending, the pivot row is row 0, so leftover factors subtract nothing as long as
// that row stays zero.
void RevisedSimplex::EliminatePending(int i) const {
    const double factor = pendingFactors_[static_cast<std::size_t>(i)];
    if (i == pendingRow_ || factor == 0) return;
    double* row = table_.data() + Index(i, 0);
    const double* pivotRow = table_.data() + Index(pendingRow_, 0);
    if (pendingSparse_) {
        for (int c : pivotRowPattern_) row[c] -= factor * pivotRow[c];
    } else {
        kernels::SubtractMultiple(row, pivotRow, factor, m_ + 2);
    }
}

void RevisedSimplex::Settle() const {
    if (pendingRow_ == 0) return;
    const std::size_t width = pendingSparse_ ? pivotRowPattern_.size() : static_cast<std::size_t>(m_) + 2;
    blocks_.ForEach(1, m_ + 1, static_cast<std::size_t>(m_) * width, [this](int first, int end) {
        for (int i = first; i < end; ++i) EliminatePending(i);
    });
    pendingRow_ = 0;
}

void RevisedSimplex::StartPhaseTwo() {
    phaseOne_ = false;
    lastPriced_ = n_ + l_ + g_;
    if (rule_ == Rule::Devex) std::fill(devex_.begin(), devex_.end(), 1.0);
}

// Returns 0 when no row is violated. A large violation that rounding could explain is passed over
// without hiding a smaller genuine one.
int RevisedSimplex::MostViolatedRow(double tolerance) const {
    Settle();
    const double* rhs = data_.Column(n_ + 1);
    const double rounding = 16.0 * (m_ + 1) * std::numeric_limits<double>::epsilon();
    int worst = 0;
    double largest = 0;
    for (int r = 1; r <= m_; ++r) {
        const double value = At(r, 0);
        // Artificials are held at zero only in phase two.
        const bool heldAtZero = !phaseOne_ && IsArtificial(basis_[static_cast<std::size_t>(r)]);
        const double violation = value < 0 ? -value : (heldAtZero ? value : 0);
        if (!(violation > tolerance) || !(violation > largest)) continue;
        // Beyond the tolerance and beyond the rounding of the sum that formed the value.
        const double* row = Row(r);
        double magnitude = 0;
        for (int k = 1; k <= m_; ++k) magnitude += std::fabs(row[k] * rhs[k]);
        if (violation > tolerance + rounding * magnitude) {
            largest = violation;
            worst = r;
        }
    }
    return worst;
}

// Picks the column that moves the row's value back to its bound while keeping reduced costs
// nonnegative: costs 3 and 1 with entries -2 and -0.5 give 1.5 and 2, so the first enters. Returns
// 0 if no column can move it.
int RevisedSimplex::DualRatioTest(int r) const {
    Settle();
    const double* row = Row(r);
    const bool below = At(r, 0) < 0;
    int entering = 0;
    double minimum = 0;
    for (int pass = 0; pass < 2 && entering == 0; ++pass) {
        for (int j = 1; j <= lastPriced_; ++j) {
            const auto jj = static_cast<std::size_t>(j);
            if (isBasic_[jj]) continue;
            const double entry = RowTimesColumn(row, j);
            if (below ? !(entry < 0) : !(entry > 0)) continue;
            // Entries within epsilon_ are considered only in the second pass, when no larger one
            // was found, and must then stand clear of rounding.
            if (pass == 0 ? std::fabs(entry) <= epsilon_ : !ClearOfRounding(entry, RowTimesColumnMagnitude(row, j)))
                continue;
            const double d = reduced_[jj] > 0 ? reduced_[jj] : 0;
            const double ratio = d / std::fabs(entry);
            if (entering == 0 || ratio < minimum) {
                entering = j;
                minimum = ratio;
            }
        }
    }
    return entering;
}

}  // namespace opt
