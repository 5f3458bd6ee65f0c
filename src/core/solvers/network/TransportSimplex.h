// The transportation simplex method on a balanced problem: S sources, D
// sinks, a unit cost per cell, supplies and demands with equal totals.
//
// - Initial basic solution by the least-cost rule: the cheapest cell whose row
//   and column are still open (the first in row-major order of equal costs)
//   ships as much as it can and crosses out its row, or its column when the
//   supply is larger or the row is the last one open. O(SD), once.
// - Iterations: u-v duals from the source with the most basic cells (the last
//   of equal counts), the non-basic cell with the most negative reduced cost
//   enters (the first in row-major order of equal values), the stepping-stone
//   cycle through the basic cells, the - cell with the smallest shipment
//   leaves (the first in cycle order of equal shipments). The tree of basic
//   cells stays hung from the reference source while it stays the same, so
//   only the part cut off by the leaving cell is hung again and gets new
//   duals. Per iteration O(S + D) for the pricing's row bounds and the
//   check of the basic cells, plus the cells whose reduced costs fall (see
//   below), plus O(D) for each row whose bound could hold the entering cell.
//
// Pricing keeps a lower bound of each row's non-basic reduced costs. A change
// of basis moves the duals of one part of the tree (the part cut off by the
// leaving cell) by one constant, so a reduced cost changes only where the row
// lies in one part and the column in the other: cells whose row is on the
// side of the entering column and whose column is on the side of the
// entering row fall by the entering cell's reduced cost, cells of the
// opposite pair rise by it, all others keep their value. Only the rows with
// falling cells need new bounds, found from compact copies of the costs
// (16-bit whole numbers or single precision, see ReducedCostBounds) through
// the falling columns or the rows, whichever are fewer. The row-major scan
// then renews a row's bound from the copies when the kept one could replace
// the current choice, and prices the row cell by cell when the renewed one
// still could: it chooses exactly the cell a scan over every cell would.
//
// Reduced costs are compared with a tolerance relative to the largest unit
// cost rather than rounded to whole numbers, so fractional costs are solved
// to their optimum; whole-number costs below 1E+10 decide exactly as whole
// numbers would. The costs are held scaled by a power of two (exact) so that
// the largest magnitude lies in [0.5, 1): duals and reduced costs stay far
// from overflow whatever the unit costs are.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "solvers/network/ReducedCostBounds.h"
#include "solvers/network/TransportBasis.h"

namespace opt {

class TransportSimplex {
public:
    enum class Status { Optimal, Aborted, Faulted };

    // Called after each change of basis with the number of changes so far;
    // returning false ends the run (an abort request).
    using IterationHook = std::function<bool(std::int64_t iteration)>;
    // The consistency alarm: a basic cell's reduced cost is not 0, or the
    // duals cannot be completed. Returning true goes on where going on makes
    // sense (Retry), false ends the run (Cancel).
    using FaultHook = std::function<bool()>;

    // `cost` is row-major, sources by sinks (at most 65536 of each), finite. Throws std::bad_alloc when
    // the working storage cannot be had.
    TransportSimplex(int sources, int sinks, std::vector<double> cost);

    // The least-cost initial basic solution (S + D - 1 basic cells). The totals
    // of `supply` and `demand` must be equal.
    void InitialSolution(std::vector<double> supply, std::vector<double> demand);

    // Changes of basis until no cell enters (Optimal), the hook asks to stop
    // (Aborted) or the alarm is cancelled (Faulted).
    Status Iterate(const IterationHook& afterChange, const FaultHook& fault);

    int Sources() const { return sources_; }
    int Sinks() const { return sinks_; }
    const TransportBasis& Basis() const { return basis_; }
    double Shipment(int source, int sink) const;  // 0 for a non-basic cell
    // The duals of the last iteration, in the units of the costs given.
    double RowDual(int source) const;
    double ColumnDual(int sink) const;
    std::int64_t Iterations() const { return iterations_; }
    // The cells that entered and left the basis in the last change.
    const TransportCell& LastEntered() const { return entered_; }
    const TransportCell& LastLeft() const { return left_; }

private:
    std::size_t Index(int source, int sink) const {
        return static_cast<std::size_t>(source) * static_cast<std::size_t>(sinks_) + static_cast<std::size_t>(sink);
    }
    // The shipment of a basic cell, added at 0 when it is new.
    double& Shipped(int source, int sink);
    // False when the alarm was cancelled.
    bool CheckBasicCells(const FaultHook& fault);
    // The basic cell's reduced cost is 0 up to rounding.
    bool BasicCellHolds(int source, int sink) const;
    // The non-basic cell with the most negative reduced cost; false when none is negative.
    bool FindEntering(TransportCell& entering);
    // The reduced cost of a cell as the pricing computes it, in scaled units.
    double Reduced(int source, int sink) const {
        return (cost_[Index(source, sink)] - v_[static_cast<std::size_t>(sink)]) - u_[static_cast<std::size_t>(source)];
    }
    // Brings the row bounds to the duals of the new basis (see above).
    void FollowChangeOfBasis();
    // False when the entering cell closes no cycle (no spanning tree).
    bool ChangeBasis(const TransportCell& entering);

    int sources_;
    int sinks_;
    int costExponent_ = 0;  // the costs given are cost_ x 2^costExponent_
    double tolerance_;
    std::vector<double> cost_;
    // The shipments of the basic cells, row by row (a handful each), rather
    // than an S x D matrix of mostly zeros.
    struct RowShipment {
        int Sink;
        double Quantity;
    };
    std::vector<std::vector<RowShipment>> shipped_;
    TransportBasis basis_;
    std::vector<double> u_;
    std::vector<double> v_;
    // Cheap bounds of rows' reduced costs, and a bound per row over some columns.
    ReducedCostBounds bounds_;
    std::vector<double> columnBound_;
    // Pricing state per row: a lower bound of the reduced costs of its
    // non-basic cells (+infinity when it has none), their least when the row
    // was priced cell by cell.
    std::vector<double> rowLeast_;
    bool rowsPriced_ = false;
    double largestDual_ = 0;
    // How far a reduced cost computed in doubles may lie from its exact
    // value (rounding of the costs' differences along the tree), kept as
    // the largest seen so that it covers minima found earlier.
    double roundingMargin_ = 0;
    // The last change of basis, for FollowChangeOfBasis: its entering cell,
    // its leaving cell and the part of the tree that hung below the leaving
    // cell (1) or not (0), by node.
    TransportCell entered_;
    TransportCell left_;
    std::vector<unsigned char> below_;
    std::vector<int> fallingSinks_;
    std::vector<TransportCell> path_;
    std::int64_t iterations_ = 0;
    bool alarmed_ = false;  // some basic cell failed its check
};

}  // namespace opt
