// Cheap lower bounds of min over columns j of cost(i, j) - v(j), for the
// transportation simplex method's pricing, from compact copies of the costs
// held row by row and column by column:
//
// - costs that are whole numbers from -32768 to 32767 (before scaling) as
//   16-bit integers. The column duals are then whole numbers too (sums and
//   differences of costs, exact in doubles); they are shifted by one whole
//   number so that every difference fits 16 bits, and raised to the least
//   value that keeps it so where they lie lower (which can only lower a
//   difference): the bounds are exact or below, eight cells per operation;
// - any other costs in single precision, with a margin for the rounding of
//   the costs, the duals and their differences: four cells per operation.
//
// Either way half (or a quarter) of the memory of the doubles is read. While
// the whole-number duals all fit unraised, a row's least is exact, and its
// first column comes with it: the pricing then needs no scan in doubles.
#pragma once

#include <cstdint>
#include <vector>

#include "solvers/parallel/HugePages.h"

namespace opt {

class ReducedCostBounds {
public:
    // `scaled` holds the costs row by row times 2^-exponent (an exact
    // scaling), the largest magnitude below 1. Throws std::bad_alloc when
    // the copies cannot be had.
    ReducedCostBounds(const std::vector<double>& scaled, int rows, int columns, int exponent);

    // Takes the column duals of the iteration (scaled like the costs), whose
    // largest magnitude is `largestDual`; the bounds below use them.
    void SetDuals(const std::vector<double>& v, double largestDual);

    // A lower bound of cost(row, j) - v(j) over all columns.
    double Row(int row) const;
    // For every row, a lower bound of cost(row, j) - v(j) over `columns`
    // (+infinity without columns), into `bound`.
    void OverColumns(const std::vector<int>& columns, std::vector<double>& bound);

    // With whole-number costs and whole-number duals that the 16-bit copy
    // holds unraised: the least of cost(row, j) - v(j) over all columns,
    // exactly as doubles give it, and the first column that gives it. False
    // (nothing set) otherwise.
    bool ExactRowLeast(int row, double& least, int& column) const;

private:
    int rows_;
    int columns_;
    bool whole_;  // 16-bit integer copies, else single precision
    double unit_;  // the scaled value of 1 (whole numbers)
    double margin_ = 0;  // single precision's rounding margin
    double shift_ = 0;  // whole numbers: the duals' shift
    bool exact_ = false;  // whole numbers: every dual whole and held unraised
    HugePageVector<std::int16_t> wholeByRow_;
    HugePageVector<std::int16_t> wholeByColumn_;
    std::vector<std::int16_t> wholeDual_;
    std::vector<std::int16_t> wholeLeast_;
    std::int16_t lowestWhole_ = 0;
    std::int16_t highestWhole_ = 0;
    HugePageVector<float> singleByRow_;
    HugePageVector<float> singleByColumn_;
    std::vector<float> singleDual_;
    std::vector<float> singleLeast_;
};

}  // namespace opt
