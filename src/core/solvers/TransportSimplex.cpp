#include "solvers/TransportSimplex.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "solvers/CellsByCost.h"
#include "solvers/HugePages.h"
#include "solvers/PowerOfTwoScale.h"

namespace opt {

namespace {

// A reduced cost counts as negative below -EnteringTolerance, in the scaled
// units where the largest unit cost lies in [0.5, 1). For whole-number costs
// below 1E+10 this is the same decision as "-1 or less".
constexpr double EnteringTolerance = 1e-11;
// A basic cell's reduced cost is 0 up to the rounding of its own two duals.
constexpr double BasicCellTolerance = 1e-9;

// A fresh lower bound of the smallest cost[j] - v[j] of a row, computed in
// single precision from single-precision copies of the costs and duals (half
// the memory traffic of doubles, four values per packed operation).
using FloatQuad = float __attribute__((vector_size(16)));

FloatQuad LoadQuad(const float* at) {
    FloatQuad quad;
    std::memcpy(&quad, at, sizeof quad);
    return quad;
}

FloatQuad Min(FloatQuad a, FloatQuad b) { return a < b ? a : b; }

float RowMinimum(const float* cost, const float* v, int count) {
    const FloatQuad huge{HUGE_VALF, HUGE_VALF, HUGE_VALF, HUGE_VALF};
    FloatQuad m0 = huge, m1 = huge, m2 = huge, m3 = huge;
    int j = 0;
    for (; j + 16 <= count; j += 16) {
        m0 = Min(LoadQuad(cost + j) - LoadQuad(v + j), m0);
        m1 = Min(LoadQuad(cost + j + 4) - LoadQuad(v + j + 4), m1);
        m2 = Min(LoadQuad(cost + j + 8) - LoadQuad(v + j + 8), m2);
        m3 = Min(LoadQuad(cost + j + 12) - LoadQuad(v + j + 12), m3);
    }
    const FloatQuad m = Min(Min(m0, m1), Min(m2, m3));
    float smallest = std::min(std::min(m[0], m[1]), std::min(m[2], m[3]));
    for (; j < count; ++j) smallest = std::min(smallest, cost[j] - v[j]);
    return smallest;
}

// How far the single-precision difference can lie from the double one: the
// rounding of c, of v and of their difference, each at most 2^-24 relative,
// with |c| <= 1 (scaled costs) and |v| <= largestDual; twice that for safety.
double SinglePrecisionMargin(double largestDual) { return 4.0 * std::ldexp(1.0, -24) * (1.0 + largestDual); }

// The least reduced cost of a row without non-basic cells.
constexpr double NoCell = HUGE_VAL;

// Four times the largest distance between a reduced cost computed in doubles
// and its exact value: the duals are found along tree paths of at most
// `nodes` steps, each rounding once, and the reduced cost rounds twice more;
// every term is at most 1 + largestDual in the scaled units. A row minimum
// kept from an earlier iteration then bounds the row's reduced costs as
// computed now within this margin.
double RoundingMargin(int nodes, double largestDual) {
    return std::ldexp(static_cast<double>(nodes) + 3.0, -50) * (1.0 + largestDual);
}

}  // namespace

TransportSimplex::TransportSimplex(int sources, int sinks, std::vector<double> cost)
    : sources_(sources),
      sinks_(sinks),
      tolerance_(EnteringTolerance),
      cost_(std::move(cost)),
      shipped_(static_cast<std::size_t>(sources)),
      basis_(sources, sinks),
      u_(static_cast<std::size_t>(sources), 0.0),
      v_(static_cast<std::size_t>(sinks), 0.0),
      vSingle_(static_cast<std::size_t>(sinks), 0.0f),
      rowLeast_(static_cast<std::size_t>(sources), NoCell) {
    path_.reserve(static_cast<std::size_t>(sources + sinks));
    double largest = 0;
    for (double c : cost_) largest = std::max(largest, std::fabs(c));
    if (largest > 0) {
        std::frexp(largest, &costExponent_);
        ScaleByPowerOfTwo(cost_, -costExponent_);
    }
    ReserveWithHugePages(costSingle_, cost_.size());
    costSingle_.assign(cost_.begin(), cost_.end());
    // The column-by-column copy in square tiles, so that both sides of the
    // copy stay in the cache while a tile is done.
    constexpr int Tile = 32;
    ReserveWithHugePages(costSingleByColumn_, costSingle_.size());
    costSingleByColumn_.resize(costSingle_.size());
    for (int top = 0; top < sources_; top += Tile)
        for (int left = 0; left < sinks_; left += Tile)
            for (int j = left; j < std::min(sinks_, left + Tile); ++j)
                for (int i = top; i < std::min(sources_, top + Tile); ++i)
                    costSingleByColumn_[static_cast<std::size_t>(j) * sources_ + i] = costSingle_[Index(i, j)];
}

double TransportSimplex::RowDual(int source) const {
    return std::ldexp(u_[static_cast<std::size_t>(source)], costExponent_);
}

double TransportSimplex::ColumnDual(int sink) const {
    return std::ldexp(v_[static_cast<std::size_t>(sink)], costExponent_);
}

void TransportSimplex::InitialSolution(std::vector<double> supply, std::vector<double> demand) {
    // Cells in the order the least-cost rule meets them: by cost, and of equal
    // costs by row-major position. A crossed-out row or column never reopens,
    // so the first cell of this order whose row and column are open is always
    // the one the rule picks.
    const std::vector<PackedCell> order = CellsByCost(cost_, sources_, sinks_);

    std::vector<unsigned char> rowOut(static_cast<std::size_t>(sources_), 0);
    std::vector<unsigned char> columnOut(static_cast<std::size_t>(sinks_), 0);
    int openRows = sources_;
    int openColumns = sinks_;
    const int needed = sources_ + sinks_ - 1;
    std::size_t next = 0;
    for (int placed = 0; placed < needed; ++placed) {
        int r = 0;
        int c = 0;
        for (;; ++next) {
            r = PackedRow(order[next]);
            c = PackedColumn(order[next]);
            if (!rowOut[static_cast<std::size_t>(r)] && !columnOut[static_cast<std::size_t>(c)]) break;
        }
        double& s = supply[static_cast<std::size_t>(r)];
        double& d = demand[static_cast<std::size_t>(c)];
        // The row is crossed out when its supply does not exceed the demand,
        // unless it is the last open row. With exact totals the last open row
        // always covers the demand and the last open column always exceeds a
        // supply when other rows are open; the explicit tests keep rounding
        // in fractional quantities from crossing out the last row or column
        // early.
        const bool crossRow = openRows > 1 && (s <= d || openColumns == 1);
        if (crossRow) {
            Shipped(r, c) = s;
            d = std::max(0.0, d - s);
            s = 0;
            rowOut[static_cast<std::size_t>(r)] = 1;
            --openRows;
        } else {
            Shipped(r, c) = d;
            s = std::max(0.0, s - d);
            d = 0;
            columnOut[static_cast<std::size_t>(c)] = 1;
            --openColumns;
        }
        basis_.Add(r, c);
    }
}

double TransportSimplex::Shipment(int source, int sink) const {
    for (const RowShipment& s : shipped_[static_cast<std::size_t>(source)])
        if (s.Sink == sink) return s.Quantity;
    return 0;
}

double& TransportSimplex::Shipped(int source, int sink) {
    std::vector<RowShipment>& row = shipped_[static_cast<std::size_t>(source)];
    for (RowShipment& s : row)
        if (s.Sink == sink) return s.Quantity;
    row.push_back({sink, 0.0});
    return row.back().Quantity;
}

bool TransportSimplex::CheckBasicCells(const FaultHook& fault) const {
    for (int i = 0; i < sources_; ++i) {
        const double ui = u_[static_cast<std::size_t>(i)];
        for (int j : basis_.SinksOf(i)) {
            const double vj = v_[static_cast<std::size_t>(j)];
            const double reduced = (cost_[Index(i, j)] - vj) - ui;
            if (std::fabs(reduced) > BasicCellTolerance * (1 + std::fabs(ui) + std::fabs(vj)) && !fault())
                return false;
        }
    }
    return true;
}

bool TransportSimplex::FindEntering(TransportCell& entering) {
    largestDual_ = 0;
    for (double u : u_) largestDual_ = std::max(largestDual_, std::fabs(u));
    for (double v : v_) largestDual_ = std::max(largestDual_, std::fabs(v));
    roundingMargin_ = std::max(roundingMargin_, RoundingMargin(sources_ + sinks_, largestDual_));
    for (std::size_t j = 0; j < v_.size(); ++j) vSingle_[j] = static_cast<float>(v_[j]);
    const double singleMargin = SinglePrecisionMargin(largestDual_);
    if (rowsPriced_) FollowChangeOfBasis(singleMargin);
    // Scanning in row-major order, a cell replaces the current choice only
    // when its reduced cost is lower by more than the tolerance, so of equal
    // values the first cell stays. A row is priced cell by cell only when its
    // bound could replace the choice, and still could when the bound is
    // renewed in single precision; the first pass prices all.
    double best = 0;
    bool found = false;
    for (int i = 0; i < sources_; ++i) {
        const auto row = static_cast<std::size_t>(i);
        if (rowsPriced_) {
            double& bound = rowLeast_[row];
            if (!(bound - roundingMargin_ < best - tolerance_)) continue;
            const double fresh =
                (RowMinimum(costSingle_.data() + Index(i, 0), vSingle_.data(), sinks_) - singleMargin) - u_[row];
            bound = std::max(bound, fresh);
            if (!(bound - roundingMargin_ < best - tolerance_)) continue;
        }
        const double ui = u_[row];
        const double* cost = cost_.data() + Index(i, 0);
        double least = NoCell;
        for (int j = 0; j < sinks_; ++j) {
            const double reduced = (cost[j] - v_[static_cast<std::size_t>(j)]) - ui;
            if (!(reduced < least || reduced < best - tolerance_) || basis_.IsBasic(i, j)) continue;
            least = std::min(least, reduced);
            if (reduced < best - tolerance_) {
                best = reduced;
                entering = {i, j};
                found = true;
            }
        }
        rowLeast_[row] = least;
    }
    rowsPriced_ = true;
    return found;
}

void TransportSimplex::FollowChangeOfBasis(double singleMargin) {
    // Rows on the side of the entering column (below_ equal to its mark) see
    // their cells in the columns of the other side fall; all other cells
    // rise or stay, so the other rows' bounds hold. No falling cell is basic:
    // the leaving cell was the only basic cell between the two sides.
    const unsigned char columnSide = below_[static_cast<std::size_t>(sources_ + entered_.Sink)];
    fallingSinks_.clear();
    for (int j = 0; j < sinks_; ++j)
        if (below_[static_cast<std::size_t>(sources_ + j)] != columnSide) fallingSinks_.push_back(j);
    std::size_t fallingRows = 0;
    for (int i = 0; i < sources_; ++i) fallingRows += below_[static_cast<std::size_t>(i)] == columnSide;
    const double margin = singleMargin;
    // Fresh single-precision bounds: through the falling columns when they
    // are fewer than the falling rows, else through the falling rows whole.
    if (fallingSinks_.size() * static_cast<std::size_t>(sources_) <= fallingRows * static_cast<std::size_t>(sinks_)) {
        columnLeast_.assign(static_cast<std::size_t>(sources_), HUGE_VALF);
        float* least = columnLeast_.data();
        const auto column = [&](std::size_t k) {
            return costSingleByColumn_.data() + static_cast<std::size_t>(fallingSinks_[k]) * sources_;
        };
        const auto dual = [&](std::size_t k) { return vSingle_[static_cast<std::size_t>(fallingSinks_[k])]; };
        // Four columns at a time, so that the row minima are stored once per four.
        std::size_t k = 0;
        for (; k + 4 <= fallingSinks_.size(); k += 4) {
            const float *c0 = column(k), *c1 = column(k + 1), *c2 = column(k + 2), *c3 = column(k + 3);
            const float v0 = dual(k), v1 = dual(k + 1), v2 = dual(k + 2), v3 = dual(k + 3);
            for (int i = 0; i < sources_; ++i)
                least[i] = std::min(least[i], std::min(std::min(c0[i] - v0, c1[i] - v1), std::min(c2[i] - v2, c3[i] - v3)));
        }
        for (; k < fallingSinks_.size(); ++k) {
            const float* c0 = column(k);
            const float v0 = dual(k);
            for (int i = 0; i < sources_; ++i) least[i] = std::min(least[i], c0[i] - v0);
        }
        for (int i = 0; i < sources_; ++i) {
            const auto row = static_cast<std::size_t>(i);
            if (below_[row] == columnSide)
                rowLeast_[row] = std::min(rowLeast_[row], (columnLeast_[row] - margin) - u_[row]);
        }
    } else {
        for (int i = 0; i < sources_; ++i) {
            const auto row = static_cast<std::size_t>(i);
            if (below_[row] == columnSide)
                rowLeast_[row] =
                    (RowMinimum(costSingle_.data() + Index(i, 0), vSingle_.data(), sinks_) - margin) - u_[row];
        }
    }
    // The leaving cell is non-basic now.
    const auto leftRow = static_cast<std::size_t>(left_.Source);
    rowLeast_[leftRow] = std::min(rowLeast_[leftRow], Reduced(left_.Source, left_.Sink));
}

bool TransportSimplex::ChangeBasis(const TransportCell& entering) {
    // The cycle: the entering cell (+), then the path cells alternately - and +.
    basis_.Path(entering.Source, entering.Sink, path_);
    if (path_.empty()) return false;
    std::size_t leaving = 0;
    double step = 0;
    bool chosen = false;
    for (std::size_t k = 0; k < path_.size(); k += 2) {
        const double shipped = Shipped(path_[k].Source, path_[k].Sink);
        if (!chosen || shipped < step) {
            step = shipped;
            leaving = k;
            chosen = true;
        }
    }
    entered_ = entering;
    left_ = path_[leaving];
    Shipped(entering.Source, entering.Sink) = step;
    for (std::size_t k = 0; k < path_.size(); ++k) {
        double& shipped = Shipped(path_[k].Source, path_[k].Sink);
        shipped = (k % 2 == 0) ? shipped - step : shipped + step;
    }
    // The leaving cell now ships exactly 0 (x - x) and is dropped; other
    // cells that reach 0 stay basic.
    std::vector<RowShipment>& row = shipped_[static_cast<std::size_t>(left_.Source)];
    const auto gone = std::find_if(row.begin(), row.end(), [&](const RowShipment& s) { return s.Sink == left_.Sink; });
    *gone = row.back();
    row.pop_back();
    basis_.Exchange(path_[leaving], entering);
    below_.assign(static_cast<std::size_t>(sources_ + sinks_), 0);
    for (int node : basis_.Rehung()) below_[static_cast<std::size_t>(node)] = 1;
    return true;
}

TransportSimplex::Status TransportSimplex::Iterate(const IterationHook& afterChange, const FaultHook& fault) {
    for (;;) {
        // Without a spanning tree of basic cells neither the duals nor the
        // cycle exist: the alarm is shown, and nothing sensible can follow
        // whatever the answer.
        // The tree stays hung from one change of basis to the next while the
        // reference source stays the same.
        const int reference = basis_.ReferenceSource();
        const bool hung = (basis_.Hung() && basis_.Root() == reference) || basis_.HangFrom(reference);
        if (!hung || !basis_.ComputeDuals(cost_, u_, v_)) {
            fault();
            return Status::Faulted;
        }
        if (!CheckBasicCells(fault)) return Status::Faulted;
        TransportCell entering;
        if (!FindEntering(entering)) return Status::Optimal;
        if (!ChangeBasis(entering)) {
            fault();
            return Status::Faulted;
        }
        ++iterations_;
        if (!afterChange(iterations_)) return Status::Aborted;
    }
}

}  // namespace opt
