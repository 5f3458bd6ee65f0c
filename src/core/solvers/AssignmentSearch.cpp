#include "solvers/AssignmentSearch.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "solvers/PowerOfTwoScale.h"

namespace opt {

AssignmentSearch::AssignmentSearch(int n, std::vector<double> cost)
    : n_(n),
      cost_(std::move(cost)),
      rowPotential_(static_cast<std::size_t>(n), 0.0),
      columnPotential_(static_cast<std::size_t>(n), 0.0),
      assignedColumn_(static_cast<std::size_t>(n), -1),
      rowsOfColumn_(static_cast<std::size_t>(n)),
      reachedFrom_(static_cast<std::size_t>(n), -1),
      raisedAtJoin_(static_cast<std::size_t>(n), 0.0),
      raisedAtLabel_(static_cast<std::size_t>(n), 0.0),
      level_(static_cast<std::size_t>(n), 0.0),
      levelRow_(static_cast<std::size_t>(n), -1),
      levelJoin_(static_cast<std::size_t>(n), -1) {
    treeRows_.reserve(static_cast<std::size_t>(n));
    labelledColumns_.reserve(static_cast<std::size_t>(n));
    unlabelled_.reserve(static_cast<std::size_t>(n));
    double largest = 0;
    for (double c : cost_) largest = std::max(largest, std::fabs(c));
    if (largest > 0) {
        std::frexp(largest, &costExponent_);
        ScaleByPowerOfTwo(cost_, -costExponent_);
    }
}

double AssignmentSearch::RowPotential(int row) const {
    return std::ldexp(rowPotential_[static_cast<std::size_t>(row)], costExponent_);
}

double AssignmentSearch::ColumnPotential(int column) const {
    return std::ldexp(columnPotential_[static_cast<std::size_t>(column)], costExponent_);
}

bool AssignmentSearch::Solve(const PassHook& beforePass) {
    TakeRowMinima();
    for (;;) {
        ++passes_;
        if (!beforePass(passes_)) return false;
        const int root = FirstOverfullColumn();
        if (root < 0) return true;
        MoveAlongPath(Search(root));
    }
}

void AssignmentSearch::TakeRowMinima() {
    for (int i = 0; i < n_; ++i) {
        int column = 0;
        double smallest = Cost(i, 0);
        for (int j = 1; j < n_; ++j) {
            if (Cost(i, j) <= smallest) {
                smallest = Cost(i, j);
                column = j;
            }
        }
        rowPotential_[static_cast<std::size_t>(i)] = smallest;
        assignedColumn_[static_cast<std::size_t>(i)] = column;
        rowsOfColumn_[static_cast<std::size_t>(column)].push_back(i);
    }
}

int AssignmentSearch::FirstOverfullColumn() const {
    for (int j = 0; j < n_; ++j)
        if (rowsOfColumn_[static_cast<std::size_t>(j)].size() >= 2) return j;
    return -1;
}

void AssignmentSearch::Join(int row, bool findLeast) {
    const auto r = static_cast<std::size_t>(row);
    const int position = static_cast<int>(treeRows_.size());
    treeRows_.push_back(row);
    raisedAtJoin_[r] = raised_;
    // The row's reduced costs now, as levels: level - raised_ is the reduced
    // cost, and stays so while the tree's potentials rise.
    const double base = raised_ - rowPotential_[r];
    const double* costs = cost_.data() + r * static_cast<std::size_t>(n_);
    // The smallest level found on the way; of equal values the one met last
    // when the tree's rows are scanned in the order they joined and each
    // row's columns in increasing order: the latest-joined row, then the
    // highest column.
    double least = HUGE_VAL;
    int leastJoin = -1;
    int candidate = -1;
    std::size_t at = 0;
    // Plain pointers: the stores below cannot then be taken to change the
    // vectors themselves, and nothing is reloaded in the loop.
    const int* columns = unlabelled_.data();
    const std::size_t count = unlabelled_.size();
    const double* potential = columnPotential_.data();
    double* levels = level_.data();
    int* levelRows = levelRow_.data();
    int* levelJoins = levelJoin_.data();
    for (std::size_t k = 0; k < count; ++k) {
        const int j = columns[k];
        const double level = (costs[j] + potential[j]) + base;
        // A later row wins equal values: the scan meets it later.
        double kept = levels[j];
        if (level <= kept) {
            kept = level;
            levels[j] = level;
            levelRows[j] = row;
            levelJoins[j] = position;
        }
        if (!findLeast || kept > least) continue;
        const int joined = levelJoins[j];
        if (kept < least || joined > leastJoin || (joined == leastJoin && j > candidate)) {
            least = kept;
            leastJoin = joined;
            candidate = j;
            at = k;
        }
    }
    if (findLeast) {
        least_ = least;
        leastAt_ = at;
    }
}

void AssignmentSearch::JoinRowsOf(int column) {
    const std::vector<int>& rows = rowsOfColumn_[static_cast<std::size_t>(column)];
    for (std::size_t k = 0; k < rows.size(); ++k) Join(rows[k], k + 1 == rows.size());
}

int AssignmentSearch::Search(int root) {
    raised_ = 0;
    treeRows_.clear();
    labelledColumns_.clear();
    unlabelled_.clear();
    for (int j = 0; j < n_; ++j) {
        if (j == root) continue;
        unlabelled_.push_back(j);
        level_[static_cast<std::size_t>(j)] = HUGE_VAL;
        levelRow_[static_cast<std::size_t>(j)] = -1;
    }
    labelledColumns_.push_back(root);
    raisedAtLabel_[static_cast<std::size_t>(root)] = 0;
    JoinRowsOf(root);

    int reached = -1;
    for (;;) {
        // The last row to join found the column with the smallest reduced
        // cost; raise the tree's potentials so that it becomes 0.
        const int candidate = unlabelled_[leastAt_];
        raised_ = least_;

        const auto c = static_cast<std::size_t>(candidate);
        // Kept in increasing order: a joining row then reads its costs front to back.
        unlabelled_.erase(unlabelled_.begin() + static_cast<std::ptrdiff_t>(leastAt_));
        labelledColumns_.push_back(candidate);
        raisedAtLabel_[c] = raised_;
        reachedFrom_[c] = levelRow_[c];
        if (rowsOfColumn_[c].empty()) {
            reached = candidate;
            break;
        }
        JoinRowsOf(candidate);
    }

    // Bring the tree's potentials up to date: each row was raised by every
    // step after it joined, each labelled column's costs by every step after
    // it was labelled.
    for (int row : treeRows_) {
        const auto r = static_cast<std::size_t>(row);
        rowPotential_[r] += raised_ - raisedAtJoin_[r];
    }
    for (int column : labelledColumns_) {
        const auto k = static_cast<std::size_t>(column);
        columnPotential_[k] += raised_ - raisedAtLabel_[k];
    }
    return reached;
}

void AssignmentSearch::MoveAlongPath(int freeColumn) {
    int row = reachedFrom_[static_cast<std::size_t>(freeColumn)];
    int column = freeColumn;
    rowsOfColumn_[static_cast<std::size_t>(column)].assign(1, row);
    for (;;) {
        const int left = assignedColumn_[static_cast<std::size_t>(row)];
        assignedColumn_[static_cast<std::size_t>(row)] = column;
        std::vector<int>& rows = rowsOfColumn_[static_cast<std::size_t>(left)];
        if (rows.size() >= 2) {
            // An overfull column gives up one row and the move ends.
            rows.erase(std::find(rows.begin(), rows.end(), row));
            return;
        }
        // The column loses its only row and takes the one the search reached it from.
        row = reachedFrom_[static_cast<std::size_t>(left)];
        column = left;
        rows.assign(1, row);
    }
}

}  // namespace opt
