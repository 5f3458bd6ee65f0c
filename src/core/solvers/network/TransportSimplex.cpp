#include "solvers/network/TransportSimplex.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "solvers/network/CellsByCost.h"
#include "solvers/network/PowerOfTwoScale.h"

namespace opt {

namespace {

// A reduced cost counts as negative below -EnteringTolerance, in the scaled
// units where the largest unit cost lies in [0.5, 1). For whole-number costs
// below 1E+10 this is the same decision as "-1 or less".
constexpr double EnteringTolerance = 1e-11;
// A basic cell's reduced cost is 0 up to the rounding of its own two duals.
constexpr double BasicCellTolerance = 1e-9;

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

// The costs scaled by a power of two so that the largest magnitude lies in
// [0.5, 1), and that power's exponent.
std::vector<double> ScaledCosts(std::vector<double> cost, int& exponent) {
    double largest = 0;
    for (double c : cost) largest = std::max(largest, std::fabs(c));
    exponent = 0;
    if (largest > 0) {
        std::frexp(largest, &exponent);
        ScaleByPowerOfTwo(cost, -exponent);
    }
    return cost;
}

}  // namespace

TransportSimplex::TransportSimplex(int sources, int sinks, std::vector<double> cost)
    : sources_(sources),
      sinks_(sinks),
      tolerance_(EnteringTolerance),
      cost_(ScaledCosts(std::move(cost), costExponent_)),
      shipped_(static_cast<std::size_t>(sources)),
      basis_(sources, sinks),
      u_(static_cast<std::size_t>(sources), 0.0),
      v_(static_cast<std::size_t>(sinks), 0.0),
      bounds_(cost_, sources, sinks, costExponent_),
      rowLeast_(static_cast<std::size_t>(sources), NoCell) {
    path_.reserve(static_cast<std::size_t>(sources + sinks));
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
    std::vector<unsigned char> rowOut(static_cast<std::size_t>(sources_), 0);
    std::vector<unsigned char> columnOut(static_cast<std::size_t>(sinks_), 0);
    CellsByCost order(cost_, sources_, sinks_);
    int openRows = sources_;
    int openColumns = sinks_;
    const int needed = sources_ + sinks_ - 1;
    for (int placed = 0; placed < needed; ++placed) {
        PackedCell cell = 0;
        order.Next(rowOut, columnOut, cell);
        const int r = PackedRow(cell);
        const int c = PackedColumn(cell);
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

bool TransportSimplex::BasicCellHolds(int source, int sink) const {
    const double ui = u_[static_cast<std::size_t>(source)];
    const double vj = v_[static_cast<std::size_t>(sink)];
    const double reduced = (cost_[Index(source, sink)] - vj) - ui;
    return std::fabs(reduced) <= BasicCellTolerance * (1 + std::fabs(ui) + std::fabs(vj));
}

bool TransportSimplex::CheckBasicCells(const FaultHook& fault) {
    // After an exchange only the cells of the part hung again have new
    // duals; every other cell gives what it gave at the last check. While
    // no check has failed, those cells decide; otherwise (and after a whole
    // hang) every cell is checked, row by row, as the alarm's order needs.
    if (!alarmed_ && !basis_.HungWhole()) {
        const std::vector<int>& part = basis_.Rehung();
        const bool hold = std::all_of(part.begin(), part.end(), [&](int node) {
            const TransportCell cell = basis_.CellAbove(node);
            return BasicCellHolds(cell.Source, cell.Sink);
        });
        if (hold) return true;
    }
    for (int i = 0; i < sources_; ++i) {
        for (int j : basis_.SinksOf(i)) {
            if (BasicCellHolds(i, j)) continue;
            alarmed_ = true;
            if (!fault()) return false;
        }
    }
    return true;
}

bool TransportSimplex::FindEntering(TransportCell& entering) {
    largestDual_ = 0;
    for (double u : u_) largestDual_ = std::max(largestDual_, std::fabs(u));
    for (double v : v_) largestDual_ = std::max(largestDual_, std::fabs(v));
    roundingMargin_ = std::max(roundingMargin_, RoundingMargin(sources_ + sinks_, largestDual_));
    bounds_.SetDuals(v_, largestDual_);
    if (rowsPriced_) FollowChangeOfBasis();
    // Scanning in row-major order, a cell replaces the current choice only
    // when its reduced cost is lower by more than the tolerance, so of equal
    // values the first cell stays. A row is priced cell by cell only when its
    // bound could replace the choice, and still could when the bound is
    // renewed from the compact copies; the first pass prices all.
    double best = 0;
    bool found = false;
    for (int i = 0; i < sources_; ++i) {
        const auto row = static_cast<std::size_t>(i);
        if (rowsPriced_) {
            double& bound = rowLeast_[row];
            if (!(bound - roundingMargin_ < best - tolerance_)) continue;
            const double fresh = bounds_.Row(i) - u_[row];
            bound = std::max(bound, fresh);
            if (!(bound - roundingMargin_ < best - tolerance_)) continue;
        }
        const double ui = u_[row];
        double exactLeast = 0;
        int column = 0;
        if (bounds_.ExactRowLeast(i, exactLeast, column)) {
            // Whole numbers: a basic cell prices exactly 0 and distinct values
            // lie a whole unit apart, far beyond the tolerance. Cell by cell
            // the scan would take the first cell of the least value when that
            // lies below best - tolerance, and keep the value as the row's
            // least; otherwise the value still bounds the row.
            const double reduced = exactLeast - ui;
            if (reduced < best - tolerance_) {
                best = reduced;
                entering = {i, column};
                found = true;
            }
            rowLeast_[row] = reduced;
            continue;
        }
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

void TransportSimplex::FollowChangeOfBasis() {
    // Rows on the side of the entering column (below_ equal to its mark) see
    // their cells in the columns of the other side fall; all other cells
    // rise or stay, so the other rows' bounds hold. No falling cell is basic:
    // the leaving cell was the only basic cell between the two sides.
    const unsigned char columnSide = below_[static_cast<std::size_t>(sources_ + entered_.Sink)];
    // Without branches: the sides alternate unpredictably from node to node.
    fallingSinks_.resize(static_cast<std::size_t>(sinks_));
    std::size_t falling = 0;
    for (int j = 0; j < sinks_; ++j) {
        fallingSinks_[falling] = j;
        falling += below_[static_cast<std::size_t>(sources_ + j)] != columnSide;
    }
    fallingSinks_.resize(falling);
    std::size_t fallingRows = 0;
    for (int i = 0; i < sources_; ++i) fallingRows += below_[static_cast<std::size_t>(i)] == columnSide;
    // Fresh bounds: through the falling columns when they are fewer than
    // the falling rows, else through the falling rows whole.
    if (fallingSinks_.size() * static_cast<std::size_t>(sources_) <= fallingRows * static_cast<std::size_t>(sinks_)) {
        bounds_.OverColumns(fallingSinks_, columnBound_);
        for (int i = 0; i < sources_; ++i) {
            const auto row = static_cast<std::size_t>(i);
            const double lowered = std::min(rowLeast_[row], columnBound_[row] - u_[row]);
            rowLeast_[row] = below_[row] == columnSide ? lowered : rowLeast_[row];
        }
    } else {
        for (int i = 0; i < sources_; ++i) {
            const auto row = static_cast<std::size_t>(i);
            if (below_[row] == columnSide) rowLeast_[row] = bounds_.Row(i) - u_[row];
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
