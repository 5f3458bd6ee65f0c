// The ranges option of the transportation and assignment reports: the
// reduced costs of unused routes, checked against re-solves with the route's
// cost lowered just past and just short of its reduced cost; the dual values
// of an assignment; and the solution check, which must read 0 on the
// solvers' answers and find every kind of fault planted in a solution.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SolverRun.h"
#include "solvers/common/SolutionCheck.h"
#include "solvers/common/Solvers.h"
#include "solvers/network/AssignmentReport.h"
#include "solvers/network/TransportReport.h"

namespace opt::test {
namespace {

using Matrix = std::vector<std::vector<double>>;

// Solves small transportation and assignment problems and judges the answers by the reports they
// leave on disk. A test loads a table into a fresh store, runs the solver, then takes the print
// file apart with Fields, Section, ReadPlan and ReadCheck, so the figures tested are the ones a
// user would read. The planted-fault tests skip the solver: they hand a made-up solution straight
// to the check and compare its three measures with figures worked out by hand. Loading must come
// first in either path, since the store does not exist before it.
struct Transport {
    const char* name;
    Matrix cost;
    std::vector<double> supply;
    std::vector<double> demand;
};

// The fields of a print-file record: quoted texts without their quotes,
// numbers as written.
std::vector<std::string> Fields(const std::string& line) {
    // A quote only switches the quoted state and is dropped, so a comma inside quotes stays in its
    // field: "a,b",4 gives a,b and 4. An empty line gives no fields at all, so callers that index
    // the result must not pass one.
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    for (const char c : line) {
        if (c == '"') quoted = !quoted;
        else if (c == ',' && !quoted) {
            fields.push_back(field);
            field.clear();
        } else field += c;
    }
    // The last field has no comma after it and is added here. A line that ends in a comma
    // therefore yields a final empty field.
    if (!line.empty()) fields.push_back(field);
    return fields;
}

// For a label of blanks only, find_last_not_of returns npos, and npos + 1 wraps round to 0, so the
// result is empty.
std::string Trimmed(const std::string& label) { return label.substr(0, label.find_last_not_of(' ') + 1); }

// The records from the one after `title` (and its heading, when `heading`)
// up to the next empty line or the record `end`.
std::vector<std::vector<std::string>> Section(const std::vector<std::string>& lines, const std::string& title,
                                              bool heading, const std::string& end = "") {
    std::vector<std::vector<std::string>> records;
    std::size_t k = 0;
    while (k < lines.size() && lines[k] != "\"" + title + "\"") ++k;
    // When the title is missing, k already equals the number of lines and the loop never starts,
    // so an absent section comes back empty. The test for an empty line also comes before Fields,
    // which keeps fields[0] valid below.
    for (k += heading ? 2 : 1; k < lines.size() && !lines[k].empty(); ++k) {
        std::vector<std::string> fields = Fields(lines[k]);
        // The end record itself is not returned. It is needed where one list follows another with
        // no empty line between them, as the row duals do before the column duals.
        if (fields[0] == end) break;
        records.push_back(std::move(fields));
    }
    return records;
}

struct Check {
    // Every figure starts at -1, which marks one that no record has supplied; 0 could not serve,
    // because it is the reading expected of a good solution.
    double constraint = -1, dual = -1, gap = -1;
};

// Looks for the three labels anywhere in the print file, so it doesn't depend on where the check
// is printed. Only records of exactly two fields count, a label and its figure.
Check ReadCheck(const std::vector<std::string>& lines) {
    Check check;
    for (const std::string& line : lines) {
        const std::vector<std::string> f = Fields(line);
        if (f.size() != 2) continue;
        if (f[0] == "Largest constraint violation:") check.constraint = std::stod(f[1]);
        if (f[0] == "Largest dual violation:") check.dual = std::stod(f[1]);
        if (f[0] == "Duality gap:") check.gap = std::stod(f[1]);
    }
    return check;
}

// Shared by the solver tests and the planted-fault tests. The load functions replace the store, so
// nothing a previous solve left in it can reach the next one, even within one test.
class NetworkRanges : public SolverRun {
protected:
    // A fresh store for each problem solved.
    std::unique_ptr<Store> problem;

