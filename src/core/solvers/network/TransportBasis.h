// The basis of the transportation simplex method: the set of basic cells
// (source, sink), which forms a spanning tree over the S sources and D sinks
// (S + D - 1 cells, some of them possibly shipping 0).
//
// The tree is kept as adjacency lists (InlineLists), so that the duals and the cycle of an
// entering cell cost O(S + D) per iteration instead of sweeps over all S x D
// cells. Sources and sinks are counted from 0.
#pragma once

#include <cstddef>
#include <vector>

#include "solvers/parallel/HugePages.h"
#include "solvers/parallel/InlineLists.h"

namespace opt {

struct TransportCell {
    int Source = 0;
    int Sink = 0;
};

class TransportBasis {
public:
    TransportBasis(int sources, int sinks);

    int Sources() const { return sources_; }
    int Sinks() const { return sinks_; }
    bool IsBasic(int source, int sink) const { return basic_[Index(source, sink)] != 0; }

    // Makes a cell basic or non-basic. O(1), and O(cells in its row and column) to remove.
    void Add(int source, int sink);
    void Remove(int source, int sink);

    // The sinks of the basic cells in a source's row, and the sources of the
    // basic cells in a sink's column, in no particular order.
    InlineLists::View SinksOf(int source) const { return sinksOf_[source]; }
    InlineLists::View SourcesOf(int sink) const { return sourcesOf_[sink]; }

    // The source whose row holds the most basic cells; of equal counts the last one.
    int ReferenceSource() const;

    // Hangs the basic cells from the source `reference` as a tree: every other
    // source and sink is reached through the basic cell that leads towards
    // the reference. Returns false when some source or sink cannot be reached
    // (the basic cells are not a spanning tree). O(S + D). The duals and the
    // paths below are read from this tree until the basis changes other
    // than through Exchange.
    bool HangFrom(int reference);
    bool Hung() const { return hung_; }
    int Root() const { return order_.front(); }  // once hung

    // Exchanges the basic cell `leaving` for the non-basic cell `entering`,
    // which closes a cycle through it. The part of the hung tree that the
    // leaving cell cuts off from the root is hung again from the entering
    // cell, everything else keeps its place: O(size of that part). Without a
    // hung tree only the cells change.
    void Exchange(const TransportCell& leaving, const TransportCell& entering);
    // The part that the last Exchange hung again: the sources and sinks that
    // hung below the leaving cell, indexed like the tree's nodes (sources
    // 0 .. S-1, then sinks S .. S+D-1).
    const std::vector<int>& Rehung() const { return rehung_; }
    // True when the tree was hung whole (HangFrom) since the last Exchange.
    bool HungWhole() const { return allRehung_; }
    // The basic cell between a node of the hung tree (not the root) and its parent.
    TransportCell CellAbove(int node) const {
        const int parent = parent_[static_cast<std::size_t>(node)];
        return node < sources_ ? TransportCell{node, parent - sources_} : TransportCell{parent, node - sources_};
    }

    // The duals u (per source) and v (per sink) with u(reference) = 0 and
    // cost(i, j) = u(i) + v(j) on every basic cell, each one found from its
    // neighbour towards the reference: v(j) = cost - u(i), u(i) = cost - v(j).
    // After HangFrom all of them are computed (O(S + D)); after Exchange only
    // those of the part hung again, whose path to the reference changed, so
    // `u` and `v` must hold the duals of the tree before the exchange. The
    // values are the same either way. `cost` is row-major, sources by sinks.
    // False without a hung tree.
    bool ComputeDuals(const std::vector<double>& cost, std::vector<double>& u, std::vector<double>& v) const;

    // The basic cells that lead from `source` to `sink`: the first lies in row
    // `source`, then the path turns alternately along a column and along a row,
    // and the last lies in column `sink`. With the non-basic cell (source,
    // sink) they close the unique stepping-stone cycle of that cell. `path` is
    // left empty without a hung tree. O(length of the path), walking up the
    // hung tree from both ends.
    void Path(int source, int sink, std::vector<TransportCell>& path) const;

private:
    std::size_t Index(int source, int sink) const {
        return static_cast<std::size_t>(source) * static_cast<std::size_t>(sinks_) + static_cast<std::size_t>(sink);
    }

    int sources_;
    int sinks_;
    HugePageVector<unsigned char> basic_;
    InlineLists sinksOf_;
    InlineLists sourcesOf_;
    // The hung tree, over nodes 0 .. S-1 (sources) and S .. S+D-1 (sinks):
    // the nodes in breadth-first order from the root as the last HangFrom
    // found them, each node's parent (the root's is itself) and its depth
    // (-1 when unreached). `rehung_` lists the part hung again by the last
    // Exchange, parents before children; `allRehung_` says that HangFrom
    // came since.
    bool hung_ = false;
    std::vector<int> order_;
    std::vector<int> parent_;
    std::vector<int> depth_;
    std::vector<int> rehung_;
    bool allRehung_ = false;
    std::vector<int> stack_;
    mutable std::vector<TransportCell> tail_;
};

}  // namespace opt
