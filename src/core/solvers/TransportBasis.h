// The basis of the transportation simplex method: the set of basic cells
// (source, sink), which forms a spanning tree over the S sources and D sinks
// (S + D - 1 cells, some of them possibly shipping 0).
//
// The tree is kept as adjacency lists, so that the duals and the cycle of an
// entering cell cost O(S + D) per iteration instead of sweeps over all S x D
// cells. Sources and sinks are counted from 0.
#pragma once

#include <cstddef>
#include <vector>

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
    const std::vector<int>& SinksOf(int source) const { return sinksOf_[static_cast<std::size_t>(source)]; }
    const std::vector<int>& SourcesOf(int sink) const { return sourcesOf_[static_cast<std::size_t>(sink)]; }

    // The source whose row holds the most basic cells; of equal counts the last one.
    int ReferenceSource() const;

    // Hangs the basic cells from the source `reference` as a tree: every other
    // source and sink is reached through the basic cell that leads towards
    // the reference. Returns false when some source or sink cannot be reached
    // (the basic cells are not a spanning tree). O(S + D). The duals and the
    // paths below are read from this tree until the basis changes.
    bool HangFrom(int reference);

    // The duals u (per source) and v (per sink) with u(reference) = 0 and
    // cost(i, j) = u(i) + v(j) on every basic cell, each one found from its
    // neighbour towards the reference: v(j) = cost - u(i), u(i) = cost - v(j).
    // `cost` is row-major, sources by sinks. False without a spanning tree
    // hung since the last change of basis. O(S + D).
    bool ComputeDuals(const std::vector<double>& cost, std::vector<double>& u, std::vector<double>& v) const;

    // The basic cells that lead from `source` to `sink`: the first lies in row
    // `source`, then the path turns alternately along a column and along a row,
    // and the last lies in column `sink`. With the non-basic cell (source,
    // sink) they close the unique stepping-stone cycle of that cell. `path` is
    // left empty without a spanning tree hung since the last change of basis.
    // O(length of the path), walking up the tree from both ends.
    void Path(int source, int sink, std::vector<TransportCell>& path) const;

    // Marks with 1 the sources and sinks that hang below the basic cell
    // (source, sink) in the tree of the last HangFrom, that is, the part cut
    // off from the reference when the cell leaves; the others get 0. `below`
    // is indexed like the tree's nodes: sources 0 .. S-1, then sinks. O(S + D).
    void MarkBelow(int source, int sink, std::vector<unsigned char>& below) const;

private:
    std::size_t Index(int source, int sink) const {
        return static_cast<std::size_t>(source) * static_cast<std::size_t>(sinks_) + static_cast<std::size_t>(sink);
    }

    int sources_;
    int sinks_;
    std::vector<unsigned char> basic_;
    std::vector<std::vector<int>> sinksOf_;
    std::vector<std::vector<int>> sourcesOf_;
    // The tree of the last HangFrom, over nodes 0 .. S-1 (sources) and
    // S .. S+D-1 (sinks): the nodes in breadth-first order from the root, each
    // node's parent (the root's is itself) and its depth (-1 when unreached).
    bool hung_ = false;
    std::vector<int> order_;
    std::vector<int> parent_;
    std::vector<int> depth_;
    mutable std::vector<TransportCell> tail_;
};

}  // namespace opt
