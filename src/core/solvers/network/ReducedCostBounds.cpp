#include "solvers/network/ReducedCostBounds.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>


namespace opt {

namespace {

constexpr int WholeLow = std::numeric_limits<std::int16_t>::min();
constexpr int WholeHigh = std::numeric_limits<std::int16_t>::max();

// Packed operations through the compiler's vector extension (plain SSE2).
using FloatQuad = float __attribute__((vector_size(16)));
using WholeOctet = std::int16_t __attribute__((vector_size(16)));

template <typename Vector, typename Value>
Vector Load(const Value* at) {
    Vector vector;
    std::memcpy(&vector, at, sizeof vector);
    return vector;
}

template <typename Vector>
Vector Min(Vector a, Vector b) {
    return a < b ? a : b;
}

float RowMinimum(const float* cost, const float* v, int count) {
    const FloatQuad huge{HUGE_VALF, HUGE_VALF, HUGE_VALF, HUGE_VALF};
    FloatQuad m0 = huge, m1 = huge, m2 = huge, m3 = huge;
    int j = 0;
    for (; j + 16 <= count; j += 16) {
        m0 = Min(Load<FloatQuad>(cost + j) - Load<FloatQuad>(v + j), m0);
        m1 = Min(Load<FloatQuad>(cost + j + 4) - Load<FloatQuad>(v + j + 4), m1);
        m2 = Min(Load<FloatQuad>(cost + j + 8) - Load<FloatQuad>(v + j + 8), m2);
        m3 = Min(Load<FloatQuad>(cost + j + 12) - Load<FloatQuad>(v + j + 12), m3);
    }
    const FloatQuad m = Min(Min(m0, m1), Min(m2, m3));
    float smallest = std::min(std::min(m[0], m[1]), std::min(m[2], m[3]));
    for (; j < count; ++j) smallest = std::min(smallest, cost[j] - v[j]);
    return smallest;
}

// The differences fit 16 bits (see SetDuals), so nothing wraps.
int RowMinimum(const std::int16_t* cost, const std::int16_t* v, int count) {
    const auto high = static_cast<std::int16_t>(WholeHigh);
    const WholeOctet top{high, high, high, high, high, high, high, high};
    WholeOctet m0 = top, m1 = top;
    int j = 0;
    for (; j + 16 <= count; j += 16) {
        m0 = Min(Load<WholeOctet>(cost + j) - Load<WholeOctet>(v + j), m0);
        m1 = Min(Load<WholeOctet>(cost + j + 8) - Load<WholeOctet>(v + j + 8), m1);
    }
    const WholeOctet m = Min(m0, m1);
    int smallest = WholeHigh;
    for (int k = 0; k < 8; ++k) smallest = std::min(smallest, static_cast<int>(m[k]));
    for (; j < count; ++j) smallest = std::min(smallest, cost[j] - v[j]);
    return smallest;
}

// least[i] = min(least[i], cost(i, j) - v(j)) over the listed columns, for
// every row; `byColumn` holds the costs column by column, `rows` long each.
template <typename Value>
void LowerByColumns(const std::vector<int>& columns, const Value* byColumn, const Value* v, int rows, Value* least) {
    const auto column = [&](std::size_t k) {
        return byColumn + static_cast<std::size_t>(columns[k]) * static_cast<std::size_t>(rows);
    };
    const auto dual = [&](std::size_t k) { return v[static_cast<std::size_t>(columns[k])]; };
    // Four columns at a time, so that the row minima are stored once per four.
    std::size_t k = 0;
    for (; k + 4 <= columns.size(); k += 4) {
        const Value *c0 = column(k), *c1 = column(k + 1), *c2 = column(k + 2), *c3 = column(k + 3);
        const Value v0 = dual(k), v1 = dual(k + 1), v2 = dual(k + 2), v3 = dual(k + 3);
        for (int i = 0; i < rows; ++i) {
            const Value d0 = static_cast<Value>(c0[i] - v0), d1 = static_cast<Value>(c1[i] - v1);
            const Value d2 = static_cast<Value>(c2[i] - v2), d3 = static_cast<Value>(c3[i] - v3);
            least[i] = std::min(least[i], std::min(std::min(d0, d1), std::min(d2, d3)));
        }
    }
    for (; k < columns.size(); ++k) {
        const Value* c0 = column(k);
        const Value v0 = dual(k);
        for (int i = 0; i < rows; ++i) least[i] = std::min(least[i], static_cast<Value>(c0[i] - v0));
    }
}

// A copy of the row-major costs column by column, in square tiles so that
// both sides of the copy stay in the cache while a tile is done.
template <typename Value>
void CopyByColumns(const HugePageVector<Value>& byRow, int rows, int columns, HugePageVector<Value>& byColumn) {
    constexpr int Tile = 32;
    byColumn.resize(byRow.size());
    for (int top = 0; top < rows; top += Tile)
        for (int left = 0; left < columns; left += Tile)
            for (int j = left; j < std::min(columns, left + Tile); ++j)
                for (int i = top; i < std::min(rows, top + Tile); ++i)
                    byColumn[static_cast<std::size_t>(j) * rows + i] =
                        byRow[static_cast<std::size_t>(i) * columns + j];
}

// How far the single-precision difference can lie from the double one: the
// rounding of c, of v and of their difference, each at most 2^-24 relative,
// with |c| <= 1 (scaled costs) and |v| <= largestDual; twice that for safety.
double SinglePrecisionMargin(double largestDual) { return 4.0 * std::ldexp(1.0, -24) * (1.0 + largestDual); }

// The least whole number not below x (|x| < 2^62).
double WholeAbove(double x) {
    const auto whole = static_cast<double>(static_cast<long long>(x));
    return whole < x ? whole + 1 : whole;
}

}  // namespace

ReducedCostBounds::ReducedCostBounds(const std::vector<double>& scaled, int rows, int columns, int exponent)
    : rows_(rows), columns_(columns), whole_(exponent >= 0 && exponent <= 16), unit_(std::ldexp(1.0, -exponent)) {
    // Multiplying by 2^exponent undoes the scaling exactly in that range.
    const double factor = std::ldexp(1.0, exponent);
    int lowest = WholeHigh;
    int highest = WholeLow;
    for (std::size_t k = 0; whole_ && k < scaled.size(); ++k) {
        const double w = scaled[k] * factor;
        whole_ = w >= WholeLow && w <= WholeHigh && static_cast<double>(static_cast<int>(w)) == w;
        if (!whole_) break;
        lowest = std::min(lowest, static_cast<int>(w));
        highest = std::max(highest, static_cast<int>(w));
    }
    if (whole_) {
        lowestWhole_ = static_cast<std::int16_t>(lowest);
        highestWhole_ = static_cast<std::int16_t>(highest);
        wholeByRow_.reserve(scaled.size());
        for (double c : scaled) wholeByRow_.push_back(static_cast<std::int16_t>(c * factor));
        CopyByColumns(wholeByRow_, rows, columns, wholeByColumn_);
        wholeDual_.assign(static_cast<std::size_t>(columns), 0);
    } else {
        singleByRow_.assign(scaled.begin(), scaled.end());
        CopyByColumns(singleByRow_, rows, columns, singleByColumn_);
        singleDual_.assign(static_cast<std::size_t>(columns), 0.0f);
    }
}

void ReducedCostBounds::SetDuals(const std::vector<double>& v, double largestDual) {
    if (!whole_) {
        for (std::size_t j = 0; j < v.size(); ++j) singleDual_[j] = static_cast<float>(v[j]);
        margin_ = SinglePrecisionMargin(largestDual);
        return;
    }
    // Whole-number duals v' = v / unit - shift must keep every cost - v'
    // within 16 bits: v' <= lowest cost + 32768 and v' >= highest cost - 32767,
    // and v' itself within 16 bits. The shift puts the highest dual at the
    // top of that range; a dual below its bottom is raised to it, which
    // lowers the differences of its column (a bound still). Duals that are
    // not whole numbers are taken up to the next one, for the same reason.
    const double top = std::min(WholeHigh, lowestWhole_ - WholeLow);
    const double bottom = std::max(WholeLow, highestWhole_ - WholeHigh);
    const double perUnit = 1 / unit_;  // a power of two: exact
    double highest = -HUGE_VAL;
    for (double value : v) highest = std::max(highest, WholeAbove(value * perUnit));
    shift_ = highest - top;
    bool exact = true;
    for (std::size_t j = 0; j < v.size(); ++j) {
        const double whole = v[j] * perUnit;
        const double shifted = WholeAbove(whole) - shift_;
        exact &= (shifted + shift_ == whole) & (shifted >= bottom);
        wholeDual_[j] = static_cast<std::int16_t>(std::max(bottom, shifted));
    }
    exact_ = exact;
}

bool ReducedCostBounds::ExactRowLeast(int row, double& least, int& column) const {
    if (!whole_ || !exact_) return false;
    const std::size_t offset = static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_);
    const std::int16_t* cost = wholeByRow_.data() + offset;
    const std::int16_t* v = wholeDual_.data();
    const int smallest = RowMinimum(cost, v, columns_);
    int j = 0;
    while (cost[j] - v[j] != smallest) ++j;
    least = (smallest - shift_) * unit_;
    column = j;
    return true;
}

