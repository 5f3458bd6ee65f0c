// Splitting a dense loop over columns (or over the rows of a table) into
// contiguous blocks for the threads of a WorkerPool, such that the result is
// the same whatever the number of threads, and whichever thread takes which
// block.
//
// Each column is computed by the same operations in the same order in every
// split, so every number comes out the same bit for bit. A choice among the
// columns (the most negative reduced cost, the first of equals) is made per
// block and the blocks' choices are merged in block order, a later block's
// winning only when strictly better: the chosen column is then exactly the
// one a single pass from the first column to the last would choose.
//
// A loop goes to the workers only when it does enough work to repay the
// hand-off (`minimumWork` multiply-adds); smaller ones run on the calling
// thread, with the same result. The split itself costs O(threads).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "solvers/parallel/WorkerPool.h"

namespace opt {

// The first index of [first, end) in block `part` of `parts` equal blocks;
// block p is [BlockStart(p), BlockStart(p + 1)).
inline int BlockStart(int first, int end, int part, int parts) {
    return first + static_cast<int>(static_cast<std::int64_t>(end - first) * part / parts);
}

// A column chosen by a pass over some columns: 0 when none qualifies, with
// the value that decided it.
struct ColumnChoice {
    int column = 0;
    double value = 0;
};

// The earlier choice `first` merged with a choice from later columns: the
// later one wins only if `better(later value, earlier value)`, or when the
// earlier block chose nothing. With `better` strict, the first column of
// equals stays chosen.
template <typename Better>
ColumnChoice MergeInOrder(const ColumnChoice& first, const ColumnChoice& later, Better better) {
    if (later.column == 0) return first;
    if (first.column == 0 || better(later.value, first.value)) return later;
    return first;
}

class ColumnBlocks {
public:
    // Every loop on the calling thread.
    ColumnBlocks() = default;
    // Loops of at least `minimumWork` multiply-adds split over the pool's threads.
    ColumnBlocks(WorkerPool* pool, std::size_t minimumWork) : pool_(pool), minimumWork_(minimumWork) {}

    // How many blocks a loop of `work` multiply-adds is split into: a few
    // per thread, so that a thread the system holds back leaves its share
    // to the others.
    int Parts(std::size_t work) const {
        return pool_ != nullptr && pool_->Threads() > 1 && work >= minimumWork_ ? BlocksPerThread * pool_->Threads() : 1;
    }

    // Calls body(begin, end) for the blocks of [first, end), concurrently.
    template <typename Body>
    void ForEach(int first, int end, std::size_t work, Body body) const {
        const int parts = Parts(work);
        if (parts == 1) {
            body(first, end);
            return;
        }
        auto task = [&](int part) { body(BlockStart(first, end, part, parts), BlockStart(first, end, part + 1, parts)); };
        pool_->Run(parts, task);
    }

    // choose(begin, end) for the blocks of [first, end), concurrently, merged
    // in block order by MergeInOrder with `better`.
    template <typename Chooser, typename Better>
    ColumnChoice Choose(int first, int end, std::size_t work, Chooser choose, Better better) const {
        const int parts = Parts(work);
        if (parts == 1) return choose(first, end);
        std::vector<ColumnChoice> choices(static_cast<std::size_t>(parts));
        auto task = [&](int part) {
            choices[static_cast<std::size_t>(part)] =
                choose(BlockStart(first, end, part, parts), BlockStart(first, end, part + 1, parts));
        };
        pool_->Run(parts, task);
        ColumnChoice merged;
        for (const ColumnChoice& choice : choices) merged = MergeInOrder(merged, choice, better);
        return merged;
    }

private:
    static constexpr int BlocksPerThread = 4;
    WorkerPool* pool_ = nullptr;
    std::size_t minimumWork_ = 0;
};

}  // namespace opt
