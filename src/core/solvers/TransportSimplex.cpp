#include "solvers/TransportSimplex.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace opt {

namespace {

// A reduced cost counts as negative below -EnteringTolerance, in the scaled
// units where the largest unit cost lies in [0.5, 1). For whole-number costs
// below 1E+10 this is the same decision as "-1 or less".
constexpr double EnteringTolerance = 1e-11;
// A basic cell's reduced cost is 0 up to the rounding of its own two duals.
constexpr double BasicCellTolerance = 1e-9;

// The pricing's hot loop: a lower bound of the smallest cost[j] - v[j] of a
// row, computed in single precision from single-precision copies of the
// costs and duals (half the memory traffic of doubles, four values per packed
// operation). Every row whose bound could beat the current choice is then
// priced exactly in double precision.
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

}  // namespace

TransportSimplex::TransportSimplex(int sources, int sinks, std::vector<double> cost)
    : sources_(sources),
      sinks_(sinks),
      tolerance_(EnteringTolerance),
      cost_(std::move(cost)),
      shipment_(cost_.size(), 0.0),
      basis_(sources, sinks),
      u_(static_cast<std::size_t>(sources), 0.0),
      v_(static_cast<std::size_t>(sinks), 0.0),
      vSingle_(static_cast<std::size_t>(sinks), 0.0f) {
    path_.reserve(static_cast<std::size_t>(sources + sinks));
    double largest = 0;
    for (double c : cost_) largest = std::max(largest, std::fabs(c));
    if (largest > 0) {
        std::frexp(largest, &costExponent_);
        for (double& c : cost_) c = std::ldexp(c, -costExponent_);
    }
    costSingle_.assign(cost_.begin(), cost_.end());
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
    std::vector<std::pair<double, std::size_t>> order(cost_.size());
    for (std::size_t k = 0; k < cost_.size(); ++k) order[k] = {cost_[k], k};
    std::sort(order.begin(), order.end());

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
            const std::size_t k = order[next].second;
            r = static_cast<int>(k / static_cast<std::size_t>(sinks_));
            c = static_cast<int>(k % static_cast<std::size_t>(sinks_));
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
            shipment_[Index(r, c)] = s;
            d = std::max(0.0, d - s);
            s = 0;
            rowOut[static_cast<std::size_t>(r)] = 1;
            --openRows;
        } else {
            shipment_[Index(r, c)] = d;
            s = std::max(0.0, s - d);
            d = 0;
            columnOut[static_cast<std::size_t>(c)] = 1;
            --openColumns;
        }
        basis_.Add(r, c);
    }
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
    double largestDual = 0;
    for (std::size_t j = 0; j < v_.size(); ++j) {
        largestDual = std::max(largestDual, std::fabs(v_[j]));
        vSingle_[j] = static_cast<float>(v_[j]);
    }
    const double margin = SinglePrecisionMargin(largestDual);
    // Scanning in row-major order, a cell replaces the current choice only
    // when its reduced cost is lower by more than the tolerance, so of equal
    // values the first cell stays. A row is priced cell by cell only when its
    // lower bound could replace the choice.
    double best = 0;
    bool found = false;
    for (int i = 0; i < sources_; ++i) {
        const double ui = u_[static_cast<std::size_t>(i)];
        const double bound = RowMinimum(costSingle_.data() + Index(i, 0), vSingle_.data(), sinks_) - margin;
        if (!(bound - ui < best - tolerance_)) continue;
        const double* row = cost_.data() + Index(i, 0);
        for (int j = 0; j < sinks_; ++j) {
            const double reduced = (row[j] - v_[static_cast<std::size_t>(j)]) - ui;
            if (reduced < best - tolerance_ && !basis_.IsBasic(i, j)) {
                best = reduced;
                entering = {i, j};
                found = true;
            }
        }
    }
    return found;
}

bool TransportSimplex::ChangeBasis(const TransportCell& entering) {
    // The cycle: the entering cell (+), then the path cells alternately - and +.
    basis_.Path(entering.Source, entering.Sink, path_);
    if (path_.empty()) return false;
    std::size_t leaving = 0;
    double step = 0;
    bool chosen = false;
    for (std::size_t k = 0; k < path_.size(); k += 2) {
        const double shipped = shipment_[Index(path_[k].Source, path_[k].Sink)];
        if (!chosen || shipped < step) {
            step = shipped;
            leaving = k;
            chosen = true;
        }
    }
    shipment_[Index(entering.Source, entering.Sink)] = step;
    for (std::size_t k = 0; k < path_.size(); ++k) {
        double& shipped = shipment_[Index(path_[k].Source, path_[k].Sink)];
        shipped = (k % 2 == 0) ? shipped - step : shipped + step;
    }
    // The leaving cell now ships exactly 0 (x - x); other cells that reach 0 stay basic.
    basis_.Remove(path_[leaving].Source, path_[leaving].Sink);
    basis_.Add(entering.Source, entering.Sink);
    return true;
}

TransportSimplex::Status TransportSimplex::Iterate(const IterationHook& afterChange, const FaultHook& fault) {
    for (;;) {
        // Without a spanning tree of basic cells neither the duals nor the
        // cycle exist: the alarm is shown, and nothing sensible can follow
        // whatever the answer.
        if (!basis_.HangFrom(basis_.ReferenceSource()) || !basis_.ComputeDuals(cost_, u_, v_)) {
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