    // The pointer is null until LoadTransport or LoadAssignment has run, so neither this nor
    // Output may be called before the store is made.
    Store& Problem() { return *problem; }

    // Sends the text report to name.txt and the print file to name.prn. The input path is the one
    // the text report is expected to show in its input files line. A test that solves repeatedly
    // uses the same names each time, so it keeps the returned lines instead of going back to the
    // file.
    void Output(const std::string& name) {
        Store& store = Problem();
        store.Run.InputFiles = {"/data/" + name + ".txt", "", "", ""};
        store.Run.LastInput = 0;
        store.Run.OutputPath = dir.File(name + ".prn");
        store.Run.ReportPath = dir.File(name + ".txt");
        store.Run.ToTextFile = true;
        store.Run.ToPrintFile = true;
        store.Run.ToScreen = false;
    }

    // Fills the store as GO and the reader leave it: sources S1, S2, ...
    // and sinks T1, T2, ...
    void LoadTransport(const Transport& t, bool ranges) {
        problem = std::make_unique<Store>();
        Store& store = Problem();
        const int S = static_cast<int>(t.supply.size()), D = static_cast<int>(t.demand.size());
        store.Run.Kind = Kind::Transportation;
        store.Run.Ranges = ranges;
        store.Run.LessCount = static_cast<std::int16_t>(S);
        store.Run.VarCount = static_cast<std::int16_t>(D);
        // The extra row holds the demands and the extra column the supplies. Indices start at 1:
        // costs {{4, 6}, {5, 3}} with supplies 30, 25 and demands 20, 30 put 25 in Data(2, 3) and
        // 20 in Data(3, 1).
        store.Run.RowCount = static_cast<std::int16_t>(S + 1);
        store.Run.ColCount = static_cast<std::int16_t>(D + 1);
        // AllocateProblem takes no sizes of its own, so the counts above have to be set first, and
        // Data and the labels may be filled only afterwards.
        ASSERT_TRUE(store.AllocateProblem());
        for (int i = 1; i <= S; ++i) {
            for (int j = 1; j <= D; ++j) store.Data(i, j) = t.cost[i - 1][j - 1];
            store.Data(i, D + 1) = t.supply[i - 1];
            store.RowLabels[i] = MakeLabel("S" + std::to_string(i));
        }
        for (int j = 1; j <= D; ++j) {
            store.Data(S + 1, j) = t.demand[j - 1];
            store.ColumnLabels[j] = MakeLabel("T" + std::to_string(j));
        }
        Output("plan");
    }

    // Solves and returns the print file's lines.
    std::vector<std::string> SolveTransport(const Transport& t, bool ranges = true) {
        LoadTransport(t, ranges);
        SolveTransportation(Problem(), ui);
        // An EXPECT, because the fatal ASSERT macros return without a value and can't be used in a
        // function that returns one.
        EXPECT_EQ(Problem().LastOutcome, RunOutcome::Optimal);
        return FileLines("plan.prn");
    }

