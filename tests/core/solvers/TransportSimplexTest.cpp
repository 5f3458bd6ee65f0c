#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

#include "TransportReference.h"
#include "solvers/network/TransportSimplex.h"

namespace opt {
namespace {

using test::LiteralTransportSimplex;
using test::MinimumTransportCost;

struct Balanced {
    int S = 0, D = 0;
    std::vector<double> cost, supply, demand;
};

// Whole-number quantities whose totals agree, with small values so that
// degenerate steps (a supply equal to the remaining demand) are frequent.
Balanced RandomProblem(std::mt19937& rng, int S, int D, int costRange) {
    Balanced p;
    p.S = S;
    p.D = D;
    std::uniform_int_distribution<int> costs(0, costRange), quantity(1, 4);
    for (int k = 0; k < S * D; ++k) p.cost.push_back(costs(rng));
    double total = 0;
    for (int i = 0; i < S; ++i) total += p.supply.emplace_back(quantity(rng));
    p.demand.assign(D, 0);
    for (int unit = 0; unit < total; ++unit) p.demand[std::uniform_int_distribution<int>(0, D - 1)(rng)] += 1;
    for (double& d : p.demand)
        if (d == 0) d = 1, p.supply[0] += 1;  // every sink needs a positive demand
    return p;
}

const auto NoStop = [](std::int64_t) { return true; };
const auto NoAlarm = [] {
    ADD_FAILURE() << "consistency alarm";
    return false;
};

double PlanCost(const TransportSimplex& s, const std::vector<double>& cost) {
    double total = 0;
    for (int i = 0; i < s.Sources(); ++i)
        for (int j : s.Basis().SinksOf(i)) total += s.Shipment(i, j) * cost[i * s.Sinks() + j];
    return total;
}

// Feasible (rows and columns add up, nothing negative, S + D - 1 basic
// cells) and optimal (no reduced cost below -tolerance, basic cells at 0).
void ExpectOptimalPlan(const TransportSimplex& s, const Balanced& p, double tolerance) {
    int basicCells = 0;
    for (int i = 0; i < p.S; ++i) {
        double row = 0;
        for (int j = 0; j < p.D; ++j) {
            const double reduced = p.cost[i * p.D + j] - s.RowDual(i) - s.ColumnDual(j);
            EXPECT_GE(reduced, -tolerance) << "cell " << i << "," << j;
            if (!s.Basis().IsBasic(i, j)) continue;
            ++basicCells;
            EXPECT_GE(s.Shipment(i, j), 0);
            EXPECT_NEAR(reduced, 0, tolerance);
            row += s.Shipment(i, j);
        }
        EXPECT_NEAR(row, p.supply[i], 1e-9 * (1 + p.supply[i]));
    }
    for (int j = 0; j < p.D; ++j) {
        double column = 0;
        for (int i : s.Basis().SourcesOf(j)) column += s.Shipment(i, j);
        EXPECT_NEAR(column, p.demand[j], 1e-9 * (1 + p.demand[j]));
    }
    EXPECT_EQ(basicCells, p.S + p.D - 1);
}

// Solves `p` to the optimum, recording every change of basis as the
// entering row and column, then the leaving row and column.
std::vector<std::array<int, 4>> SolveRecordingChanges(TransportSimplex& fast, const Balanced& p) {
    std::vector<std::array<int, 4>> changes;
    fast.InitialSolution(p.supply, p.demand);
    const auto record = [&](std::int64_t) {
        changes.push_back({fast.LastEntered().Source, fast.LastEntered().Sink, fast.LastLeft().Source,
                           fast.LastLeft().Sink});
        return true;
    };
    EXPECT_EQ(fast.Iterate(record, NoAlarm), TransportSimplex::Status::Optimal);
    return changes;
}

// The direct rules run on the same problem make the same changes of basis
// (`changes`, recorded from `fast`) and end with the same basis, shipments
// and duals as the solved `fast`.
void ExpectTheDirectRulesRun(const TransportSimplex& fast, const std::vector<std::array<int, 4>>& changes,
                             const Balanced& p) {
    const int S = p.S, D = p.D;
    LiteralTransportSimplex direct(S, D, p.cost);
    direct.Run(p.supply, p.demand);
    EXPECT_EQ(fast.Iterations(), direct.iterations);
    EXPECT_EQ(changes, direct.changes);
    for (int i = 0; i < S; ++i) {
        EXPECT_EQ(fast.RowDual(i), direct.u[i]);
        for (int j = 0; j < D; ++j) {
            EXPECT_EQ(fast.Basis().IsBasic(i, j), direct.basic[i * D + j] != 0);
            EXPECT_EQ(fast.Shipment(i, j), direct.ship[i * D + j]);
        }
    }
    for (int j = 0; j < D; ++j) EXPECT_EQ(fast.ColumnDual(j), direct.v[j]);
}

TEST(TransportSimplex, MakesTheSameChoicesAsTheDirectRulesOnWholeNumbers) {
    // Small cost ranges give many ties in the least-cost start, the entering
    // cell and the leaving cell; all of them must be broken the same way.
    std::mt19937 rng(7);
    for (int round = 0; round < 400; ++round) {
        const int S = 1 + round % 6, D = 1 + (round / 6) % 6;
        const Balanced p = RandomProblem(rng, S, D, round % 2 ? 3 : 40);
        SCOPED_TRACE("round " + std::to_string(round));
        TransportSimplex fast(S, D, p.cost);
        const auto changes = SolveRecordingChanges(fast, p);
        ExpectTheDirectRulesRun(fast, changes, p);
        ExpectOptimalPlan(fast, p, 0);
        EXPECT_EQ(PlanCost(fast, p.cost), MinimumTransportCost(S, D, p.cost, p.supply, p.demand));
    }
}

TEST(TransportSimplex, MakesTheSameChoicesAsTheDirectRulesWhateverTheCostsSize) {
    // The pricing bounds rows through 16-bit copies of whole-number costs up
    // to 32767, whose duals can spread further than 16 bits hold (costs up to
    // 32767 below), and through single-precision copies of any other costs
    // (whole numbers times 65537 below, still exact in doubles, ties kept).
    struct Case {
        int costRange;
        double factor;
    };
    const Case cases[] = {{32767, 1}, {3, 65537}, {40, 65537}};
    std::mt19937 rng(11);
    for (const Case& c : cases) {
        for (int round = 0; round < 150; ++round) {
            const int S = 1 + round % 6, D = 1 + (round / 6) % 6;
            Balanced p = RandomProblem(rng, S, D, c.costRange);
            for (double& cost : p.cost) cost *= c.factor;
            SCOPED_TRACE("range " + std::to_string(c.costRange) + " x " + std::to_string(c.factor) + ", round " +
                         std::to_string(round));
            TransportSimplex fast(S, D, p.cost);
            const auto changes = SolveRecordingChanges(fast, p);
            ExpectTheDirectRulesRun(fast, changes, p);
            ExpectOptimalPlan(fast, p, 0);
        }
    }
}

// The shape of the benchmark instances: costs 1 .. 1000, supplies and
// demands 1 .. 100 balanced through the last sink. Larger trees give the
// pricing long runs of changes of basis in which only part of the duals move.
Balanced SpreadProblem(std::mt19937& rng, int S, int D) {
    Balanced p;
    p.S = S;
    p.D = D;
    std::uniform_int_distribution<int> costs(1, 1000), quantity(1, 100);
    for (int k = 0; k < S * D; ++k) p.cost.push_back(costs(rng));
    double supplied = 0, demanded = 0;
    for (int i = 0; i < S; ++i) supplied += p.supply.emplace_back(quantity(rng));
    for (int j = 0; j < D; ++j) demanded += p.demand.emplace_back(quantity(rng));
    if (supplied > demanded) p.demand.back() += supplied - demanded;
    else p.supply.back() += demanded - supplied;
    return p;
}

TEST(TransportSimplex, MakesTheSameChoicesAsTheDirectRulesOnBenchmarkShapedProblems) {
    std::mt19937 rng(2024);
    const std::pair<int, int> sizes[] = {{40, 40}, {70, 30}, {30, 70}, {60, 60}};
    for (const auto& [S, D] : sizes) {
        const Balanced p = SpreadProblem(rng, S, D);
        SCOPED_TRACE(std::to_string(S) + " x " + std::to_string(D));
        TransportSimplex fast(S, D, p.cost);
        const auto changes = SolveRecordingChanges(fast, p);
        EXPECT_GT(fast.Iterations(), S);
        ExpectTheDirectRulesRun(fast, changes, p);
    }
}

TEST(TransportSimplex, GoesOnWhileAFractionalReducedCostIsNegative) {
    // The least-cost start ships (1,1) = 1, (2,1) = 0 and (2,2) = 1 at a cost
    // of 2.9. Cell (1,2) has reduced cost -0.4, which rounds to 0: rounding
    // would stop here, the optimum ships (1,2) and (2,1) for 2.5.
    const Balanced p{2, 2, {1.0, 1.3, 1.2, 1.9}, {1, 1}, {1, 1}};
    TransportSimplex s(2, 2, p.cost);
    s.InitialSolution(p.supply, p.demand);
    ASSERT_EQ(s.Iterate(NoStop, NoAlarm), TransportSimplex::Status::Optimal);
    EXPECT_EQ(s.Iterations(), 1);
    EXPECT_DOUBLE_EQ(PlanCost(s, p.cost), 2.5);
    ExpectOptimalPlan(s, p, 1e-12);
}

TEST(TransportSimplex, SolvesFractionalCostsAndQuantitiesToTheOptimum) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> fraction(0, 1);
    for (int round = 0; round < 200; ++round) {
        const int S = 2 + round % 5, D = 2 + (round / 5) % 5;
        Balanced p = RandomProblem(rng, S, D, 3);
        for (double& c : p.cost) c = c * 0.37 + fraction(rng) * 0.6;
        for (double& q : p.supply) q *= 1.25;
        for (double& q : p.demand) q *= 1.25;
        TransportSimplex s(S, D, p.cost);
        s.InitialSolution(p.supply, p.demand);
        ASSERT_EQ(s.Iterate(NoStop, NoAlarm), TransportSimplex::Status::Optimal);
        SCOPED_TRACE("round " + std::to_string(round));
        ExpectOptimalPlan(s, p, 1e-9);
        EXPECT_NEAR(PlanCost(s, p.cost), MinimumTransportCost(S, D, p.cost, p.supply, p.demand), 1e-9);
    }
}

TEST(TransportSimplex, HugeUnitCostsGiveTheSamePlanWithoutOverflow) {
    // Scaling every cost by 2^1017 (exact) must change nothing but the duals'
    // scale, although cost differences of that size would overflow a
    // whole-number reduced cost and their sums would overflow a double.
    std::mt19937 rng(3);
    for (int round = 0; round < 50; ++round) {
        const Balanced p = RandomProblem(rng, 4, 5, 50);
        Balanced huge = p;
        for (double& c : huge.cost) c = std::ldexp(c, 1017) * (c > 25 ? 1 : -1);
        Balanced plain = p;
        for (double& c : plain.cost) c = c * (c > 25 ? 1 : -1);
        TransportSimplex a(4, 5, plain.cost), b(4, 5, huge.cost);
        a.InitialSolution(p.supply, p.demand);
        b.InitialSolution(p.supply, p.demand);
        ASSERT_EQ(a.Iterate(NoStop, NoAlarm), TransportSimplex::Status::Optimal);
        ASSERT_EQ(b.Iterate(NoStop, NoAlarm), TransportSimplex::Status::Optimal);
        EXPECT_EQ(a.Iterations(), b.Iterations());
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(std::ldexp(a.RowDual(i), 1017), b.RowDual(i));
            for (int j = 0; j < 5; ++j) EXPECT_EQ(a.Shipment(i, j), b.Shipment(i, j));
        }
    }
}