double ReducedCostBounds::Row(int row) const {
    const std::size_t offset = static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_);
    if (whole_) return (RowMinimum(wholeByRow_.data() + offset, wholeDual_.data(), columns_) - shift_) * unit_;
    return RowMinimum(singleByRow_.data() + offset, singleDual_.data(), columns_) - margin_;
}

void ReducedCostBounds::OverColumns(const std::vector<int>& columns, std::vector<double>& bound) {
    bound.resize(static_cast<std::size_t>(rows_));
    if (columns.empty()) {
        std::fill(bound.begin(), bound.end(), HUGE_VAL);
        return;
    }
    if (whole_) {
        wholeLeast_.assign(static_cast<std::size_t>(rows_), static_cast<std::int16_t>(WholeHigh));
        LowerByColumns(columns, wholeByColumn_.data(), wholeDual_.data(), rows_, wholeLeast_.data());
        for (std::size_t i = 0; i < bound.size(); ++i) bound[i] = (wholeLeast_[i] - shift_) * unit_;
    } else {
        singleLeast_.assign(static_cast<std::size_t>(rows_), HUGE_VALF);
        LowerByColumns(columns, singleByColumn_.data(), singleDual_.data(), rows_, singleLeast_.data());
        for (std::size_t i = 0; i < bound.size(); ++i) bound[i] = singleLeast_[i] - margin_;
    }
}

}  // namespace opt
