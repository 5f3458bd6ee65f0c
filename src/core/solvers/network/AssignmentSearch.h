// The assignment problem by shortest augmenting paths: n rows are assigned
// one-to-one to n columns at the least total cost.
//
// Every row first takes its cheapest column (the last of equal minima). Then,
// pass after pass, the first column holding two or more rows roots a search:
// a tree of rows and labelled columns grows by the column with the smallest
// reduced cost cost(i, j) + ColumnPotential(j) - RowPotential(i) over the
// tree's rows (of equal values the last met scanning the rows in the order
// they joined and each row's columns in increasing order), raising the
// potentials of the tree by that amount, until it labels a column that holds
// no row; the rows along the path then move one column each. Each pass lowers
// the excess of rows over columns by one.
//
// Between passes every row's reduced cost is 0 in its own column and no
// reduced cost is negative, so the final assignment is optimal.
//
// Complexity: the search keeps for each unlabelled column its smallest
// reduced cost over the tree's rows and the row that gives it, so a search
// costs O(n^2) (each step's joining rows scan the row of costs once, the
// last of them finding the next column on the way) and the whole method
// O(n^2) per pass, O(n^3) at most.
// Storage: the n x n costs (as floats when that is exact).
//
// The costs are held scaled by a power of two (exact) so that the largest
// magnitude lies in [0.5, 1): potentials and reduced costs cannot overflow.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "solvers/parallel/HugePages.h"

namespace opt {

class AssignmentSearch {
public:
    // Called before each pass with its number (from 1); returning false stops
    // the run (an abort request).
    using PassHook = std::function<bool(std::int64_t pass)>;

    // `cost` is row-major, n by n, finite; the problem is a minimisation.
    // Throws std::bad_alloc when the working storage cannot be had.
    AssignmentSearch(int n, std::vector<double> cost);

    // Solves; false when the hook asked to stop.
    bool Solve(const PassHook& beforePass);

    int Size() const { return n_; }
    // Rows and columns counted from 0.
    int AssignedColumn(int row) const { return assignedColumn_[static_cast<std::size_t>(row)]; }
    std::int64_t Passes() const { return passes_; }
    // The potentials, in the units of the costs given: cost(i, j) +
    // ColumnPotential(j) - RowPotential(i) is never negative, and 0 on the
    // assigned cells.
    double RowPotential(int row) const;
    double ColumnPotential(int column) const;

private:
    double Cost(int row, int column) const {
        const std::size_t at =
            static_cast<std::size_t>(row) * static_cast<std::size_t>(n_) + static_cast<std::size_t>(column);
        return costSingle_.empty() ? cost_[at] : static_cast<double>(costSingle_[at]);
    }
    void TakeRowMinima();
    // The first column holding two or more rows; -1 when there is none.
    int FirstOverfullColumn() const;
    // Grows the tree from column `root`; returns the free column it reached.
    int Search(int root);
    // Adds a row to the tree. With `findLeast` (the last row to join in a
    // step) the same pass finds the unlabelled column with the smallest
    // reduced cost, for least_ and leastAt_.
    void Join(int row, bool findLeast);
    // Labels a column: it leaves the scans and records the raise so far.
    void Label(int column);
    void JoinRowsOf(int column);
    // Moves the rows along the path that reached `freeColumn`.
    void MoveAlongPath(int freeColumn);

    int n_;
    int costExponent_ = 0;  // the costs given are cost_ x 2^costExponent_
    // The scaled costs, row by row: in single precision when every one of
    // them is a float exactly (then cost_ is empty), else in double.
    std::vector<double> cost_;
    HugePageVector<float> costSingle_;
    std::vector<double> rowPotential_;
    std::vector<double> columnPotential_;
    std::vector<int> assignedColumn_;
    std::vector<std::vector<int>> rowsOfColumn_;
    std::vector<int> reachedFrom_;
    std::int64_t passes_ = 0;

    // Search state. `raised` is the sum of the raises of the current search
    // so far; a row or column records it when it joins, so that its
    // potential can be brought up to date when the search ends.
    double raised_ = 0;
    std::vector<int> treeRows_;
    std::vector<double> raisedAtJoin_;
    std::vector<int> labelledColumns_;
    std::vector<double> raisedAtLabel_;
    // Per column: the smallest reduced cost over the tree's rows, held as a
    // level (reduced cost + raised_, which the raises leave unchanged), NaN
    // once the column is labelled, and the place in treeRows_ of the row
    // that gives it (the last joined of equal values).
    std::vector<double> level_;
    std::vector<std::int64_t> levelJoin_;
    // The smallest level after the last step's joins and its column.
    double least_ = 0;
    int leastColumn_ = -1;
};

}  // namespace opt
