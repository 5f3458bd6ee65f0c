#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "AssignmentReference.h"
#include "solvers/network/AssignmentSearch.h"

namespace opt {
namespace {

using test::BestAssignmentTotal;
using test::LiteralAssignment;

const auto NoStop = [](std::int64_t) { return true; };

std::vector<double> RandomMatrix(std::mt19937& rng, int n, int range) {
    std::uniform_int_distribution<int> value(-range / 2, range);
    std::vector<double> cost;
    for (int k = 0; k < n * n; ++k) cost.push_back(value(rng));
    return cost;
}

double Total(const AssignmentSearch& search, const std::vector<double>& cost) {
    double total = 0;
    for (int i = 0; i < search.Size(); ++i) total += cost[i * search.Size() + search.AssignedColumn(i)];
    return total;
}

// A permutation, with no negative reduced cost and 0 on every assigned cell:
// the potentials prove the assignment optimal.
void ExpectProvenOptimal(const AssignmentSearch& search, const std::vector<double>& cost, double tolerance) {
    const int n = search.Size();
    std::vector<int> rowsPerColumn(n, 0);
    for (int i = 0; i < n; ++i) {
        ++rowsPerColumn[search.AssignedColumn(i)];
        for (int j = 0; j < n; ++j) {
            const double reduced = cost[i * n + j] + search.ColumnPotential(j) - search.RowPotential(i);
            EXPECT_GE(reduced, -tolerance) << i << "," << j;
            if (j == search.AssignedColumn(i)) {
                EXPECT_NEAR(reduced, 0, tolerance) << i << "," << j;
            }
        }
    }
    for (int count : rowsPerColumn) EXPECT_EQ(count, 1);
}

// The excess of rows over columns after every row took its row minimum.
int InitialExcess(int n, const std::vector<double>& cost) {
    std::vector<int> rows(n, 0);
    for (int i = 0; i < n; ++i) {
        int column = 0;
        for (int j = 0; j < n; ++j)
            if (cost[i * n + j] <= cost[i * n + column]) column = j;
        ++rows[column];
    }
    int excess = 0;
    for (int count : rows) excess += count > 1 ? count - 1 : 0;
    return excess;
}

// Random problems of 2 to 8 rows, values drawn from narrow ranges (equal
// row minima, several overfull columns and ties in every search step) and
// multiplied by `scale`: the search makes the choices the direct rules make,
// passes once per excess row and more, and proves its assignment optimal.
void ExpectTheDirectRulesChoices(unsigned seed, int rounds, double scale) {
    std::mt19937 rng(seed);
    for (int round = 0; round < rounds; ++round) {
        const int n = 2 + round % 7;
        std::vector<double> cost = RandomMatrix(rng, n, round % 3 == 0 ? 2 : 30);
        for (double& c : cost) c *= scale;
        AssignmentSearch search(n, cost);
        ASSERT_TRUE(search.Solve(NoStop));
        LiteralAssignment direct(n, cost);
        direct.Run();

        SCOPED_TRACE("round " + std::to_string(round));
        for (int i = 0; i < n; ++i) EXPECT_EQ(search.AssignedColumn(i), direct.assigned[i]);
        EXPECT_EQ(search.Passes(), direct.passes);
        EXPECT_EQ(search.Passes(), InitialExcess(n, cost) + 1);
        ExpectProvenOptimal(search, cost, 0);
        if (n <= 7) {
            EXPECT_EQ(Total(search, cost), BestAssignmentTotal(n, cost));
        }
    }
}

TEST(AssignmentSearch, MakesTheSameChoicesAsTheDirectRulesAndFindsTheOptimum) {
    ExpectTheDirectRulesChoices(5, 600, 1.0);
}

TEST(AssignmentSearch, MakesTheSameChoicesWhenTheValuesAreNotFloats) {
    // Whole numbers times 2^25 + 1 have more significant bits than a float
    // holds, so the search keeps them in double precision; the products are
    // exact, ties stay ties, and the direct rules decide them as before.
    ExpectTheDirectRulesChoices(6, 300, 33554433.0);
}

TEST(AssignmentSearch, SolvesFractionalValuesToTheOptimum) {
    std::mt19937 rng(9);
    std::uniform_real_distribution<double> value(-3, 7);
    for (int round = 0; round < 200; ++round) {
        const int n = 2 + round % 6;
        std::vector<double> cost;
        for (int k = 0; k < n * n; ++k) cost.push_back(value(rng));
        AssignmentSearch search(n, cost);
        ASSERT_TRUE(search.Solve(NoStop));
        ExpectProvenOptimal(search, cost, 1e-12);
        EXPECT_NEAR(Total(search, cost), BestAssignmentTotal(n, cost), 1e-12);
    }
}

TEST(AssignmentSearch, LargerProblemsAreProvenOptimalByThePotentials) {
    std::mt19937 rng(13);
    for (int n : {40, 120}) {
        const std::vector<double> cost = RandomMatrix(rng, n, n % 2 ? 10 : 1000);
        AssignmentSearch search(n, cost);
        ASSERT_TRUE(search.Solve(NoStop));
        ExpectProvenOptimal(search, cost, 0);
        EXPECT_EQ(search.Passes(), InitialExcess(n, cost) + 1);
    }
}

TEST(AssignmentSearch, HugeValuesGiveTheSameAssignmentWithoutOverflow) {
    // Both rows start in column 1; reaching column 2 costs 2M more, which is
    // beyond the range of a double for M = 1.5E+308. The search works on
    // values scaled by a power of two, so the row potentials come out finite.
    const double M = 1.5e308;
    AssignmentSearch extreme(2, {-M, M, -M, M});
    ASSERT_TRUE(extreme.Solve(NoStop));
    EXPECT_EQ(extreme.AssignedColumn(0), 0);
    EXPECT_EQ(extreme.AssignedColumn(1), 1);
    EXPECT_EQ(extreme.RowPotential(0), M);
    EXPECT_EQ(extreme.RowPotential(1), M);

    // Scaling by 2^1000 (exact) changes nothing else.
    std::mt19937 rng(17);
    for (int round = 0; round < 50; ++round) {
        const int n = 3 + round % 5;
        const std::vector<double> cost = RandomMatrix(rng, n, 20);
        std::vector<double> huge = cost;
        for (double& c : huge) c = std::ldexp(c, 1000);
        AssignmentSearch a(n, cost), b(n, huge);
        ASSERT_TRUE(a.Solve(NoStop));
        ASSERT_TRUE(b.Solve(NoStop));
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(a.AssignedColumn(i), b.AssignedColumn(i));
            EXPECT_EQ(std::ldexp(a.RowPotential(i), 1000), b.RowPotential(i));
        }
    }
}

TEST(AssignmentSearch, RowMinimaAndPasses) {
    // Row minima in distinct columns: one pass, the minima are the answer.
    AssignmentSearch distinct(3, {5, 1, 9, 2, 8, 7, 6, 4, 0});
    ASSERT_TRUE(distinct.Solve(NoStop));
    EXPECT_EQ(distinct.Passes(), 1);
    EXPECT_EQ(distinct.AssignedColumn(0), 1);
    EXPECT_EQ(distinct.AssignedColumn(1), 0);
    EXPECT_EQ(distinct.AssignedColumn(2), 2);

    // Equal minima: the row first takes the last such column. Row 0 then
    // sits alone in column 2 and needs no move.
    AssignmentSearch equal(3, {1, 1, 1, 0, 4, 4, 4, 0, 4});
    ASSERT_TRUE(equal.Solve(NoStop));
    EXPECT_EQ(equal.Passes(), 1);
    EXPECT_EQ(equal.AssignedColumn(0), 2);

    // Two overfull columns: rows 0, 1 in column 0 and rows 2, 3 in column 1.
    // The first search starts from column 0; two passes relieve both.
    const std::vector<double> twoOverfull{0, 5, 3, 9, 0, 6, 2, 4, 7, 0, 8, 8, 9, 0, 1, 7};
    AssignmentSearch search(4, twoOverfull);
    std::vector<std::int64_t> passes;
    ASSERT_TRUE(search.Solve([&](std::int64_t pass) {
        passes.push_back(pass);
        return true;
    }));
    EXPECT_EQ(passes, (std::vector<std::int64_t>{1, 2, 3}));
    LiteralAssignment direct(4, twoOverfull);
    direct.Run();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(search.AssignedColumn(i), direct.assigned[i]);
    EXPECT_EQ(Total(search, twoOverfull), BestAssignmentTotal(4, twoOverfull));
}

TEST(AssignmentSearch, StopsWhenTheHookAsks) {
    AssignmentSearch search(3, {0, 1, 2, 0, 1, 2, 0, 1, 2});
    EXPECT_FALSE(search.Solve([](std::int64_t pass) { return pass < 2; }));
    EXPECT_EQ(search.Passes(), 2);
}

}  // namespace
}  // namespace opt
