#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "solvers/parallel/InlineLists.h"

namespace opt {
namespace {

// A vector used the same way: appended at the end, an element removed by
// moving the last one into its place.
void EraseLikeInlineLists(std::vector<int>& list, int value) {
    const auto at = std::find(list.begin(), list.end(), value);
    if (at == list.end()) return;
    *at = list.back();
    list.pop_back();
}

TEST(InlineLists, KeepTheOrderOfVectorsWhileListsOutgrowTheirSlotsAndShrinkAgain) {
    // Lengths wander between 0 and about 20, across the size of the slots
    // both ways, with values erased that a list holds and values it does not.
    std::mt19937 rng(21);
    constexpr int Lists = 5;
    InlineLists lists(Lists);
    std::vector<std::vector<int>> expected(Lists);
    for (int step = 0; step < 20000; ++step) {
        const int list = static_cast<int>(rng() % Lists);
        std::vector<int>& mirror = expected[static_cast<std::size_t>(list)];
        const bool grow = mirror.size() < 3 || (mirror.size() < 20 && rng() % 2 == 0);
        if (grow) {
            const int value = static_cast<int>(rng() % 1000);
            lists.Push(list, value);
            mirror.push_back(value);
        } else {
            const int value = rng() % 4 == 0 ? 5000 : mirror[rng() % mirror.size()];
            lists.Erase(list, value);
            EraseLikeInlineLists(mirror, value);
        }
        const InlineLists::View view = lists[list];
        ASSERT_EQ(std::vector<int>(view.begin(), view.end()), mirror) << "step " << step;
        ASSERT_EQ(view.size(), mirror.size());
    }
}

}  // namespace
}  // namespace opt
