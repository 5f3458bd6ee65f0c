// The two-phase revised simplex method with an explicit basis inverse.
//
// The inverse is a dense table bordered by a column of basic values and by
// two objective rows (phase two and phase one), updated by Gauss-Jordan
// pivots. Pricing is Dantzig's rule (most negative reduced cost, lowest
// column on ties); the ratio test is the lexicographic minimum-ratio rule
// with exact comparisons.
//
// Working columns, with n, l, e, g the counts after the negative right-hand
// side shift and m = l + e + g:
//   1 .. n            structural: variable j is column j
//   n+1 .. n+l        slack (+1) of <= row i: column n+i
//   n+l+1 .. n+l+g    surplus (-1) of >= row i: column n+i-e
//   n+l+g+1 .. NT     artificial (+1) of = or >= row i: column n+i+g
// with NT = n + m + g. Logical columns are never stored: the rows of their
// +1 and -1 stand for them.
//
// The constraint matrix is read in place from the store's DataMatrix, whose
// columns are contiguous; it is never copied or changed here.
//
// Cost per iteration: pricing O(m * n), the entering column O(m * nnz) and
// the pivot O(m^2) (rows whose entering-column entry is 0 are skipped).
// Storage: O(m^2) for the table plus vectors of length NT.
//
// With UseWorkers, the loops of those costs (pricing and the Devex weights by
// columns, the entering column and the pivot's update by rows of the table,
// the elimination of Refresh by rows of its block) are split over the
// threads of a WorkerPool. Every entry is computed by the same operations in
// the same order, and choices are merged in column order (ColumnBlocks.h),
// so the iterations, and every number reported from them, are the same bit
// for bit with any number of threads.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "solvers/parallel/ColumnBlocks.h"
#include "store/Store.h"

namespace opt {

class RevisedSimplex {
public:
    // Reads the counts, sense and tolerance from the store, which must
    // outlive this object.
    explicit RevisedSimplex(const Store& store);

    // Splits the dense loops as `blocks` says (by default every loop runs on
    // the calling thread). The blocks' pool must outlive this object.
    void UseWorkers(const ColumnBlocks& blocks) { blocks_ = blocks; }

    // Allocates the working storage, all zero, with the written rules (Dantzig
    // pricing, Epsilon); false when memory runs out. Called again, it clears
    // the storage for a new start.
    bool Allocate();
    // Costs, slacks, artificials and the starting basis (slack or artificial
    // in every row); starts in phase one when there are = or >= rows.
    void SetUp();

    // Raises every basic value of the starting basis by a small amount of its
    // own, `relative` x (1 + |value|) x a factor from 1 to 2 that only the row
    // number decides, so that no two rows tie and none stands at zero: the
    // iterations then make progress at every step instead of pivoting in place
    // on a degenerate corner. The values are right again after Refresh, which
    // recomputes them from the right-hand sides.
    void PerturbValues(double relative);
    // After SetUp: phase two from the basis of the given working columns (one
    // per row, in any order); the table holds nothing of it until Refresh.
    void StartFromBasis(const std::vector<int>& columns);

    bool InPhaseOne() const { return phaseOne_; }
    // The current phase's objective row at column 0: its negated objective
    // value, which rises with every step that makes progress.
    double PhaseLevel() const { return At(phaseOne_ ? m_ + 2 : m_ + 1, 0); }
    // The phase-one objective: the sum of the artificial variables.
    double ArtificialSum() const { return -At(m_ + 2, 0); }
    // Ends phase one: artificial columns are priced no more. Those still basic
    // (at zero) stay in the basis; the ratio test keeps them at zero.
    void StartPhaseTwo();

