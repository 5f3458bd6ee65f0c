/*
 * Keeps the basic cells of a transportation problem as a graph and answers questions about it by
 * breadth-first search. Add and Remove keep the flags in basic_ and the two adjacency lists in
 * step, and ComputeDuals and Path walk those lists. Both searches number the sources from 0 and
 * the sinks from sources_ upwards, and both overwrite the shared queue_ and parent_, so calls on
 * one object must not overlap.
 */
#include "solvers/TransportBasis.h"

#include <algorithm>

namespace opt {

namespace {

// Fills the gap with the last element instead of shifting the rest, which changes the order:
// removing 4 from 4, 7, 9 leaves 9, 7. An absent value changes nothing.
void EraseValue(std::vector<int>& list, int value) {
    const auto at = std::find(list.begin(), list.end(), value);
    if (at == list.end()) return;
    *at = list.back();
    list.pop_back();
}

}  // namespace

// The factors are widened before multiplying, so the cell count is not limited by int. A search
// queues a node at most once, so one queue slot per node is enough.
TransportBasis::TransportBasis(int sources, int sinks)
    : sources_(sources),
      sinks_(sinks),
      basic_(static_cast<std::size_t>(sources) * static_cast<std::size_t>(sinks), 0),
      sinksOf_(static_cast<std::size_t>(sources)),
      sourcesOf_(static_cast<std::size_t>(sinks)),
      queue_(static_cast<std::size_t>(sources + sinks)),
      parent_(static_cast<std::size_t>(sources + sinks)) {}

void TransportBasis::Add(int source, int sink) {
    unsigned char& flag = basic_[Index(source, sink)];
    // Adding a basic cell again must do nothing, or the lists would hold duplicates and Remove
    // would leave one behind.
    if (flag) return;
    flag = 1;
    sinksOf_[static_cast<std::size_t>(source)].push_back(sink);
    sourcesOf_[static_cast<std::size_t>(sink)].push_back(source);
}

void TransportBasis::Remove(int source, int sink) {
    unsigned char& flag = basic_[Index(source, sink)];
    if (!flag) return;
    flag = 0;
    EraseValue(sinksOf_[static_cast<std::size_t>(source)], sink);
    EraseValue(sourcesOf_[static_cast<std::size_t>(sink)], source);
}

int TransportBasis::ReferenceSource() const {
    int reference = 0;
    std::size_t most = 0;
    for (int i = 0; i < sources_; ++i) {
        const std::size_t count = sinksOf_[static_cast<std::size_t>(i)].size();
        // Accepting equal counts makes the last one win: counts 2, 3, 3 give source 2.
        if (count >= most) {
            most = count;
            reference = i;
        }
    }
    return reference;
}

// Fixes u(reference) at 0 and derives each other dual from the neighbour that reached it. If
// source 0 is the reference and cost(0, 0) = 5, then v(0) = 5; a basic cell (1, 0) of cost 3 then
// gives u(1) = -2.
bool TransportBasis::ComputeDuals(const std::vector<double>& cost, int reference, std::vector<double>& u,
                                  std::vector<double>& v) const {
    u.assign(static_cast<std::size_t>(sources_), 0.0);
    v.assign(static_cast<std::size_t>(sinks_), 0.0);
    std::fill(parent_.begin(), parent_.end(), -1);
    // Breadth-first over the tree from the reference source; parent_ marks the
    // nodes whose dual is known.
    std::size_t head = 0;
    std::size_t tail = 0;
    queue_[tail++] = reference;
    // The root is its own parent, which marks it as visited without a separate flag.
    parent_[static_cast<std::size_t>(reference)] = reference;
    while (head < tail) {
        const int node = queue_[head++];
        if (node < sources_) {
            const double ui = u[static_cast<std::size_t>(node)];
            for (int j : sinksOf_[static_cast<std::size_t>(node)]) {
                const auto sinkNode = static_cast<std::size_t>(sources_ + j);
                if (parent_[sinkNode] >= 0) continue;
                parent_[sinkNode] = node;
                v[static_cast<std::size_t>(j)] = cost[Index(node, j)] - ui;
                queue_[tail++] = static_cast<int>(sinkNode);
            }
        } else {
            const int j = node - sources_;
            const double vj = v[static_cast<std::size_t>(j)];
            for (int i : sourcesOf_[static_cast<std::size_t>(j)]) {
                if (parent_[static_cast<std::size_t>(i)] >= 0) continue;
                parent_[static_cast<std::size_t>(i)] = node;
                u[static_cast<std::size_t>(i)] = cost[Index(i, j)] - vj;
                queue_[tail++] = i;
            }
        }
    }
    // True when the search reached every node. That proves a spanning tree only if there are also
    // exactly sources_ + sinks_ - 1 basic cells, as a cycle is not detected. On false, the
    // unreached duals are still 0.
    return tail == static_cast<std::size_t>(sources_ + sinks_);
}

// Searches from the source until the sink has a parent, then follows the parents back. If the cell
// (source, sink) is itself basic, it is the whole path.
void TransportBasis::Path(int source, int sink, std::vector<TransportCell>& path) const {
    path.clear();
    std::fill(parent_.begin(), parent_.end(), -1);
    const int target = sources_ + sink;
    std::size_t head = 0;
    std::size_t tail = 0;
    queue_[tail++] = source;
    parent_[static_cast<std::size_t>(source)] = source;
    while (head < tail && parent_[static_cast<std::size_t>(target)] < 0) {
        const int node = queue_[head++];
        if (node < sources_) {
            for (int j : sinksOf_[static_cast<std::size_t>(node)]) {
                const auto sinkNode = static_cast<std::size_t>(sources_ + j);
                if (parent_[sinkNode] >= 0) continue;
                parent_[sinkNode] = node;
                queue_[tail++] = static_cast<int>(sinkNode);
            }
        } else {
            for (int i : sourcesOf_[static_cast<std::size_t>(node - sources_)]) {
                if (parent_[static_cast<std::size_t>(i)] >= 0) continue;
                parent_[static_cast<std::size_t>(i)] = node;
                queue_[tail++] = i;
            }
        }
    }
    // The sink is not connected to the source, so the path stays empty, which the caller can test.
    if (parent_[static_cast<std::size_t>(target)] < 0) return;
    // Walk back from the sink to the source; each step is one basic cell.
    for (int node = target; node != source;) {
        const int previous = parent_[static_cast<std::size_t>(node)];
        if (node >= sources_)
            path.push_back({previous, node - sources_});
        else
            path.push_back({node, previous - sources_});
        node = previous;
    }
    // The cells were collected from the sink's end, while callers expect the first one in the
    // source's row.
    std::reverse(path.begin(), path.end());
}

}  // namespace opt
