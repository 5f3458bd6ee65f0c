/*
 * Stores the basic cells twice, as a flag per cell and as neighbour lists for rows and columns,
 * and hangs them as a rooted tree in parent_ and depth_. Add and Remove drop the hung state when
 * they change something; HangFrom rebuilds the tree whole, while Exchange repairs only the part
 * cut off. ComputeDuals and Path then read the tree. Since ComputeDuals refreshes only what the
 * last hanging touched, it has to run after each HangFrom or Exchange, before the next Exchange.
 */
#include "solvers/network/TransportBasis.h"

#include <algorithm>

namespace opt {

TransportBasis::TransportBasis(int sources, int sinks)
    : sources_(sources),
      sinks_(sinks),
      basic_(static_cast<std::size_t>(sources) * static_cast<std::size_t>(sinks), 0),
      sinksOf_(sources),
      sourcesOf_(sinks),
      order_(static_cast<std::size_t>(sources + sinks)),
      parent_(static_cast<std::size_t>(sources + sinks)),
      depth_(static_cast<std::size_t>(sources + sinks)) {}

// A cell that is already basic is left alone, so the lists never hold duplicates and a hung tree
// stays hung.
void TransportBasis::Add(int source, int sink) {
    unsigned char& flag = basic_[Index(source, sink)];
    if (flag) return;
    flag = 1;
    hung_ = false;
    sinksOf_.Push(source, sink);
    sourcesOf_.Push(sink, source);
}

void TransportBasis::Remove(int source, int sink) {
    unsigned char& flag = basic_[Index(source, sink)];
    if (!flag) return;
    flag = 0;
    hung_ = false;
    sinksOf_.Erase(source, sink);
    sourcesOf_.Erase(sink, source);
}

int TransportBasis::ReferenceSource() const {
    int reference = 0;
    std::size_t most = 0;
    for (int i = 0; i < sources_; ++i) {
        const std::size_t count = sinksOf_[i].size();
        // The >= lets a later source win a tie: counts 2, 3, 3 give source 2.
        if (count >= most) {
            most = count;
            reference = i;
        }
    }
    return reference;
}

// Breadth-first search with order_ as its queue. With two sources (nodes 0, 1), two sinks (nodes
// 2, 3) and cells (0,0), (0,1), (1,1), hanging from 0 gives the order 0, 2, 3, 1 and the depths 0,
// 1, 1, 2.
bool TransportBasis::HangFrom(int reference) {
    std::fill(depth_.begin(), depth_.end(), -1);
    std::size_t head = 0;
    std::size_t tail = 0;
    order_[tail++] = reference;
    parent_[static_cast<std::size_t>(reference)] = reference;
    depth_[static_cast<std::size_t>(reference)] = 0;
    while (head < tail) {
        const int node = order_[head++];
        const int depth = depth_[static_cast<std::size_t>(node)] + 1;
        const auto reach = [&](int next) {
            const auto n = static_cast<std::size_t>(next);
            // A depth of 0 or more marks a node already queued, so none enters order_ twice and
            // tail cannot pass its end.
            if (depth_[n] >= 0) return;
            parent_[n] = node;
            depth_[n] = depth;
            order_[tail++] = next;
        };
        if (node < sources_) {
            for (int j : sinksOf_[node]) reach(sources_ + j);
        } else {
            for (int i : sourcesOf_[node - sources_]) reach(i);
        }
    }
    hung_ = tail == static_cast<std::size_t>(sources_ + sinks_);
    allRehung_ = true;
    return hung_;
}

void TransportBasis::Exchange(const TransportCell& leaving, const TransportCell& entering) {
    if (!hung_) {
        Remove(leaving.Source, leaving.Sink);
        Add(entering.Source, entering.Sink);
        return;
    }
    const auto up = [&](int node) { return parent_[static_cast<std::size_t>(node)]; };
    const auto depth = [&](int node) { return depth_[static_cast<std::size_t>(node)]; };
    // The leaving cell's lower end heads the part cut off; the entering
    // cell's end inside that part becomes its new head, hung from the other end.
    const int leavingSink = sources_ + leaving.Sink;
    // One end of a tree cell is the parent of the other; the child end heads the part that falls
    // off.
    const int cutHead = up(leavingSink) == leaving.Source ? leavingSink : leaving.Source;
    int climber = entering.Source;
    while (depth(climber) > depth(cutHead)) climber = up(climber);
    // Climbing from the entering source to cutHead's depth ends at cutHead exactly when the source
    // hangs below it. The leaving cell must lie on the entering cell's cycle, so that just one
    // entering end is inside.
    const bool sourceInside = climber == cutHead;
    const int head = sourceInside ? entering.Source : sources_ + entering.Sink;
    const int hook = sourceInside ? sources_ + entering.Sink : entering.Source;

    // The old parents and depths had to be read before this point. Remove and Add clear hung_, so
    // it is set again below, where the repair makes it true.
    Remove(leaving.Source, leaving.Sink);
    Add(entering.Source, entering.Sink);
    hung_ = true;
    allRehung_ = false;
    // Depth-first from the new head: a node's neighbours other than its new
    // parent are its children, and the part is reached whole through them.
    parent_[static_cast<std::size_t>(head)] = hook;
    // The hook lies outside the cut part, so its depth is still valid.
    depth_[static_cast<std::size_t>(head)] = depth(hook) + 1;
    rehung_.clear();
    stack_.assign(1, head);
    while (!stack_.empty()) {
        const int node = stack_.back();
        stack_.pop_back();
        rehung_.push_back(node);
        const int parent = up(node);
        const int childDepth = depth(node) + 1;
        const auto hang = [&](int child) {
            // For the new head this skips the hook, now its neighbour through the entering cell;
            // without it the walk would leave the cut part.
            if (child == parent) return;
            parent_[static_cast<std::size_t>(child)] = node;
            depth_[static_cast<std::size_t>(child)] = childDepth;
            stack_.push_back(child);
        };
        if (node < sources_) {
            for (int j : sinksOf_[node]) hang(sources_ + j);
        } else {
            for (int i : sourcesOf_[node - sources_]) hang(i);
        }
    }
}

bool TransportBasis::ComputeDuals(const std::vector<double>& cost, std::vector<double>& u,
                                  std::vector<double>& v) const {
    // After an exchange the old values must survive, because nodes outside the rehung part are not
    // computed again.
    if (!hung_ || allRehung_) {
        u.assign(static_cast<std::size_t>(sources_), 0.0);
        v.assign(static_cast<std::size_t>(sinks_), 0.0);
    }
    if (!hung_) return false;
    // Every parent's dual is known before its children's: in breadth-first
    // order, and in the order the part hung again was reached.
    const auto compute = [&](int node) {
        const int parent = parent_[static_cast<std::size_t>(node)];
        // With u = 0 at the root and cost 7, the sink gets v = 7; a source below it with cost 4
        // gets u = 4 - 7 = -3.
        if (node >= sources_) {
            const int j = node - sources_;
            v[static_cast<std::size_t>(j)] = cost[Index(parent, j)] - u[static_cast<std::size_t>(parent)];
        } else {
            const int j = parent - sources_;
            u[static_cast<std::size_t>(node)] = cost[Index(node, j)] - v[static_cast<std::size_t>(j)];
        }
    };
    if (allRehung_) {
        // Starts at 1 because the root's dual stays at the 0 assigned above.
        for (std::size_t k = 1; k < order_.size(); ++k) compute(order_[k]);
    } else {
        for (int node : rehung_) compute(node);
    }
    return true;
}

// Climbs from both ends to their common ancestor. The sink's half is gathered from the bottom up
// in the shared scratch tail_, so one basis must not serve two calls at once.
void TransportBasis::Path(int source, int sink, std::vector<TransportCell>& path) const {
    path.clear();
    tail_.clear();
    if (!hung_) return;
    const auto cellAbove = [&](int node) { return CellAbove(node); };
    int a = source;
    int b = sources_ + sink;
    const auto depth = [&](int node) { return depth_[static_cast<std::size_t>(node)]; };
    const auto up = [&](int node) { return parent_[static_cast<std::size_t>(node)]; };
    while (depth(a) > depth(b)) path.push_back(cellAbove(a)), a = up(a);
    while (depth(b) > depth(a)) tail_.push_back(cellAbove(b)), b = up(b);
    while (a != b) {
        path.push_back(cellAbove(a)), a = up(a);
        tail_.push_back(cellAbove(b)), b = up(b);
    }
    // Reversed, the sink's half continues from the meeting point. In the tree of HangFrom's
    // example, source 1 to sink 0 gives (1,1), (0,1), then (0,0).
    path.insert(path.end(), tail_.rbegin(), tail_.rend());
}

}  // namespace opt
