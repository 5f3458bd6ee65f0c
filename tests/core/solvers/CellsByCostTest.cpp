/*
 * Checks that CellsByCost hands out matrix cells in the order of a stable sort by cost, skipping
 * cells whose row or column has been closed. Both tests draw matrices of every family and shape
 * from a fixed seed, build the full order with ByStableSort and compare it with what repeated
 * calls of Next deliver. The first leaves all lines open; the second closes one after each cell.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <string>

#include "solvers/network/CellsByCost.h"

namespace opt {
namespace {

// The order a stable comparison sort gives: by cost, equal costs (-0 and +0
// among them) in row-major order.
std::vector<PackedCell> ByStableSort(const std::vector<double>& cost, int columns) {
    // Sorting positions instead of costs keeps row-major order among ties, since the positions
    // start out ascending. Each is then packed with the row above the low 16 bits and the column
    // in them: with 17 columns, position 20 is row 1, column 3, packed as 65539.
    std::vector<std::size_t> index(cost.size());
    std::iota(index.begin(), index.end(), 0);
    std::stable_sort(index.begin(), index.end(), [&](std::size_t a, std::size_t b) { return cost[a] < cost[b]; });
    std::vector<PackedCell> order;
    for (std::size_t k : index)
        order.push_back(static_cast<PackedCell>(k / columns) << 16 | static_cast<PackedCell>(k % columns));
    return order;
}

// Make draws the cost of one cell. As a plain function pointer it takes only lambdas without
// captures, so the generator is passed in.
struct Family {
    const char* Name;
    double (*Make)(std::mt19937&);
};

// Ties, signed zeros, fractions and magnitudes far apart.
const Family Families[] = {
    {"whole 1..1000", [](std::mt19937& r) { return 1.0 + r() % 1000; }},
    {"few values, many ties", [](std::mt19937& r) { return static_cast<double>(r() % 3); }},
    {"signed zeros and small whole numbers",
     [](std::mt19937& r) { return r() % 3 == 0 ? (r() % 2 ? -0.0 : 0.0) : static_cast<double>(int(r() % 9) - 4); }},
    {"fractions", [](std::mt19937& r) { return std::uniform_real_distribution<double>(-1, 1)(r); }},
    {"magnitudes far apart",
     [](std::mt19937& r) { return std::ldexp(1.0 + r() % 7, int(r() % 200) - 100) * (r() % 2 ? 1 : -1); }},
    {"all equal", [](std::mt19937&) { return 5.5; }},
};

// Small shapes take one batch, the larger ones several.
const std::pair<int, int> Shapes[] = {{1, 1}, {1, 9}, {7, 1}, {13, 17}, {60, 45}, {90, 120}};

TEST(CellsByCost, HandsOutEveryCellLikeAStableSortWhileNoLineCloses) {
    std::mt19937 rng(3);
    for (const Family& family : Families)
        for (const auto& [rows, columns] : Shapes) {
            std::vector<double> cost;
            for (int k = 0; k < rows * columns; ++k) cost.push_back(family.Make(rng));
            SCOPED_TRACE(std::string(family.Name) + ", " + std::to_string(rows) + " x " + std::to_string(columns));
            // Zero marks an open line, so nothing is skipped and Next must run through all rows *
            // columns cells before it returns false.
            const std::vector<unsigned char> rowOpen(rows, 0), columnOpen(columns, 0);
            CellsByCost order(cost, rows, columns);
            std::vector<PackedCell> handedOut;
            PackedCell cell = 0;
            while (order.Next(rowOpen, columnOpen, cell)) handedOut.push_back(cell);
            EXPECT_EQ(handedOut, ByStableSort(cost, columns));
        }
}

TEST(CellsByCost, HandsOutTheFirstCellWhoseLinesAreOpenAsTheLeastCostRuleClosesThem) {
    // After each cell its row or its column closes, as in the least-cost
    // start: the next cell is the first of the stable order still open.
    std::mt19937 rng(4);
    for (const Family& family : Families)
        for (const auto& [rows, columns] : Shapes) {
            std::vector<double> cost;
            for (int k = 0; k < rows * columns; ++k) cost.push_back(family.Make(rng));
            SCOPED_TRACE(std::string(family.Name) + ", " + std::to_string(rows) + " x " + std::to_string(columns));
            const std::vector<PackedCell> stable = ByStableSort(cost, columns);
            std::vector<unsigned char> rowClosed(rows, 0), columnClosed(columns, 0);
            CellsByCost order(cost, rows, columns);
            // Position in the stable order. It never has to move back, because a closed line is
            // not reopened.
            std::size_t at = 0;
            for (;;) {
                const auto open = [&](PackedCell c) { return !rowClosed[PackedRow(c)] && !columnClosed[PackedColumn(c)]; };
                while (at < stable.size() && !open(stable[at])) ++at;
                PackedCell cell = 0;
                const bool handed = order.Next(rowClosed, columnClosed, cell);
                // Next must run out exactly when no open cell is left in the stable order. The
                // assertion stops the test, as later steps depend on this one.
                ASSERT_EQ(handed, at < stable.size());
                if (!handed) break;
                ASSERT_EQ(cell, stable[at]);
                // Either choice closes a line of the cell just handed out, so that cell cannot
                // come again. The loop therefore ends after at most rows + columns - 1 cells, 104
                // for the 60 x 45 shape.
                if (rng() % 2)
                    rowClosed[PackedRow(cell)] = 1;
                else
                    columnClosed[PackedColumn(cell)] = 1;
            }
        }
}

}  // namespace
}  // namespace opt