    // How the entering and leaving columns are chosen. Dantzig: the most
    // negative reduced cost enters, the lexicographic minimum ratio leaves.
    // LowestIndex (Bland's rule, which cannot cycle): the lowest column with
    // a negative reduced cost enters, and of the rows tied at the minimum
    // ratio the one whose basic column is lowest leaves. Devex: the column
    // whose squared reduced cost is largest against its reference weight
    // enters (an estimate of the steepest edge, which takes far fewer
    // iterations); the weights need UpdateDevexWeights before every pivot.
    enum class Rule { Dantzig, LowestIndex, Devex };
    void SetRule(Rule rule);
    // Devex: the weights after a pivot on row r with column q entering
    // (after RatioTest, before Pivot), from the pivot row of the current
    // inverse. All weights start again at 1 with every new phase.
    void UpdateDevexWeights(int r, int q);
    // Before a verdict (optimal, unbounded, infeasible) the method looks
    // closer: a reduced cost or ratio-test entry whose terms are small (the
    // magnitudes of the products that form it add up to s < 1) counts as
    // nonzero from Epsilon x s on, where the written rule asks for Epsilon -
    // on badly scaled data a real entry can be that small - provided it also
    // stands clear of the rounding of its sum. Entries of terms of magnitude
    // 1 or more meet the written tolerance unchanged.
    void SetRelativeTolerances(bool on) { relative_ = on; }

    // Pricing pass over the columns of the current phase. Returns the
    // entering column, or 0 when no reduced cost is below -Epsilon.
    int Price();
    // The entering column q expressed in the current basis.
    void FormPivotColumn(int q);
    // The lexicographic minimum-ratio test on the pivot column; 0 when no
    // row limits the entering column (it is unbounded). In phase two the
    // result passes through GuardArtificials.
    int RatioTest() const;
    // Gauss-Jordan pivot on row r, column q entering.
    void Pivot(int r, int q);

    // Recomputes the inverse of the current basis from its columns (Gauss-
    // Jordan elimination with partial pivoting on the structural block),
    // then the basic values and both multiplier rows. False, with the table
    // unchanged, when the basis is numerically singular.
    // With `repair`, a numerically singular basis is mended instead: each
    // structural column found dependent is replaced by the logical column
    // (slack, or artificial) of a row that no basis column covers, and
    // Repairs() counts the replacements.
    bool Refresh(bool repair = false);
    int Repairs() const { return repairs_; }
    // The column of the latest FormPivotColumn: after RatioTest found no
    // limiting row, the unbounded one.
    int Entering() const { return entering_; }
    // The row whose basic value lies furthest outside its bounds (below 0,
    // or in phase two away from 0 for an artificial), by more than
    // `tolerance` plus the rounding of the sum that formed the value (from
    // the magnitudes of its products of inverse and right-hand sides); 0 if
    // none.
    int MostViolatedRow(double tolerance) const;
    // Dual ratio test for leaving row r (after a Price in the same phase): the
    // non-basic column that restores row r's bound while keeping the reduced
    // costs non-negative; 0 when none can (the constraints are infeasible).
    // Entries count from Epsilon on, or when none does, as nonzero under the
    // relative tolerances.
    int DualRatioTest(int r) const;

    // Counts and the working-column ranges.
    int Structurals() const { return n_; }
    int LessRows() const { return l_; }
    int EqualRows() const { return e_; }
    int GreaterRows() const { return g_; }
    int Rows() const { return m_; }
    int LastColumn() const { return nt_; }
    double Epsilon() const { return epsilon_; }