    // The values must form a square table. A sense of 1 asks for the smallest total and -1 for the
    // largest.
    void LoadAssignment(const Matrix& values, int sense) {
        problem = std::make_unique<Store>();
        Store& store = Problem();
        const int n = static_cast<int>(values.size());
        store.Run.Kind = Kind::Assignment;
        store.Run.Ranges = true;
        store.Run.Sense = static_cast<std::int16_t>(sense);
        // Unlike a transportation table, this one has no supply column or demand row, so the row
        // and column counts are n itself.
        store.Run.LessCount = store.Run.VarCount = store.Run.RowCount = store.Run.ColCount =
            static_cast<std::int16_t>(n);
        ASSERT_TRUE(store.AllocateProblem());
        for (int i = 1; i <= n; ++i) {
            for (int j = 1; j <= n; ++j) store.Data(i, j) = values[i - 1][j - 1];
            store.RowLabels[i] = MakeLabel("R" + std::to_string(i));
            store.ColumnLabels[i] = MakeLabel("C" + std::to_string(i));
        }
        Output("pairs");
    }
};

// A plan as the print file lists it: quantity by (source, sink) label.
using Plan = std::map<std::pair<std::string, std::string>, double>;

Plan ReadPlan(const std::vector<std::string>& lines) {
    Plan plan;
    for (std::size_t k = 1; k < lines.size(); ++k) {
        const std::vector<std::string> r = Fields(lines[k]);
        if (r[0] == "Total") break;
        plan[{Trimmed(r[0]), Trimmed(r[1])}] = std::stod(r[2]);
    }
    return plan;
}

// Problems whose optimum is unique and not degenerate: every basic cell
// (the balancing source's or sink's too) ships a positive amount and every
// other cell's reduced cost is positive.
const Transport TransportCases[] = {
    {"balanced", {{4, 6, 9}, {5, 3, 8}, {7, 5, 2.5}}, {31, 46, 23}, {34, 41, 25}},
    {"surplus", {{4, 6.5, 9, 5}, {5.5, 3, 8, 7.5}, {7, 5, 2, 6.25}}, {52, 61, 43}, {31, 42, 36, 27}},
    {"shortage", {{3, 7, 4}, {6, 2, 5}}, {20, 30}, {15, 25, 18}},
    {"negative and fractional costs", {{-1.5, 2.25}, {0.5, -3}, {1, 1.75}}, {12, 9, 7}, {13, 15}},
};

class TransportCase : public NetworkRanges, public ::testing::WithParamInterface<Transport> {};

// Solves once with ranges, then twice more for each unused route. A reduced cost is the fall in a
// route's cost at which using it begins to pay: short of it the old plan must stay optimal, past
// it the route must carry something.
TEST_P(TransportCase, UnusedRoutesEnterJustPastTheirReducedCost) {
    const Transport& t = GetParam();
    const std::vector<std::string> lines = SolveTransport(t);
    const Plan plan = ReadPlan(lines);
    const auto unused = Section(lines, "REDUCED COSTS OF UNUSED ROUTES:", true);
    const int S = static_cast<int>(t.supply.size()), D = static_cast<int>(t.demand.size());

    // Not degenerate: S + D - 1 positive basic cells, one more with a
    // balancing node (its cells are the surplus or shortage records).
    int positive = 0;
    // Each comparison adds 0 or 1, so this counts the listed routes that really ship something.
    for (const auto& [route, quantity] : plan) positive += quantity > 0;
    const bool balanced = Section(lines, "Surplus at:", false).empty() && Section(lines, "Shortage at:", false).empty();
    // With a balancing node, the cells that join it to real nodes are not in the plan but appear
    // as surplus or shortage records. In the surplus table, 3 sources and 4 sinks must give 7
    // positive cells in all; the balanced 3 by 3 table must give 5.
    const int spare = static_cast<int>(Section(lines, "Surplus at:", false).size() + Section(lines, "Shortage at:", false).size());
    ASSERT_EQ(positive + spare, S + D - (balanced ? 1 : 0)) << "the fixture must not be degenerate";
    // Every route must be in exactly one of the two lists. For the balanced table that means 5
    // shipped and 4 unused routes, 9 together.
    ASSERT_EQ(static_cast<int>(unused.size() + plan.size()), S * D);

    const Check check = ReadCheck(lines);
    EXPECT_LT(check.constraint, 1e-9);
    // A figure still at -1 would mean that its record was not found, so the lower bound shows that
    // the constraint line was really read.
    EXPECT_GE(check.constraint, 0);
    EXPECT_LT(check.dual, 1e-9);
    EXPECT_LT(check.gap, 1e-9);

    const double step = 1e-3;
    for (const auto& r : unused) {
        const std::pair<std::string, std::string> route{Trimmed(r[0]), Trimmed(r[1])};
        // The digits after the letter are the 1-based position in the table, so S2 leads to cost
        // row 1.
        const int i = std::stoi(route.first.substr(1)), j = std::stoi(route.second.substr(1));
        EXPECT_EQ(std::stod(r[2]), t.cost[i - 1][j - 1]);
        const double reduced = std::stod(r[3]);
        // The step must be smaller than the reduced cost, or the first trial below would raise the
        // route's cost or leave it alone instead of lowering it.
        ASSERT_GT(reduced, step) << "the fixture's optimum must be unique";
        for (const double fall : {reduced - step, reduced + step}) {
            // Each trial starts from the original table, so that only one cost differs from the
            // first solve.
            Transport lowered = t;
            lowered.cost[i - 1][j - 1] -= fall;
            const Plan replan = ReadPlan(SolveTransport(lowered, false));
            // Maps are compared whole and quantities exactly, so a route that appears, vanishes or
            // changes its amount fails. In the other trial the route may be missing from the plan,
            // which counts as shipping 0.
            if (fall < reduced) EXPECT_EQ(replan, plan) << t.name << ": " << r[0] << " to " << r[1];
            else EXPECT_GT(replan.count(route) ? replan.at(route) : 0.0, 0) << t.name << ": " << r[0] << " to " << r[1];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Problems, TransportCase, ::testing::ValuesIn(TransportCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // GoogleTest accepts only letters, digits and underscores in the name
                             // of a parameterised test, so the blanks have to go.
                             for (char& c : name) if (c == ' ') c = '_';
                             return name;
                         });

// S2 to T1 shows how a reduced cost arises: freight 5 less the duals -3 and 4 leaves 4. The same
// duals give the total: 20 x 4 + 30 x 6 - 25 x 3 = 185. S1 has a surplus, so its dual is 0.
TEST_F(NetworkRanges, TransportTextReportPlacesTheNewSectionsBeforeTheInputFiles) {
    LoadTransport({"", {{4, 6}, {5, 3}}, {30, 25}, {20, 30}}, true);
    SolveTransportation(Problem(), ui);
    ExpectFile("plan.txt", {
        "   From source     to sink           Quantity to ship      Freight    Transport Cost",
        " 1 S1               1 T1                         20            4.0              80.0",
        " 1 S1               2 T2                          5            6.0              30.0",
        " 2 S2               2 T2                         25            3.0              75.0",
        "Total                                            50                            185.0",
        "",
        "Surplus at:",
        " 1 S1                                             5",
        "",
        "Dual variable values",
        "At source:",
        " 1 S1                                0.0",
        " 2 S2                               -3.0",
        "At sink:",
        " 1 T1                                4.0",
        " 2 T2                                6.0",
        "",
        "REDUCED COSTS OF UNUSED ROUTES:",
        "   From source     to sink                                 Freight    Reduced cost",
        " 2 S2               1 T1                                       5.0               4.0",
        "",
        "Largest constraint violation: 0 ",
        "Largest dual violation: 0 ",
        "Duality gap: 0 ",
        "",
        "Input file(s): /data/plan.txt",
        "",
        "Output file: {path}  03-07-2024  14:05:09",
    });
}

TEST_F(NetworkRanges, RangesOffLeavesTheTransportReportAsItWas) {
    const Transport t = TransportCases[1];
    const std::vector<std::string> off = SolveTransport(t, false);
    const std::vector<std::string> on = SolveTransport(t, true);
    // Without this the comparison below would also pass if the option had no effect, since there
    // would be nothing to strip.
    ASSERT_GT(on.size(), off.size());
    std::vector<std::string> stripped;
    bool inside = false;
    for (const std::string& line : on) {
        // The title switches skipping on before the line is tested, so it is dropped; the input
        // files record switches it off first, so it is kept. The empty line before the title also
        // stays and takes the place of the skipped one before the input files.
        if (line == "\"REDUCED COSTS OF UNUSED ROUTES:\"") inside = true;
        if (line.rfind("\"Input file(s):\"", 0) == 0) inside = false;
        if (!inside) stripped.push_back(line);
    }
    EXPECT_EQ(stripped, off);
}

struct Assignment {
    const char* name;
    Matrix values;
    int sense;
};

// One table is solved in both directions, with best totals of 32 and 53, so a sense that was
// ignored would show. The negative table has its best total, 10.5, where every row takes its
// largest value, and the last case is the smallest table there can be.
const Assignment AssignmentCases[] = {
    {"minimum", {{9, 11, 14, 11}, {6, 15, 13, 13}, {12, 13, 6, 8}, {11, 9, 10, 12}}, 1},
    {"maximum", {{9, 11, 14, 11}, {6, 15, 13, 13}, {12, 13, 6, 8}, {11, 9, 10, 12}}, -1},
    {"negative values maximised", {{-4, 2.5, -1}, {3, -2, 0.25}, {-7, 1, 5}}, -1},
    {"one row", {{-3}}, 1},
};

class AssignmentCase : public NetworkRanges, public ::testing::WithParamInterface<Assignment> {};

// The reported duals, read back from the print file, bound every value from
// the right side and add up to the total; the check agrees.
TEST_P(AssignmentCase, DualsBoundEveryValueAndMeetTheTotal) {
    const Assignment& a = GetParam();
    const int n = static_cast<int>(a.values.size());
    LoadAssignment(a.values, a.sense);
    SolveAssignment(Problem(), ui);
    ASSERT_EQ(Problem().LastOutcome, RunOutcome::Optimal);
    const std::vector<std::string> lines = FileLines("pairs.prn");

    // The column list follows directly, with no empty line between, so its title has to end the
    // row list.
    const auto rows = Section(lines, "At row:", false, "At column:");
    const auto columns = Section(lines, "At column:", false);
    ASSERT_EQ(static_cast<int>(rows.size()), n);
    ASSERT_EQ(static_cast<int>(columns.size()), n);
    double duals = 0;
    for (int i = 0; i < n; ++i) {
        duals += std::stod(rows[i][1]) + std::stod(columns[i][1]);
        // The sense turns both directions into one test: u + v may not exceed the value when
        // minimising nor fall below it when maximising. With u = 4, v = 0 and a value of 1 under
        // sense -1, the product is -3 and passes.
        for (int j = 0; j < n; ++j)
            EXPECT_LE(a.sense * (std::stod(rows[i][1]) + std::stod(columns[j][1]) - a.values[i][j]), 1e-12)
                << a.name << ": row " << i + 1 << ", column " << j + 1;
    }
    double total = 0;
    for (const std::string& line : lines)
        if (Fields(line).size() == 2 && Fields(line)[0] == (a.sense == 1 ? "Minimum" : "Maximum"))
            total = std::stod(Fields(line)[1]);
    // Every pairing uses each row and column once, so the sum of the duals bounds the total of any
    // pairing. A total that meets this bound is therefore optimal.
    EXPECT_NEAR(duals, total, 1e-12);
    const Check check = ReadCheck(lines);
    EXPECT_LT(check.constraint, 1e-12);
    EXPECT_LT(check.dual, 1e-12);
    EXPECT_LT(check.gap, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Problems, AssignmentCase, ::testing::ValuesIn(AssignmentCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name) if (c == ' ') c = '_';
                             return name;
                         });

TEST_F(NetworkRanges, AssignmentReportsGainDualsAndTheCheck) {
    LoadAssignment({{4, 1}, {2, 5}}, -1);
    SolveAssignment(Problem(), ui);
    const std::vector<std::string> text = FileLines("pairs.txt");
    // Stops at the row heading because the duals of this table are not unique: raising both row
    // duals by 1 and lowering both column duals by 1 serves as well. The lines after it are
    // checked by position only.
    const std::vector<std::string> expected{
        "    Assign                   to                       Value",
        " 1  R1                   1  C1                            4.0",
        " 2  R2                   2  C2                            5.0",
        "Maximum                                                   9.0",
        "",
        "Dual variable values",
        "At row:",
    };
    ASSERT_GE(text.size(), expected.size() + 9);
    EXPECT_EQ(std::vector<std::string>(text.begin(), text.begin() + static_cast<long>(expected.size())), expected);
    // Two row duals, the column heading and two column duals fill offsets 0 to 4, which puts the
    // empty line at 5 and the three check lines at 6 to 8.
    EXPECT_EQ(text[expected.size() + 5], "");
    EXPECT_EQ(text[expected.size() + 6], "Largest constraint violation: 0 ");
    EXPECT_EQ(text[expected.size() + 9], "");
    EXPECT_EQ(text[expected.size() + 10].rfind("Input file(s):", 0), 0u);

    const std::vector<std::string> print = FileLines("pairs.prn");
    EXPECT_EQ(print[3], "\"Maximum\",9");
    EXPECT_EQ(print[4], "");
    EXPECT_EQ(print[5], "\"Dual variable values\"");
    EXPECT_EQ(print[6], "\"At row:\"");
}

// A solution with one planted fault; the check must measure it.
struct Fault {
    const char* name;
    // The entries in the table are lambdas without captures, which convert to this plain function
    // pointer.
    void (*plant)(TransportSolution&);
    double constraint, dual, gap;
};

// 2 x 2, supplies 5 and 5, demands 4 and 6: ship 4 and 1 from S1, 5 from S2
// at a cost of 11; duals u = (0, -1), v = (1, 2).
TransportSolution SmallPlan(TransportSolution::Balance balance) {
    // The vectors of duals, supplies and demands start with an unused 0, because sources and sinks
    // are numbered from 1. A route reads source, sink, quantity, unit cost. The duals give 0 x 5 -
    // 1 x 5 + 1 x 4 + 2 x 6 = 11, equal to the cost, so the unspoiled plan has no gap.
    TransportSolution s;
    s.Sources = s.Sinks = 2;
    s.Case = balance;
    s.Routes = {{1, 1, 4, 1}, {1, 2, 1, 2}, {2, 2, 5, 1}};
    s.RowDual = {0, 0, -1};
    s.ColumnDual = {0, 1, 2};
    s.Supply = {0, 5, 5};
    s.Demand = {0, 4, 6};
    return s;
}

// The last three numbers are the expected constraint violation, dual violation and gap. The short
// shipment leaves S1 and T1 one unit off and costs 10 against a dual total of 11.
const Fault TransportFaults[] = {
    {"none", [](TransportSolution&) {}, 0, 0, 0},
    {"duals shifted by a constant", [](TransportSolution& s) {
         // Adding 3 to the source duals and taking 3 from the sink duals changes no sum u + v, and
         // with 10 units on each side the dual total stays 11.
         s.RowDual = {0, 3, 2};
         s.ColumnDual = {0, -2, -1};
     }, 0, 0, 0},
    {"short shipment", [](TransportSolution& s) { s.Routes[0].Quantity = 3; }, 1, 0, 1},
    {"negative shipment round a cycle", [](TransportSolution& s) {
         // All row and column sums still agree, so only the sign of -0.5 breaks a constraint. The
         // cost falls to 4.5 + 1 - 1.5 + 5.5 = 9.5, which is 1.5 below the dual total.
         s.Routes = {{1, 1, 4.5, 1}, {1, 2, 0.5, 2}, {2, 1, -0.5, 3}, {2, 2, 5.5, 1}};
     }, 0.5, 0, 1.5},
    {"source dual too high", [](TransportSolution& s) { s.RowDual[2] = -0.5; }, 0, 0.5, 2.5},
    {"sink dual too low", [](TransportSolution& s) { s.ColumnDual[1] = 0; }, 0, 0, 4},
    // With a surplus a source may ship less than its supply, but its dual
    // must then be 0 and no other source's dual above it.
    {"surplus at a source with a dual", [](TransportSolution& s) {
         // S2 ships 5 of 7, which a surplus allows, but its dual of -1 now counts 7 times: the
         // dual total drops to 9 against a cost of 11.
         s.Case = TransportSolution::Balance::Surplus;
         s.Supply[2] = 7;
     }, 0, 0, 2},
    {"surplus shipped beyond supply", [](TransportSolution& s) {
         // S1 ships 5 from a supply of 4. Its dual is 0, so the changed supply does not move the
         // dual total and no gap opens.
         s.Case = TransportSolution::Balance::Surplus;
         s.Supply[1] = 4;
     }, 1, 0, 0},
    {"shortage below demand", [](TransportSolution& s) {
         // T1 receives 4 of 7, which a shortage allows, but its dual of 1 counts for all 7 and
         // lifts the dual total to 14.
         s.Case = TransportSolution::Balance::Shortage;
         s.Demand[1] = 7;
     }, 0, 0, 3},
};

TEST_F(NetworkRanges, TransportCheckMeasuresEachPlantedFault) {
    // The costs must match those in SmallPlan. Some faults change the solution's supplies or
    // demands and not the store's, and the expected figures follow the solution.
    LoadTransport({"", {{1, 2}, {3, 1}}, {5, 5}, {4, 6}}, true);
    for (const Fault& fault : TransportFaults) {
        // A new plan for each fault keeps the faults from adding up; those for unequal totals also
        // change the balance set here.
        TransportSolution s = SmallPlan(TransportSolution::Balance::Equal);
        fault.plant(s);
        const SolutionCheck check = CheckTransportation(Problem(), s);
        EXPECT_DOUBLE_EQ(check.ConstraintViolation, fault.constraint) << fault.name;
        EXPECT_DOUBLE_EQ(check.DualViolation, fault.dual) << fault.name;
        EXPECT_DOUBLE_EQ(check.DualityGap, fault.gap) << fault.name;
    }
}

TEST_F(NetworkRanges, AssignmentCheckMeasuresEachPlantedFault) {
    // Maximising {{4, 1}, {2, 5}}: R1 to C1, R2 to C2, total 9; duals
    // u = (4, 5), v = (0, 0) hold every value from above.
    LoadAssignment({{4, 1}, {2, 5}}, -1);
    struct Case {
        const char* name;
        // Entry i is the column given to row i; entry 0 is unused, as in the dual vectors.
        std::vector<int> column;
        std::vector<double> u, v;
        double constraint, dual, gap;
    };
    // Two rows in C1 total 4 + 2 = 6 against duals of 9, a gap of 3, with C1 used once too often.
    // A dual of 4 falls 1 short of the value 5. Negated duals miss that 5 by 10 and sum to -9,
    // which is 18 away from 9.
    const Case cases[] = {
        {"optimal", {0, 1, 2}, {0, 4, 5}, {0, 0, 0}, 0, 0, 0},
        {"two rows in one column", {0, 1, 1}, {0, 4, 5}, {0, 0, 0}, 1, 0, 3},
        {"dual below a value", {0, 1, 2}, {0, 4, 4}, {0, 0, 0}, 0, 1, 1},
        {"signs of a minimisation", {0, 1, 2}, {0, -4, -5}, {0, 0, 0}, 0, 10, 18},
    };
    for (const Case& c : cases) {
        AssignmentSolution s;
        s.Size = 2;
        s.Sense = -1;
        s.Column = c.column;
        s.Duals = AssignmentSolution::DualValues{c.u, c.v};
        const SolutionCheck check = CheckAssignment(Problem(), s);
        EXPECT_DOUBLE_EQ(check.ConstraintViolation, c.constraint) << c.name;
        EXPECT_DOUBLE_EQ(check.DualViolation, c.dual) << c.name;
        EXPECT_DOUBLE_EQ(check.DualityGap, c.gap) << c.name;
    }
}

}  // namespace
}  // namespace opt::test
