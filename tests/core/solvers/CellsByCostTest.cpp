#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <string>

#include "solvers/CellsByCost.h"

namespace opt {
namespace {

// The order a stable comparison sort gives: by cost, equal costs (-0 and +0
// among them) in row-major order.
std::vector<PackedCell> ByStableSort(const std::vector<double>& cost, int columns) {
    std::vector<std::size_t> index(cost.size());
    std::iota(index.begin(), index.end(), 0);
    std::stable_sort(index.begin(), index.end(), [&](std::size_t a, std::size_t b) { return cost[a] < cost[b]; });
    std::vector<PackedCell> order;
    for (std::size_t k : index)
        order.push_back(static_cast<PackedCell>(k / columns) << 16 | static_cast<PackedCell>(k % columns));
    return order;
}

TEST(CellsByCost, OrdersLikeAStableSortWhateverBitsTheCostsDifferIn) {
    struct Family {
        const char* Name;
        double (*Make)(std::mt19937&);
    };
    // Narrow spans (whole numbers, few significant bits) take the short keys,
    // wide ones (signs, fractions, magnitudes far apart) the long keys.
    const Family families[] = {
        {"whole 1..1000", [](std::mt19937& r) { return 1.0 + r() % 1000; }},
        {"few values, many ties", [](std::mt19937& r) { return static_cast<double>(r() % 3); }},
        {"signed zeros and small whole numbers",
         [](std::mt19937& r) { return r() % 3 == 0 ? (r() % 2 ? -0.0 : 0.0) : static_cast<double>(int(r() % 9) - 4); }},
        {"fractions", [](std::mt19937& r) { return std::uniform_real_distribution<double>(-1, 1)(r); }},
        {"magnitudes far apart",
         [](std::mt19937& r) { return std::ldexp(1.0 + r() % 7, int(r() % 200) - 100) * (r() % 2 ? 1 : -1); }},
        {"all equal", [](std::mt19937&) { return 5.5; }},
    };
    std::mt19937 rng(3);
    for (const Family& family : families)
        for (const auto& [rows, columns] : {std::pair{1, 1}, {1, 9}, {7, 1}, {13, 17}, {60, 45}}) {
            std::vector<double> cost;
            for (int k = 0; k < rows * columns; ++k) cost.push_back(family.Make(rng));
            SCOPED_TRACE(std::string(family.Name) + ", " + std::to_string(rows) + " x " + std::to_string(columns));
            EXPECT_EQ(CellsByCost(cost, rows, columns), ByStableSort(cost, columns));
        }
}

}  // namespace
}  // namespace opt