    // Table(i, c): rows 1 .. m+2, columns 0 .. m+1.
    double Table(int row, int col) const {
        Settle();
        return At(row, col);
    }
    double& Table(int row, int col) {
        Settle();
        return At(row, col);
    }
    int BasisColumn(int row) const { return basis_[static_cast<std::size_t>(row)]; }
    bool IsBasic(int col) const { return isBasic_[static_cast<std::size_t>(col)] != 0; }
    double ReducedCost(int col) const { return reduced_[static_cast<std::size_t>(col)]; }
    double PivotEntry(int row) const { return pivot_[static_cast<std::size_t>(row)]; }
    bool IsArtificial(int col) const { return col > n_ + l_ + g_; }

private:
    std::size_t Index(int row, int col) const {
        return static_cast<std::size_t>(row) * stride_ + static_cast<std::size_t>(col);
    }
    double At(int row, int col) const { return table_[Index(row, col)]; }
    double& At(int row, int col) { return table_[Index(row, col)]; }
    double* Row(int row) { return table_.data() + Index(row, 0); }
    const double* Row(int row) const { return table_.data() + Index(row, 0); }
    // Subtracts the pending multiple of the last pivot row from constraint row i.
    void EliminatePending(int i) const;
    // Completes the last pivot on every constraint row.
    void Settle() const;
    // Artificials left basic after phase one act in phase two as slacks of
    // their rows: the written ratio test lets an entering column raise them,
    // and the optimum found from there is repaired by dual steps once the
    // iterations stop (RunRevisedSimplex). One case cannot wait: no row limits
    // the entering column (r = 0), yet it would raise an artificial without
    // limit. The problem is then not unbounded, and the artificial's row (of
    // several, the one with the largest such entry beyond Epsilon) leaves.
    int GuardArtificials(int r) const;
    // The choice of the pricing rule among the reduced costs of columns
    // first .. end-1 (just computed): the entering column with its reduced
    // cost (Dantzig, LowestIndex) or its Devex score, column 0 when none is
    // below -Epsilon.
    ColumnChoice EnteringChoice(int first, int end) const;
    ColumnChoice DevexChoice(int first, int end) const;
    // emit(j, entries 1 .. m of `row` times working column j) for every
    // non-basic column j in first .. end-1; structural columns four to one
    // pass over the row.
    template <typename Emit>
    void RowTimesNonbasic(const double* row, int first, int end, Emit emit) const;
    // Entries 1 .. m of `row` (a table row, indexed from column 0) times
    // working column j.
    double RowTimesColumn(const double* row, int j) const;
    // The same sum over the magnitudes of its terms.
    double RowTimesColumnMagnitude(const double* row, int j) const;
    // With relative tolerances: whether `value` counts as nonzero, for a sum
    // whose terms have magnitudes adding up to `magnitude`.
    bool ClearOfRounding(double value, double magnitude) const {
        return std::fabs(value) > RelativeTolerance * magnitude && std::fabs(value) > epsilon_ * std::min(1.0, magnitude);
    }
    static constexpr double RelativeTolerance = 1e-10;
    // The magnitudes of the terms of pivot-column entry i (constraint rows).
    double PivotEntryMagnitude(int i) const;
    // Gauss-Jordan inverse of the square block of structural basis columns.
    // Returns -1, or the first block column with no acceptable pivot and in
    // `unpivotedRow` a block row that took no pivot.
    int InvertStructuralBlock(std::vector<double>& block, int k, int& unpivotedRow) const;
    // Basis position r takes the logical column of constraint row `row`.
    void ReplaceByLogical(int r, int row);
    // Iterative refinement of the basic values after a refresh, where the
    // basis columns times the values miss the right-hand sides.
    void RefineBasicValues();

    const DataMatrix& data_;
    int n_, l_, e_, g_, m_, nt_;
    bool minimise_;
    double epsilon_;

    std::size_t stride_ = 0;
    // InverseTable, row by row. A pivot updates the pivot row and the
    // objective rows at once, and leaves the other rows to the next pass over
    // the table (forming the next entering column does both in one sweep);
    // Settle completes it for any other reader.
    mutable std::vector<double> table_;
    mutable int pendingRow_ = 0;                 // 0: nothing pending
    mutable bool pendingSparse_ = false;         // use the pivot row's nonzero pattern
    mutable std::vector<double> pendingFactors_; // the pivot column of that pivot
    std::vector<double> cost_[2];      // CostRows: [0] phase two, [1] phase one
    std::vector<int> basis_;           // BasisColumn, rows 0 .. m
    std::vector<char> isBasic_;        // IsBasic, columns 0 .. NT
    std::vector<int> plusRow_;         // PlusOneRow
    std::vector<int> minusRow_;        // MinusOneRow
    std::vector<double> pivot_;        // PivotColumn, rows 0 .. m+2
    std::vector<double> reduced_;      // ReducedCost, columns 0 .. NT
    std::vector<int> nonzeroRows_;     // NonzeroRows of the entering column
    std::vector<double> nonzeroValues_;
    std::vector<int> pivotRowPattern_; // nonzero columns of the pivot row
    std::vector<double> devex_;        // Devex reference weights, columns 0 .. NT

    bool phaseOne_ = false;
    int lastPriced_ = 0;
    Rule rule_ = Rule::Dantzig;
    int entering_ = 0;  // the column of the latest FormPivotColumn
    bool relative_ = false;
    int repairs_ = 0;
    ColumnBlocks blocks_;
};

}  // namespace opt
