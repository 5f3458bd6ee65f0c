// Sensitivity ranges and the solution check of the linear program's reports,
// checked against independent re-solves by vertex enumeration: a cost moved
// just inside its range keeps the reported point optimal, just outside it
// does not; a right-hand side moved just inside its range changes the
// optimum at the rate of its dual value, just outside it does not.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "LpTestProblems.h"
#include "LpVertexReference.h"
#include "SolverRun.h"
#include "solvers/common/Solvers.h"

namespace opt::test {
namespace {

// Marks an open end of a range; the re-solve test asks std::isinf before it steps from an end.
constexpr double Infinity = std::numeric_limits<double>::infinity();

// The members stand in the order of the record's columns after the name, because ReadRanges fills
// them by position.
struct Range {
    double value, dual, lowest, highest;  // dual: the reduced cost for a variable
};

// Both lists keep the order of the records in the file, so element j - 1 belongs to variable j and
// element i - 1 to row i.
struct ReportedRanges {
    std::vector<Range> costs, rhs;
    double constraintViolation = -1, dualViolation = -1, gap = -1;
};

// std::stod throws on text that does not start with a number, so a malformed field stops the test
// instead of being read as 0.
double Field(const std::string& text) {
    if (text == "Infinity") return Infinity;
    if (text == "-Infinity") return -Infinity;
    return std::stod(text);
}

// The ranges and check records of a print file.
ReportedRanges ReadRanges(const std::vector<std::string>& lines) {
    ReportedRanges r;
    // Points at the list in r that takes the records being read, and is null outside the two
    // tables.
    std::vector<Range>* section = nullptr;
    for (const std::string& line : lines) {
        const auto f = PrintFileFields(line);
        // The two titles are lines of one field as well, so they have to be tested before the
        // one-field case, which would clear the section.
        if (f[0] == "RANGES OF OBJECTIVE COEFFICIENTS:") {
            section = &r.costs;
        } else if (f[0] == "RANGES OF RIGHT-HAND SIDES:") {
            section = &r.rhs;
        } else if (f.size() == 1) {
            section = nullptr;
        } else if (f[0] == "Largest constraint violation:") {
            r.constraintViolation = Field(f[1]);
        } else if (f[0] == "Largest dual violation:") {
            r.dualViolation = Field(f[1]);
        } else if (f[0] == "Duality gap:") {
            r.gap = Field(f[1]);
        } else if (section && f.size() == 5 && f[0] != "Variable" && f[0] != "Constraint") {
            // The column headings also have five fields and must be kept from Field, which would
            // throw on "Cost". The record "x1",3,0,0,7.5 becomes {3, 0, 0, 7.5}.
            section->push_back({Field(f[1]), Field(f[2]), Field(f[3]), Field(f[4])});
        }
    }
    return r;
}

// Steps "just" inside and outside an end, and a far point for an open end.
double Step(double end) { return 1e-4 * (1 + std::fabs(end)); }
// The 1 added to the magnitude keeps the move large when the value is 0. Far(5, 1) is 5 + 100 * 6
// = 605.
double Far(double value, double direction) { return value + direction * 100 * (1 + std::fabs(value)); }

struct RangeCase {
    const char* name;
    LpProblem problem;
    // False where the optimum is degenerate: a basis's ranges may then be
    // narrower than the interval over which the answer holds, so only moves
    // inside are checked, and at least one end must be one-sided.
    bool exactEnds;
};

// Rows are numbered through less, then equal, then greater, whatever the order in which a problem
// is thought of. A sense of 1 minimises and -1 maximises.
LpProblem Make(std::vector<LpRow> less, std::vector<LpRow> equal, std::vector<LpRow> greater, std::vector<double> cost,
               int sense) {
    LpProblem p;
    p.less = std::move(less);
    p.equal = std::move(equal);
    p.greater = std::move(greater);
    p.cost = std::move(cost);
    p.sense = sense;
    return p;
}

// PrintFileRecords takes element 0 and compares it with fixed lines, so the classic maximum must
// stay first.
const std::vector<RangeCase>& Cases() {
    static const std::vector<RangeCase> cases = {
        {"classic maximum, <= rows", Make({{{1, 0}, 4}, {{0, 2}, 12}, {{3, 2}, 18}}, {}, {}, {3, 5}, -1), true},
        {"minimum with >= rows", Make({}, {}, {{{1, 1}, 4}, {{1, 3}, 6}}, {2, 3}, 1), true},
        {"maximum with >= and a non-basic variable",
         Make({{{1, 1, 1}, 10}, {{2, 1, 0}, 14}}, {}, {{{0, 1, 0}, 2}}, {4, 3, 1}, -1), true},
        {"all three relations (the example program)",
         Make({{{2, 3, 1}, 39}, {{1, 2, 2}, 32}}, {{{1, 1, 1}, 15}}, {{{0, 0, 1}, 2}}, {20, 30, 25}, -1), true},
        {"negative right-hand sides on <= and >= rows",
         Make({{{-1, 1}, -2}, {{1, 1}, 10}}, {}, {{{0, -1}, -6}, {{0, 1}, 1}}, {1, 2}, 1), true},
        {"negative right-hand side on an = row, maximising",
         Make({{{1, 0}, 8}}, {{{-1, -1}, -5}}, {}, {1, 3}, -1), true},
        {"equality and >= rows, minimising", Make({{{1, 2}, 20}}, {{{1, -1}, 1}}, {{{1, 1}, 3}}, {3, 1}, 1), true},
        {"degenerate optimum", Make({{{1, 0}, 1}, {{0, 1}, 1}, {{1, 1}, 2}}, {}, {}, {1, 1}, -1), false},
        {"degenerate minimum", Make({}, {}, {{{1, 1}, 2}, {{1, 0}, 1}, {{0, 1}, 1}}, {2, 1}, 1), false},
    };
    return cases;
}

class LpRanges : public SolverRun {
protected:
    // Reads the same print file twice, once for the point and its duals and once for the ranges.
    // The outcome is checked with EXPECT because gtest's ASSERT macros cannot be used in a
    // function that returns a value; a run that is not optimal therefore still goes on to the
    // file.
    ReportedRanges Solve(const LpProblem& p, LpReported& reported) {
        LoadProblem(store, p, dir.File("run"));
        store.Run.Ranges = true;
        SolveLinearProgram(store, ui);
        EXPECT_EQ(store.LastOutcome, RunOutcome::Optimal);
        reported = ReadPrintFile(dir.File("run.prn"), p);
        return ReadRanges(FileLines("run.prn"));
    }
};

// The coefficients count from 0 and the point from 1, so x needs one element more than a. Costs
// {3, 5} at x1 = 2, x2 = 6 give 36.
double Dot(const std::vector<double>& a, const std::vector<double>& x) {
    double v = 0;
    for (std::size_t j = 0; j < a.size(); ++j) v += a[j] * x[j + 1];
    return v;
}

// Moves each cost and each right-hand side to just inside and just outside
// its range and re-solves by vertex enumeration.
TEST_F(LpRanges, HoldJustInsideAndFailJustOutsideOnReSolve) {
    for (const RangeCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        LpReported reported;
        const ReportedRanges ranges = Solve(c.problem, reported);
        const LpProblem& p = c.problem;
        // The loops below index these lists by variable and by row, so a wrong count has to end
        // the test here.
        ASSERT_EQ(ranges.costs.size(), static_cast<std::size_t>(p.Vars()));
        ASSERT_EQ(ranges.rhs.size(), static_cast<std::size_t>(p.Rows()));
        const VertexOptimum base = SolveByVertices(p);
        ASSERT_EQ(base.status, VertexOptimum::Status::Optimal);
        EXPECT_NEAR(reported.objective, base.value, 1e-9 * (1 + std::fabs(base.value)));
        // `better` is positive when a is a better objective value than b.
        const auto better = [&](double a, double b) { return p.sense == 1 ? b - a : a - b; };

        // Collected over the costs and the right-hand sides together; one range with an end at its
        // own value is enough for a degenerate case.
        bool oneSided = false;
        for (int j = 1; j <= p.Vars(); ++j) {
            SCOPED_TRACE("cost of x" + std::to_string(j));
            const Range& r = ranges.costs[static_cast<std::size_t>(j - 1)];
            EXPECT_EQ(r.value, p.cost[static_cast<std::size_t>(j - 1)]);
            // Recomputed from the reported duals, with the same sign for both senses. In the third
            // case x3 costs 1 and appears only in row 1, whose dual is 2, so its reduced cost is
            // -1.
            double reduced = r.value;
            for (int i = 1; i <= p.Rows(); ++i)
                reduced -= p.Row(i).a[static_cast<std::size_t>(j - 1)] * reported.dual[static_cast<std::size_t>(i)];
            EXPECT_NEAR(r.dual, reduced, 1e-9) << "reduced cost c - A'y";
            EXPECT_LE(r.lowest, r.value);
            EXPECT_GE(r.highest, r.value);
            oneSided = oneSided || r.lowest == r.value || r.highest == r.value;
            // A moved cost leaves the feasible region alone, so the reported point stays feasible
            // and only its value needs comparing with the new optimum. Comparing values rather
            // than points also allows for ties between vertices.
            const auto check = [&](double cost, bool inside) {
                LpProblem moved = p;
                moved.cost[static_cast<std::size_t>(j - 1)] = cost;
                const VertexOptimum o = SolveByVertices(moved);
                const double atReported = Dot(moved.cost, reported.x);
                if (inside) {
                    EXPECT_EQ(o.status, VertexOptimum::Status::Optimal) << cost;
                    EXPECT_NEAR(o.value, atReported, 1e-9 * (1 + std::fabs(o.value))) << cost;
                } else {
                    // For x1 of the classic maximum the upper end is 7.5 and the step 0.00085. At
                    // 7.50085 the point (2, 6) is worth 45.0017 but (4, 3) is worth 45.0034, a gap
                    // far above the 1e-9 allowed for rounding. An unbounded problem has no value
                    // to compare, so its status is tested first.
                    EXPECT_TRUE(o.status == VertexOptimum::Status::Unbounded || better(o.value, atReported) > 1e-9)
                        << "cost " << cost << " outside the range still leaves the point optimal";
                }
            };
            // The second number points into the range: up from the lowest end, down from the
            // highest. Adding the step along it lands inside, subtracting it lands outside.
            for (const auto& [end, inward] : {std::pair{r.lowest, 1.0}, std::pair{r.highest, -1.0}}) {
                if (std::isinf(end)) {
                    // An open end has no outside, so one distant move away from the value is
                    // checked instead. The cost 5 of x2 in the classic maximum goes to 605.
                    check(Far(r.value, -inward), true);
                    continue;
                }
                // This counts as inside only while the range is wider than the step; in a narrower
                // one it would pass the opposite end.
                check(end + inward * Step(end), true);
                if (c.exactEnds) check(end - inward * Step(end), false);
            }
        }
        for (int i = 1; i <= p.Rows(); ++i) {
            SCOPED_TRACE("right-hand side of row " + std::to_string(i));
            const Range& r = ranges.rhs[static_cast<std::size_t>(i - 1)];
            EXPECT_EQ(r.value, p.Row(i).b);
            // Both numbers are read from the same print file, so they must agree exactly, unlike
            // the reduced cost, which is recomputed here with rounding.
            EXPECT_EQ(r.dual, reported.dual[static_cast<std::size_t>(i)]);
            oneSided = oneSided || r.lowest == r.value || r.highest == r.value;
            const auto check = [&](double rhs, bool inside) {
                LpProblem moved = p;
                const int l = static_cast<int>(p.less.size());
                const int e = static_cast<int>(p.equal.size());
                // Turns the running row number into a place in one of the three lists. With two
                // less rows and one equality, row 4 is greater[0]. The reference is into the copy,
                // so p stays as it was for the next move.
                LpRow& row = i <= l ? moved.less[static_cast<std::size_t>(i - 1)]
                             : i <= l + e ? moved.equal[static_cast<std::size_t>(i - l - 1)]
                                          : moved.greater[static_cast<std::size_t>(i - l - e - 1)];
                row.b = rhs;
                const VertexOptimum o = SolveByVertices(moved);
                // Within the range the optimum moves in a straight line with the dual as its
                // slope. Row 3 of the classic maximum has dual 1, so raising 18 to 23.9975
                // predicts 36 + 5.9975 = 41.9975.
                const double predicted = reported.objective + r.dual * (rhs - r.value);
                if (inside) {
                    EXPECT_EQ(o.status, VertexOptimum::Status::Optimal) << rhs;
                    EXPECT_NEAR(o.value, predicted, 1e-9 * (1 + std::fabs(predicted))) << rhs;
                } else {
                    // Past the end the problem may have no optimum, or the slope changes. With row
                    // 3 at 24.0025 the prediction is 42.0025, but the optimum stays at 42 because
                    // the other two rows hold x at (4, 6).
                    EXPECT_TRUE(o.status != VertexOptimum::Status::Optimal ||
                                std::fabs(o.value - predicted) > 1e-9 * (1 + std::fabs(predicted)))
                        << "right-hand side " << rhs << " outside the range keeps the dual value";
                }
            };
            for (const auto& [end, inward] : {std::pair{r.lowest, 1.0}, std::pair{r.highest, -1.0}}) {
                if (std::isinf(end)) {
                    check(Far(r.value, -inward), true);
                    continue;
                }
                check(end + inward * Step(end), true);
                if (c.exactEnds) check(end - inward * Step(end), false);
            }
        }
        // In the degenerate maximum all three rows are tight at (1, 1), so one slack is basic at
        // 0. Lowering that row's right-hand side at all would make it negative, which puts the
        // lowest end at the value itself.
        if (!c.exactEnds) {
            EXPECT_TRUE(oneSided) << "a degenerate optimum has a one-sided range";
        }

        EXPECT_LT(ranges.constraintViolation, 1e-9);
        // The three figures start at -1, which would pass the upper limit; the lower limit is what
        // catches a check record that was never found.
        EXPECT_GE(ranges.constraintViolation, 0);
        EXPECT_LT(ranges.dualViolation, 1e-9);
        EXPECT_GE(ranges.dualViolation, 0);
        EXPECT_LT(ranges.gap, 1e-9);
        EXPECT_GE(ranges.gap, 0);
    }
}

// The classic maximum's ranges, known by hand: the records as other programs read them.
TEST_F(LpRanges, PrintFileRecords) {
    LpReported reported;
    Solve(Cases()[0].problem, reported);
    const std::vector<std::string> lines = FileLines("run.prn");
    std::size_t at = 0;
    while (at < lines.size() && lines[at] != "\"RANGES OF OBJECTIVE COEFFICIENTS:\"") ++at;
    // This also fails when the title is not found, since at then equals the number of lines.
    ASSERT_LT(at + 17, lines.size());
    // The optimum is x = (2, 6). With x1 = (c3 - c2) / 3 and x2 = c2 / 2, keeping x1 between 0 and
    // 4 gives 6 to 18 for c2 and 12 to 24 for c3. Row 1 has slack 2, so its side can fall to 2 and
    // rise without end.
    const std::vector<std::string> expected = {
        "\"RANGES OF OBJECTIVE COEFFICIENTS:\"",
        "\"Variable\",\"Cost\",\"Reduced cost\",\"Lowest\",\"Highest\"",
        "\"x1              \",3,0,0,7.5",
        "\"x2              \",5,0,2,\"Infinity\"",
        "",
        "\"RANGES OF RIGHT-HAND SIDES:\"",
        "\"Constraint\",\"Right-hand side\",\"Dual value\",\"Lowest\",\"Highest\"",
        "\"c1              \",4,0,2,\"Infinity\"",
        "\"c2              \",12,1.5,6,18",
        "\"c3              \",18,1,12,24",
        "",
        "\"Largest constraint violation:\",0",
        "\"Largest dual violation:\",0",
        "\"Duality gap:\",0",
        "\"Verified exactly.\"",
        "",
        "\"Maximum value of the objective function:\",36",
    };
    for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(lines[at + k], expected[k]) << k;
}

// The text report's columns, on a problem with a negative right-hand side
// (ranges in the user's terms, worked by hand: x = (3, 1)).
TEST_F(LpRanges, TextReportSections) {
    LpReported reported;
    const LpProblem p = Make({{{-1, 1}, -2}, {{1, 1}, 10}}, {}, {{{0, 1}, 1}}, {1, 2}, 1);
    Solve(p, reported);
    const std::vector<std::string> lines = FileLines("run.txt");
    std::size_t at = 0;
    while (at < lines.size() && lines[at] != "RANGES OF OBJECTIVE COEFFICIENTS:") ++at;
    ASSERT_LT(at + 16, lines.size());
    // Rows 1 and 3 are tight, so x2 is the side of c3 and x1 is x2 less the side of c1. For c1, x1
    // = 1 - b must stay between 0 and 9, hence -8 to 1, and the cost rises by 1 for each unit b
    // falls, hence the dual -1. For c3 the objective is 3b + 2, hence the dual 3, and c2 allows b
    // up to 4.
    const std::vector<std::string> expected = {
        "RANGES OF OBJECTIVE COEFFICIENTS:",
        "Variable                           Cost                    Reduced cost            Lowest                  Highest",
        " 1  x1                           1.0                     0.0                     0.0              Infinity",
        " 2  x2                           2.0                     0.0                    -1.0              Infinity",
        "",
        "RANGES OF RIGHT-HAND SIDES:",
        "Constraint                         Right-hand side         Dual value              Lowest                  Highest",
        " 1 c1                           -2.0                    -1.0                    -8.0                     1.0",
        " 2 c2                           10.0                     0.0                     4.0              Infinity",
        " 3 c3                            1.0                     3.0                     0.0                     4.0",
        "",
        "Largest constraint violation: 0 ",
        "Largest dual violation: 0 ",
        "Duality gap: 0 ",
        "Verified exactly.",
        "",
    };
    for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(lines[at + k], expected[k]) << k;
}

}  // namespace
}  // namespace opt::test