TEST(TransportSimplex, StopsWhenTheHookAsks) {
    const Balanced p{2, 2, {1.0, 1.3, 1.2, 1.9}, {1, 1}, {1, 1}};
    TransportSimplex s(2, 2, p.cost);
    s.InitialSolution(p.supply, p.demand);
    std::vector<std::int64_t> seen;
    const auto stop = [&](std::int64_t iteration) {
        seen.push_back(iteration);
        return false;
    };
    EXPECT_EQ(s.Iterate(stop, NoAlarm), TransportSimplex::Status::Aborted);
    EXPECT_EQ(seen, std::vector<std::int64_t>{1});
}

TEST(TransportBasis, DualsAndPathsNeedASpanningTree) {
    TransportBasis basis(2, 3);
    basis.Add(0, 0);
    basis.Add(0, 1);
    basis.Add(1, 1);
    const std::vector<double> cost{4, 6, 9, 5, 7, 3};
    std::vector<double> u, v;
    // Sink 2 is cut off: no tree, no duals, no cycle.
    EXPECT_FALSE(basis.HangFrom(0));
    EXPECT_FALSE(basis.ComputeDuals(cost, u, v));
    std::vector<TransportCell> path;
    basis.Path(0, 2, path);
    EXPECT_TRUE(path.empty());

    basis.Add(1, 2);
    EXPECT_FALSE(basis.ComputeDuals(cost, u, v));  // the basis changed since
    ASSERT_TRUE(basis.HangFrom(basis.ReferenceSource()));
    ASSERT_TRUE(basis.ComputeDuals(cost, u, v));
    EXPECT_EQ(basis.ReferenceSource(), 1);  // two cells each: the last source
    EXPECT_EQ(u, (std::vector<double>{-1, 0}));
    EXPECT_EQ(v, (std::vector<double>{5, 7, 3}));
    basis.Path(0, 2, path);
    ASSERT_EQ(path.size(), 3u);
    EXPECT_EQ(path[0].Source, 0);
    EXPECT_EQ(path[0].Sink, 1);
    EXPECT_EQ(path[1].Source, 1);
    EXPECT_EQ(path[1].Sink, 1);
    EXPECT_EQ(path[2].Source, 1);
    EXPECT_EQ(path[2].Sink, 2);
}

}  // namespace
}  // namespace opt
