// The worker pool and the split of loops into blocks: every part runs once
// per hand-off, blocks cover a range exactly, and a choice merged from
// blocks is the one a single pass makes, ties included; an exception in a
// call reaches the calling thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <new>
#include <thread>
#include <vector>

#include "solvers/parallel/ColumnBlocks.h"
#include "solvers/parallel/WorkerPool.h"

namespace opt {
namespace {

TEST(WorkerPool, EveryIndexRunsOnceForEachHandOff) {
    for (const int threads : {1, 2, 3, 5}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        WorkerPool pool(threads);
        ASSERT_EQ(pool.Threads(), threads);
        for (int round = 0; round < 400; ++round) {
            // From fewer indices than threads to many; each call writes its
            // own slot, which the caller reads after Run.
            const int count = 1 + round % 23;
            std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
            std::vector<int> last(static_cast<std::size_t>(count), -1);
            auto task = [&](int index) {
                runs[static_cast<std::size_t>(index)].fetch_add(1);
                last[static_cast<std::size_t>(index)] = round;
            };
            pool.Run(count, task);
            for (int index = 0; index < count; ++index) {
                ASSERT_EQ(runs[static_cast<std::size_t>(index)].load(), 1);
                ASSERT_EQ(last[static_cast<std::size_t>(index)], round);
            }
            // Now and then long enough apart that the workers fall asleep.
            if (round % 100 == 99) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
}

TEST(WorkerPool, ACallThatThrowsReachesTheCallerAfterTheOtherCalls) {
    for (const int threads : {1, 2, 3}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        WorkerPool pool(threads);
        for (const int failing : {0, 7, 15}) {
            std::vector<std::atomic<int>> runs(16);
            auto task = [&](int index) {
                runs[static_cast<std::size_t>(index)].fetch_add(1);
                if (index == failing) throw std::bad_alloc();
            };
            EXPECT_THROW(pool.Run(16, task), std::bad_alloc);
            if (threads > 1) {
                for (int index = 0; index < 16; ++index) EXPECT_EQ(runs[static_cast<std::size_t>(index)].load(), 1) << index;
            }
        }
        // The pool is whole afterwards.
        std::atomic<int> total{0};
        auto count = [&](int) { total.fetch_add(1); };
        pool.Run(9, count);
        EXPECT_EQ(total.load(), 9);
    }
}

TEST(ColumnBlocks, BlocksCoverTheRangeOnceAndInOrder) {
    WorkerPool pool(3);
    const ColumnBlocks blocks(&pool, 0);
    struct Range {
        int first, end;
    };
    for (const Range range : {Range{1, 11}, Range{0, 2}, Range{5, 5}, Range{1, 1001}}) {
        SCOPED_TRACE(std::to_string(range.first) + " .. " + std::to_string(range.end));
        std::vector<std::atomic<int>> seen(static_cast<std::size_t>(range.end) + 1);
        blocks.ForEach(range.first, range.end, 1, [&](int first, int end) {
            for (int i = first; i < end; ++i) seen[static_cast<std::size_t>(i)].fetch_add(1);
        });
        for (int i = 0; i <= range.end; ++i)
            EXPECT_EQ(seen[static_cast<std::size_t>(i)].load(), i >= range.first && i < range.end ? 1 : 0) << i;
        for (int part = 0; part < 3; ++part)
            EXPECT_LE(BlockStart(range.first, range.end, part, 3), BlockStart(range.first, range.end, part + 1, 3));
        EXPECT_EQ(BlockStart(range.first, range.end, 3, 3), range.end);
    }
}

// The first column of [1, values.size()) whose value is best under `better`
// and beyond `threshold`, in one pass.
ColumnChoice SinglePass(const std::vector<double>& values, double threshold,
                        const std::function<bool(double, double)>& better) {
    ColumnChoice choice{0, threshold};
    for (std::size_t j = 1; j < values.size(); ++j)
        if (better(values[j], choice.value)) choice = {static_cast<int>(j), values[j]};
    return choice;
}

TEST(ColumnBlocks, MergedChoiceIsTheSinglePassChoiceOnTies) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Values of columns 1 .. (index 0 unused); ties placed across block borders.
    const std::vector<std::vector<double>> cases = {
        {0, -1, -3, 0, -3, -3, -2, -3, 0, -1},    // ties in several blocks
        {0, -2, -2, -2, -2, -2, -2, -2, -2, -2},  // all equal
        {0, 0, 0, 0, 0, 0, 0, 0, 0, -5},          // only the last column
        {0, -5, 0, 0, 0, 0, 0, 0, 0, 0},          // only the first column
        {0, 0, 0, 0, 1, 2, 3, 0, 0, 0},           // none below the threshold
        {0, nan, -1, nan, -1, -4, nan, -4, -4},   // not-a-number never wins
        {0, -1},                                  // fewer columns than blocks
    };
    const std::vector<std::pair<const char*, std::function<bool(double, double)>>> rules = {
        {"smallest", [](double a, double b) { return a < b; }},
        {"largest", [](double a, double b) { return a > b; }},
    };
    for (const int threads : {1, 2, 3, 4}) {
        WorkerPool pool(threads);
        const ColumnBlocks blocks(&pool, 0);
        for (const auto& [name, better] : rules) {
            for (std::size_t c = 0; c < cases.size(); ++c) {
                SCOPED_TRACE(std::to_string(threads) + " threads, " + name + ", case " + std::to_string(c));
                const std::vector<double>& values = cases[c];
                const double threshold = -0.5 * (better(-1, 0) ? 1 : -1);
                const ColumnChoice expected = SinglePass(values, threshold, better);
                const ColumnChoice merged = blocks.Choose(
                    1, static_cast<int>(values.size()), 1,
                    [&](int first, int end) {
                        ColumnChoice choice{0, threshold};
                        for (int j = first; j < end; ++j)
                            if (better(values[static_cast<std::size_t>(j)], choice.value))
                                choice = {j, values[static_cast<std::size_t>(j)]};
                        return choice;
                    },
                    better);
                EXPECT_EQ(merged.column, expected.column);
                if (expected.column != 0) {
                    EXPECT_EQ(merged.value, expected.value);
                }
            }
        }
    }
}

TEST(ColumnBlocks, SmallLoopsStayOnTheCallingThread) {
    WorkerPool pool(3);
    const ColumnBlocks blocks(&pool, 1000);
    EXPECT_EQ(blocks.Parts(999), 1);
    EXPECT_GE(blocks.Parts(1000), 3);
    EXPECT_EQ(ColumnBlocks().Parts(1000000), 1);
    const std::thread::id caller = std::this_thread::get_id();
    int calls = 0;
    blocks.ForEach(1, 100, 999, [&](int first, int end) {
        ++calls;
        EXPECT_EQ(std::this_thread::get_id(), caller);
        EXPECT_EQ(first, 1);
        EXPECT_EQ(end, 100);
    });
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace opt
