#include "solvers/network/AssignmentSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

#include "solvers/network/PowerOfTwoScale.h"

namespace opt {

namespace {

// Two columns at once (the compiler's vector extension; plain SSE2).
using Pair = double __attribute__((vector_size(16)));
using JoinPair = std::int64_t __attribute__((vector_size(16)));

Pair LoadPair(const double* at) {
    Pair pair;
    std::memcpy(&pair, at, sizeof pair);
    return pair;
}
// Single-precision costs are exact copies: widening them gives the doubles.
Pair LoadPair(const float* at) { return Pair{static_cast<double>(at[0]), static_cast<double>(at[1])}; }
JoinPair LoadPair(const std::int64_t* at) {
    JoinPair pair;
    std::memcpy(&pair, at, sizeof pair);
    return pair;
}
template <typename Vector, typename Value>
void StorePair(Value* at, const Vector& pair) {
    std::memcpy(at, &pair, sizeof pair);
}

// The columns whose least a step compares at once.
constexpr int ScanBlock = 16;

// The search's state per column, as Join updates it.
struct ColumnLevels {
    int Count;
    const double* Potential;
    double* Level;
    std::int64_t* Join;
};

struct Least {
    double Level = HUGE_VAL;
    int Column = -1;
};

// Lowers the columns' levels to those of a joining row where they are lower
// or equal (`costs` is the row, `base` its raise so far less its potential,
// `position` its place in the tree), and with `findLeast` finds the least
// level over the unlabelled columns. Every column in one pass, two at a
// time, in blocks: a labelled column's level is NaN, which no comparison
// takes, so it keeps its level and never becomes the least. Of equal values
// the scan keeps the one met last when the tree's rows are scanned in the
// order they joined and each row's columns in increasing order: the
// latest-joined row, then the highest column. Only a block whose least
// could replace or tie with the choice so far is looked at column by column.
template <typename Cost>
Least ScanRow(const Cost* costs, double base, std::int64_t position, bool findLeast, const ColumnLevels& columns) {
    // Plain pointers: the stores below cannot then be taken to change the
    // vectors themselves, and nothing is reloaded in the loop.
    const double* potential = columns.Potential;
    double* levels = columns.Level;
    std::int64_t* joins = columns.Join;
    const int count = columns.Count;
    const Pair baseTwice{base, base};
    const JoinPair positionTwice{position, position};
    Least least;
    std::int64_t leastJoin = -1;
    const int pairs = count / 2 * 2;
    for (int first = 0; first < count; first += ScanBlock) {
        const int last = std::min(count, first + ScanBlock);
        Pair blockLeast{HUGE_VAL, HUGE_VAL};
        int j = first;
        for (; j + 2 <= std::min(last, pairs); j += 2) {
            const Pair level = (LoadPair(costs + j) + LoadPair(potential + j)) + baseTwice;
            const Pair kept = LoadPair(levels + j);
            // A later row wins equal values: the scan meets it later.
            const JoinPair take = level <= kept;
            const Pair now = take ? level : kept;
            StorePair(levels + j, now);
            StorePair(joins + j, take ? positionTwice : LoadPair(joins + j));
            blockLeast = now < blockLeast ? now : blockLeast;
        }
        for (; j < last; ++j) {
            const double level = (static_cast<double>(costs[j]) + potential[j]) + base;
            if (level <= levels[j]) {
                levels[j] = level;
                joins[j] = position;
            }
            blockLeast[0] = levels[j] < blockLeast[0] ? levels[j] : blockLeast[0];
        }
        if (!findLeast || (blockLeast[0] > least.Level && blockLeast[1] > least.Level)) continue;
        for (j = first; j < last; ++j) {
            const double kept = levels[j];
            if (!(kept <= least.Level)) continue;
            if (kept < least.Level || joins[j] >= leastJoin) {
                least = {kept, j};
                leastJoin = joins[j];
            }
        }
    }
    return least;
}

}  // namespace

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
      levelJoin_(static_cast<std::size_t>(n), -1) {
    treeRows_.reserve(static_cast<std::size_t>(n));
    labelledColumns_.reserve(static_cast<std::size_t>(n));
    double largest = 0;
    for (double c : cost_) largest = std::max(largest, std::fabs(c));
    if (largest > 0) {
        std::frexp(largest, &costExponent_);
        ScaleByPowerOfTwo(cost_, -costExponent_);
    }
    // Whole numbers below 2^24, and other values with as few significant
    // bits, are floats exactly: held so, a row of costs is half the memory
    // to read, and every level comes out the same.
    const bool single = std::all_of(cost_.begin(), cost_.end(),
                                    [](double c) { return static_cast<double>(static_cast<float>(c)) == c; });
    if (single) {
        costSingle_.assign(cost_.begin(), cost_.end());
        cost_ = std::vector<double>();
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
    const ColumnLevels columns{n_, columnPotential_.data(), level_.data(), levelJoin_.data()};
    const std::size_t offset = r * static_cast<std::size_t>(n_);
    const Least least = costSingle_.empty() ? ScanRow(cost_.data() + offset, base, position, findLeast, columns)
                                            : ScanRow(costSingle_.data() + offset, base, position, findLeast, columns);
    if (findLeast) {
        least_ = least.Level;
        leastColumn_ = least.Column;
    }
}

void AssignmentSearch::Label(int column) {
    const auto c = static_cast<std::size_t>(column);
    labelledColumns_.push_back(column);
    raisedAtLabel_[c] = raised_;
    level_[c] = std::numeric_limits<double>::quiet_NaN();
}

void AssignmentSearch::JoinRowsOf(int column) {
    const std::vector<int>& rows = rowsOfColumn_[static_cast<std::size_t>(column)];
    for (std::size_t k = 0; k < rows.size(); ++k) Join(rows[k], k + 1 == rows.size());
}

int AssignmentSearch::Search(int root) {
    raised_ = 0;
    treeRows_.clear();
    labelledColumns_.clear();
    std::fill(level_.begin(), level_.end(), HUGE_VAL);
    Label(root);
    JoinRowsOf(root);

    int reached = -1;
    for (;;) {
        // The last row to join found the column with the smallest reduced
        // cost; raise the tree's potentials so that it becomes 0.
        const int candidate = leastColumn_;
        raised_ = least_;
        const auto c = static_cast<std::size_t>(candidate);
        reachedFrom_[c] = treeRows_[static_cast<std::size_t>(levelJoin_[c])];
        Label(candidate);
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
