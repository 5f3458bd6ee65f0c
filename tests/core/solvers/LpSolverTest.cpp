#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>

#include "LpTestProblems.h"
#include "RecordingUi.h"
#include "SolverRun.h"
#include "TempDir.h"
#include "solvers/common/Solvers.h"
#include "solvers/lp/LinearProgram.h"
#include "solvers/lp/RevisedSimplex.h"

namespace opt::test {
namespace {

class LpSolve : public SolverRun {
protected:
    void Solve(const LpProblem& p) {
        LoadProblem(store, p, dir.File("run"));
        SolveLinearProgram(store, ui);
    }
    std::string TextPath() const { return dir.File("run.txt"); }
    std::string PrintPath() const { return dir.File("run.prn"); }
    bool Written() const {
        return std::filesystem::exists(TextPath()) || std::filesystem::exists(PrintPath());
    }
    // Solves and checks the optimum independently.
    LpReported SolveOptimal(const LpProblem& p) {
        Solve(p);
        EXPECT_EQ(store.LastOutcome, RunOutcome::Optimal);
        EXPECT_EQ(store.StatusCode, 0);
        const LpReported s = ReadPrintFile(PrintPath(), p);
        ExpectOptimal(p, s);
        return s;
    }
    void ExpectRunEndedWithoutReport() {
        EXPECT_FALSE(Written());
        EXPECT_EQ(ui.Captions("SetupForm").back(), "Linear Programming");
        EXPECT_TRUE(ui.PointerRestored());
    }
};

// max 3x1 + 5x2: x1 <= 4, 2x2 <= 12, 3x1 + 2x2 <= 18; optimum (2, 6), value 36.
LpProblem ClassicMaximum() {
    LpProblem p;
    p.less = {{{1, 0}, 4}, {{0, 2}, 12}, {{3, 2}, 18}};
    p.cost = {3, 5};
    p.sense = -1;
    return p;
}

TEST_F(LpSolve, OnlyLessRowsStartInPhaseTwo) {
    const LpProblem p = ClassicMaximum();
    LoadProblem(store, p, dir.File("run"));
    std::vector<double> before;
    for (int c = 1; c < store.Data.Cols(); ++c)
        for (int r = 0; r < store.Data.Rows(); ++r) before.push_back(store.Data(r, c));
    SolveLinearProgram(store, ui);
    ASSERT_EQ(store.LastOutcome, RunOutcome::Optimal);
    const LpReported s = ReadPrintFile(PrintPath(), p);
    ExpectOptimal(p, s);
    // The iterations leave the matrix alone: only column 0 receives the slacks.
    std::size_t k = 0;
    for (int c = 1; c < store.Data.Cols(); ++c)
        for (int r = 0; r < store.Data.Rows(); ++r) EXPECT_EQ(store.Data(r, c), before[k++]) << r << "," << c;
    EXPECT_EQ(store.Data(1, 0), 2);

    EXPECT_DOUBLE_EQ(s.x[1], 2);
    EXPECT_DOUBLE_EQ(s.x[2], 6);
    EXPECT_DOUBLE_EQ(s.objective, 36);
    EXPECT_EQ(store.Iterations, 2);
    EXPECT_EQ(ui.Count(Event::Type::ProcessEvents), 2);
    EXPECT_EQ(store.RhsShifted, 0);
    EXPECT_EQ(TempDir::Read(TextPath()).find("Artificial"), std::string::npos);

    const std::vector<std::string> captions = {
        "Working ...", "Setting up slacks, artificials and basis labels.",
        "Revised Simplex Method    iteration 1", "Revised Simplex Method    iteration 2",
        "Writing results...", "Linear Programming"};
    EXPECT_EQ(ui.Captions("SetupForm"), captions);
    EXPECT_TRUE(ui.PointerRestored());
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.LastMessage().text, "OPT has arrived at a solution.\rThe solution is filed in:\r" + PrintPath());
    EXPECT_EQ(ui.LastMessage().title, "OPT - Solution");
    EXPECT_EQ(ui.LastMessage().icon, Icon::Information);
}

TEST_F(LpSolve, EqualAndGreaterRowsNeedPhaseOne) {
    // min 2x1 + 3x2: x1 <= 10, x1 - x2 = 1, x1 + x2 >= 4; optimum (2.5, 1.5), value 9.5.
    LpProblem p;
    p.less = {{{1, 0}, 10}};
    p.equal = {{{1, -1}, 1}};
    p.greater = {{{1, 1}, 4}};
    p.cost = {2, 3};
    const LpReported s = SolveOptimal(p);
    EXPECT_DOUBLE_EQ(s.x[1], 2.5);
    EXPECT_DOUBLE_EQ(s.x[2], 1.5);
    EXPECT_DOUBLE_EQ(s.objective, 9.5);
    EXPECT_NE(TempDir::Read(TextPath()).find("Artificial 5 through 6 \r\n"), std::string::npos);
}

TEST_F(LpSolve, NegativeRightHandSideIsShiftedOutOfSight) {
    // Row 2 (x1 - x2 <= -1) has a negative right-hand side; the auxiliary
    // row goes after the = row and the >= row keeps its number 4.
    LpProblem p;
    p.less = {{{1, 1, 1}, 10}, {{1, -1, 0}, -1}};
    p.equal = {{{1, 2, 1}, 8}};
    p.greater = {{{3, 1, 0}, 3}};
    p.cost = {2, 3, 1};
    const LpReported s = SolveOptimal(p);
    EXPECT_EQ(store.RhsShifted, -1);
    EXPECT_EQ(store.Run.VarCount, 4);
    EXPECT_EQ(store.Run.EqualCount, 2);

    const std::vector<std::string> lines = ReadLines(TextPath());
    ASSERT_GT(lines.size(), 6u);
    EXPECT_EQ(lines[1], "Your Variables 1 through 3 ");
    EXPECT_EQ(lines[2], "Slack      5 through 6 ");
    EXPECT_EQ(lines[3], "Surplus    7 through 7 ");
    EXPECT_EQ(lines[4], "Artificial 8 through 10 ");
    EXPECT_EQ(lines[5], " 4 Constraints: 2 <=,  1 =,  1 >=");
    std::vector<std::string> numbers;
    bool inDuals = false;
    for (const auto& line : lines) {
        if (line.rfind("Constraint ", 0) == 0) inDuals = true;
        else if (line.empty()) inDuals = false;
        else if (inDuals) numbers.push_back(line.substr(0, 19));
        EXPECT_EQ(line.find(" x4 "), std::string::npos) << "auxiliary variable listed: " << line;
    }
    const std::vector<std::string> expected = {" 1 c1              ", " 2 c2              ",
                                               " 3 c3              ", " 4 c4              "};
    EXPECT_EQ(numbers, expected);
    EXPECT_GE(s.x[2], s.x[1] + 1 - 1e-9);
}

TEST_F(LpSolve, MaximisingIsMinimisingTheNegatedObjective) {
    LpProblem max = ClassicMaximum();
    max.greater = {{{1, 1}, 1}};
    LpProblem min = max;
    min.sense = 1;
    for (double& c : min.cost) c = -c;
    const LpReported a = SolveOptimal(max);
    Store second;
    RecordingUi ui2;
    TempDir dir2;
    LoadProblem(second, min, dir2.File("run"));
    SolveLinearProgram(second, ui2);
    const LpReported b = ReadPrintFile(dir2.File("run.prn"), min);
    ExpectOptimal(min, b);
    for (int j = 1; j <= 2; ++j) EXPECT_DOUBLE_EQ(a.x[static_cast<std::size_t>(j)], b.x[static_cast<std::size_t>(j)]);
    EXPECT_DOUBLE_EQ(a.objective, -b.objective);
    for (int i = 1; i <= 4; ++i)
        EXPECT_DOUBLE_EQ(a.dual[static_cast<std::size_t>(i)], -b.dual[static_cast<std::size_t>(i)]) << i;
    EXPECT_DOUBLE_EQ(a.dual[2], 1.5);
}

// The objective is c.x of the reported values, never the table's objective
// cell: with a right-hand side of 10^15 (the "no bound" of many MPS writers)
// that cell is a difference of terms near 10^15 and loses the value.
TEST_F(LpSolve, ObjectiveIsTheCostOfTheReportedPointWhateverTheRightHandSides) {
    LpProblem p;
    p.less = {{{1, 1}, 4}, {{1, 0}, 1e15}};
    p.cost = {3, 2};
    p.sense = -1;
    const LpReported s = SolveOptimal(p);
    EXPECT_EQ(s.x[1], 4);
    EXPECT_EQ(s.x[2], 0);
    EXPECT_EQ(s.objective, 12);
    const std::vector<std::string> lines = FileLines("run.txt");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Maximum value of the objective function: 12.0"), lines.end());
}

TEST_F(LpSolve, UnboundedColumnIsNamedByNumber) {
    // max x1 + x2: x1 - x2 <= 1. x1 enters first, then column 2 has no limit.
    LpProblem p;
    p.less = {{{1, -1}, 1}};
    p.cost = {1, 1};
    p.sense = -1;
    Solve(p);
    EXPECT_EQ(store.LastOutcome, RunOutcome::Unbounded);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.LastMessage().text, "Variable  2 is unbounded.");
    EXPECT_EQ(ui.LastMessage().title, "OPT - Revised Simplex");
    EXPECT_EQ(ui.LastMessage().icon, Icon::Warning);
    ExpectRunEndedWithoutReport();
}

TEST_F(LpSolve, InfeasibleConstraintsSuggestALargerToleranceOnlyWhenSmall) {
    struct Case {
        double tolerance;
        const char* text;
    };
    const Case cases[] = {
        {0.000001, "Constraints have no feasible solution.\rTry a larger error tolerance."},
        {0.0009, "Constraints have no feasible solution.\rTry a larger error tolerance."},
        {0.001, "Constraints have no feasible solution."},
        {0.1, "Constraints have no feasible solution."},
    };
    for (const Case& c : cases) {
        Store s;
        RecordingUi u;
        TempDir d;
        LpProblem p;  // x1 <= 1 and x1 >= 2
        p.less = {{{1}, 1}};
        p.greater = {{{1}, 2}};
        p.cost = {1};
        p.tolerance = c.tolerance;
        LoadProblem(s, p, d.File("run"));
        SolveLinearProgram(s, u);
        EXPECT_EQ(s.LastOutcome, RunOutcome::Infeasible);
        ASSERT_EQ(u.Messages().size(), 1u);
        EXPECT_EQ(u.LastMessage().text, c.text) << c.tolerance;
        EXPECT_EQ(u.LastMessage().title, "OPT - Revised Simplex");
        EXPECT_FALSE(std::filesystem::exists(d.File("run.txt")));
    }
}

TEST_F(LpSolve, AbortEndsTheRunBeforeThePivotWithoutMessage) {
    ui.onProcessEvents = [this] { store.AbortRequest = true; };
    Solve(ClassicMaximum());
    EXPECT_EQ(store.LastOutcome, RunOutcome::Aborted);
    EXPECT_EQ(store.Iterations, 1);
    EXPECT_EQ(ui.Count(Event::Type::ProcessEvents), 1);
    EXPECT_TRUE(ui.Messages().empty());
    ExpectRunEndedWithoutReport();
}

TEST_F(LpSolve, ArtificialLeftBasicAtZeroCannotLeaveItsRow) {
    // -x1 - x2 = 0 forces x1 = x2 = 0. Phase one ends at once with the
    // artificial basic at 0; left in the basis, phase two would raise x1 to 2
    // (the artificial to 2) and report -2 for a point that breaks the = row.
    LpProblem p;
    p.less = {{{1, 1}, 2}};
    p.equal = {{{-1, -1}, 0}};
    p.cost = {-1, 0};
    const LpReported s = SolveOptimal(p);
    EXPECT_DOUBLE_EQ(s.objective, 0);
}

TEST_F(LpSolve, RedundantEqualityKeepsItsArtificialAtZero) {
    // The second = row repeats the first; its artificial cannot leave and must stay 0.
    LpProblem p;
    p.less = {{{1, 0}, 5}};
    p.equal = {{{1, 1}, 2}, {{2, 2}, 4}};
    p.cost = {-1, 1};
    const LpReported s = SolveOptimal(p);
    EXPECT_DOUBLE_EQ(s.x[1], 2);
    EXPECT_DOUBLE_EQ(s.objective, -2);
}

TEST_F(LpSolve, ClosingMessageAndResultsWindowFollowTheOutputs) {
    struct Case {
        bool text, print;
        const char* listed;  // file named by the closing message
        const char* tail;
    };
    const Case cases[] = {{true, false, "run.txt", "\r"}, {false, true, "run.prn", ""}, {true, true, "run.prn", ""}};
    for (const Case& c : cases) {
        Store s;
        RecordingUi u;
        TempDir d;
        LoadProblem(s, ClassicMaximum(), d.File("run"));
        s.Run.ToTextFile = c.text;
        s.Run.ToPrintFile = c.print;
        s.Run.ToScreen = true;
        s.Run.ReportPath = d.File(c.text ? "run.txt" : "run.prn");
        SolveLinearProgram(s, u);
        EXPECT_EQ(u.LastMessage().text,
                  "OPT has arrived at a solution.\rThe solution is filed in:\r" + d.File(c.listed) + c.tail);
        EXPECT_EQ(std::filesystem::exists(d.File("run.txt")), c.text);
        EXPECT_EQ(std::filesystem::exists(d.File("run.prn")), c.print);
        ASSERT_EQ(u.Count(Event::Type::ShowResults), 1);
        const Event& shown = u.events[u.events.size() - 3];  // then pointer and caption are restored
        EXPECT_EQ(shown.type, Event::Type::ShowResults);
        EXPECT_EQ(shown.window, s.Run.ReportPath);
        EXPECT_EQ(shown.text, "OPT solution in " + s.Run.ReportPath);
        EXPECT_EQ(shown.value, 0);
    }
}

TEST_F(LpSolve, GivingUpAfterAWriteErrorShowsNoClosingMessage) {
    LoadProblem(store, ClassicMaximum(), dir.File("missing/run"));
    SolveLinearProgram(store, ui);
    EXPECT_EQ(store.StatusCode, -1);
    EXPECT_EQ(store.LastOutcome, RunOutcome::Failed);
    for (const Event& m : ui.Messages()) EXPECT_NE(m.title, "OPT - Solution");
    EXPECT_EQ(ui.Count(Event::Type::ShowResults), 0);
    EXPECT_EQ(ui.Captions("SetupForm").back(), "Linear Programming");
    EXPECT_TRUE(ui.PointerRestored());
}

TEST_F(LpSolve, RandomProblemsReachCheckedOptima) {
    // Small integer data make ties and degenerate vertices common. Every
    // problem is feasible (x0 satisfies it) and bounded (costs are positive
    // when minimising, and a <= row caps the sum of the variables when maximising).
    std::mt19937 random(12345);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    int solved = 0;
    for (int trial = 0; trial < 60; ++trial) {
        const int n = pick(1, 6);
        LpProblem p;
        p.sense = pick(0, 1) ? 1 : -1;
        std::vector<double> x0(static_cast<std::size_t>(n));
        for (double& v : x0) v = pick(0, 3);
        auto row = [&](int relation) {
            LpRow r;
            double activity = 0;
            for (int j = 0; j < n; ++j) {
                r.a.push_back(pick(-3, 3));
                activity += r.a.back() * x0[static_cast<std::size_t>(j)];
            }
            r.b = activity + (relation < 0 ? pick(0, 2) : relation > 0 ? -pick(0, 2) : 0);
            return r;
        };
        LpRow cap{std::vector<double>(static_cast<std::size_t>(n), 1.0), 20};
        p.less.push_back(cap);
        for (int k = pick(0, 3); k > 0; --k) p.less.push_back(row(-1));
        for (int k = pick(0, 2); k > 0; --k) p.equal.push_back(row(0));
        for (int k = pick(0, 3); k > 0; --k) p.greater.push_back(row(1));
        for (int j = 0; j < n; ++j) p.cost.push_back(pick(p.sense == 1 ? 0 : -3, 4));

        Store s;
        RecordingUi u;
        TempDir d;
        LoadProblem(s, p, d.File("run"));
        SolveLinearProgram(s, u);
        ASSERT_EQ(s.LastOutcome, RunOutcome::Optimal) << "trial " << trial << ": " << u.LastMessage().text;
        ExpectOptimal(p, ReadPrintFile(d.File("run.prn"), p));
        ++solved;
    }
    EXPECT_EQ(solved, 60);
}

TEST_F(LpSolve, RecomputedInverseLeavesExactZerosWhereTheOptimumHasThem) {
    // Degenerate optima where recomputing the inverse before acceptance gave
    // 1.4E-17 for a basic variable at zero and -1.1E-16 for a slack at zero.
    struct Case {
        LpProblem problem;
        int zeroVariable;  // basic at zero: listed as 0.0
        int zeroSlackRow;  // slack column left blank
    };
    LpProblem first;
    first.less = {{{1, 1, 1, 1}, 10}};
    first.equal = {{{1, 1, 1, -2}, -4}};
    first.greater = {{{-2, 2, 0, -1}, -3}, {{0, 0, 1, 1}, 5}, {{0, -2, 2, -1}, 1}};
    first.cost = {-2, 2, 1, 2};
    LpProblem second;
    second.less = {{{1, 1, 1, 1, 1}, 6}, {{0, 0, 0, 0, 0}, 0}, {{0, 1, 0, -1, 0}, 0}};
    second.equal = {{{-2, -1, 0, 2, -1}, -1}, {{-4, -2, 0, 4, -2}, -2}, {{0, 0, 2, 0, 0}, 0}, {{1, 0, -1, 1, 1}, 1}};
    second.greater = {{{-2, -2, 0, 1, 0}, 0}, {{-1, 0, -1, 0, -1}, -2}, {{2, -1, 0, 1, -2}, -2}};
    second.cost = {2, -1, 3, 1, -3};
    second.sense = -1;
    const Case cases[] = {{first, 1, 4}, {second, 0, 10}};
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("case " + std::to_string(k++));
        Store s;
        RecordingUi u;
        TempDir d;
        LoadProblem(s, c.problem, d.File("run"));
        SolveLinearProgram(s, u);
        ASSERT_EQ(s.LastOutcome, RunOutcome::Optimal);
        const LpReported r = ReadPrintFile(d.File("run.prn"), c.problem);
        ExpectOptimal(c.problem, r);
        auto clean = [](double v) { return v == 0 || std::fabs(v) > 1e-9; };
        for (std::size_t j = 1; j < r.x.size(); ++j) EXPECT_TRUE(clean(r.x[j])) << "x" << j << " " << r.x[j];
        for (std::size_t i = 1; i < r.dual.size(); ++i) {
            EXPECT_TRUE(clean(r.dual[i])) << "dual " << i << " " << r.dual[i];
            EXPECT_TRUE(clean(r.slack[i])) << "slack " << i << " " << r.slack[i];
        }
        if (c.zeroVariable != 0) {
            EXPECT_TRUE(r.listed[static_cast<std::size_t>(c.zeroVariable)]);
            EXPECT_EQ(r.x[static_cast<std::size_t>(c.zeroVariable)], 0);
        }
        EXPECT_EQ(r.slack[static_cast<std::size_t>(c.zeroSlackRow)], 0);
        // The text report leaves the zero slack blank.
        const std::string row = " " + std::to_string(c.zeroSlackRow) + " c" + std::to_string(c.zeroSlackRow) + " ";
        for (const std::string& line : ReadLines(d.File("run.txt")))
            if (line.rfind(row, 0) == 0) {
                EXPECT_LT(line.size(), 40u) << line;
            }
    }
}

// The method's own steps, on a store filled by hand.
class LpMethod : public ::testing::Test {
protected:
    TempDir dir;
    Store store;
    RecordingUi ui;

    void Load(const LpProblem& p) { LoadProblem(store, p, dir.File("run")); }
};

TEST_F(LpMethod, EqualReducedCostsLetTheLowerColumnEnter) {
    LpProblem p;  // max 2x1 + 3x2 + 3x3 + x4: columns 2 and 3 tie at -3
    p.less = {{{1, 1, 1, 1}, 4}};
    p.cost = {2, 3, 3, 1};
    p.sense = -1;
    Load(p);
    RevisedSimplex lp(store);
    ASSERT_TRUE(lp.Allocate());
    lp.SetUp();
    EXPECT_FALSE(lp.InPhaseOne());
    EXPECT_EQ(lp.Price(), 2);
    EXPECT_EQ(lp.ReducedCost(3), -3);
    EXPECT_EQ(lp.ReducedCost(5), 0);  // the basic slack
}

TEST_F(LpMethod, ReducedCostsWithinEpsilonDoNotEnter) {
    LpProblem p;
    p.less = {{{1}, 4}};
    p.cost = {-0.000000005};  // above -Epsilon = -1E-08
    Load(p);
    RevisedSimplex lp(store);
    ASSERT_TRUE(lp.Allocate());
    lp.SetUp();
    EXPECT_EQ(lp.Price(), 0);
}

TEST_F(LpMethod, ArtificialsLeftBasicAtZeroStayThereThroughPhaseTwo) {
    // Both = rows have right-hand side 0, so phase one ends at once with
    // their artificials basic at 0, and phase two starts from that basis.
    // x1 enters first; its column is negative in both artificial rows and
    // positive in none, so the written ratio test would call it unbounded:
    // the artificial row with the largest entry leaves instead, and the
    // repeated row's artificial stays basic at 0 to the end.
    LpProblem p;
    p.equal = {{{-1, -1}, 0}, {{-2, -2}, 0}};
    p.cost = {-1, 0};
    Load(p);
    RevisedSimplex lp(store);
    ASSERT_TRUE(lp.Allocate());
    lp.SetUp();
    ASSERT_TRUE(lp.InPhaseOne());
    ASSERT_EQ(lp.Price(), 0);
    ASSERT_EQ(lp.ArtificialSum(), 0);
    lp.StartPhaseTwo();
    EXPECT_FALSE(lp.InPhaseOne());
    EXPECT_TRUE(lp.IsArtificial(lp.BasisColumn(1)));
    EXPECT_TRUE(lp.IsArtificial(lp.BasisColumn(2)));
    ASSERT_EQ(lp.Price(), 1);
    lp.FormPivotColumn(1);
    EXPECT_EQ(lp.RatioTest(), 2);
    EXPECT_EQ(RunRevisedSimplex(store, ui, lp), RunOutcome::Optimal);
    EXPECT_EQ(lp.BasisColumn(2), 1);
    EXPECT_TRUE(lp.IsArtificial(lp.BasisColumn(1)));
    EXPECT_EQ(lp.Table(1, 0), 0);
    EXPECT_EQ(lp.Table(2, 0), 0);
    EXPECT_EQ(lp.Table(lp.Rows() + 1, 0), 0);
}

TEST_F(LpMethod, RatioTiesAreSettledByTheInverseColumns) {
    // Column 1 has the ratio 2 in all three rows; a plain minimum would take
    // row 1. With the starting inverse (the identity), row 2 beats row 1 at
    // inverse column 1 (0/2 < 1/1); row 3 ties with row 2 there (0/1 = 0/2)
    // and wins at column 2 (0/1 < 1/2).
    LpProblem p;
    p.less = {{{1}, 2}, {{2}, 4}, {{1}, 2}};
    p.cost = {-1};
    Load(p);
    RevisedSimplex lp(store);
    ASSERT_TRUE(lp.Allocate());
    lp.SetUp();
    ASSERT_EQ(lp.Price(), 1);
    lp.FormPivotColumn(1);
    EXPECT_EQ(lp.RatioTest(), 3);
}

TEST_F(LpMethod, PivotEntriesWithinEpsilonTakeNoPartInTheRatioTest) {
    LpProblem p;  // row 1's entry 5E-09 is below Epsilon = 1E-08; row 2 limits
    p.less = {{{0.000000005}, 0}, {{1}, 7}};
    p.cost = {-1};
    Load(p);
    RevisedSimplex lp(store);
    ASSERT_TRUE(lp.Allocate());
    lp.SetUp();
    ASSERT_EQ(lp.Price(), 1);
    lp.FormPivotColumn(1);
    EXPECT_EQ(lp.RatioTest(), 2);
}

TEST_F(LpMethod, RefreshRepairsAnInverseSpoiltByRounding) {
    LpProblem p = ClassicMaximum();
    p.greater = {{{1, 1}, 1}};
    Load(p);
    RevisedSimplex lp(store);
    ASSERT_TRUE(lp.Allocate());
    lp.SetUp();
    ASSERT_EQ(RunRevisedSimplex(store, ui, lp), RunOutcome::Optimal);
    std::vector<double> clean;
    for (int r = 1; r <= lp.Rows() + 1; ++r)
        for (int c = 0; c <= lp.Rows() + 1; ++c) clean.push_back(lp.Table(r, c));
    // Spoil every entry by relative noise.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> noise(-1e-3, 1e-3);
    for (int r = 1; r <= lp.Rows() + 1; ++r)
        for (int c = 0; c <= lp.Rows(); ++c) lp.Table(r, c) += noise(random);
    ASSERT_TRUE(lp.Refresh());
    std::size_t k = 0;
    for (int r = 1; r <= lp.Rows() + 1; ++r)
        for (int c = 0; c <= lp.Rows() + 1; ++c) EXPECT_NEAR(lp.Table(r, c), clean[k++], 1e-12) << r << "," << c;
}

TEST_F(LpMethod, DualStepsBringAnOutOfBoundsBasisBackToTheOptimum) {
    // min x1 + x2: x1 <= 5, x1/2 + x2/2 >= 1. Ending phase one at once
    // leaves the artificial of row 2 basic at 1, out of bounds in phase two,
    // with non-negative reduced costs - the state in which a refresh or an
    // artificial raised in phase two can leave a basis. Dual steps must
    // restore it before the optimum.
    LpProblem p;
    p.less = {{{1, 0}, 5}};
    p.greater = {{{0.5, 0.5}, 1}};
    p.cost = {1, 1};
    Load(p);
    RevisedSimplex lp(store);
    ASSERT_TRUE(lp.Allocate());
    lp.SetUp();
    lp.StartPhaseTwo();
    ASSERT_TRUE(lp.IsArtificial(lp.BasisColumn(2)));
    ASSERT_EQ(lp.MostViolatedRow(1e-6), 2);
    EXPECT_EQ(RunRevisedSimplex(store, ui, lp), RunOutcome::Optimal);
    EXPECT_EQ(lp.MostViolatedRow(0), 0);
    EXPECT_EQ(lp.BasisColumn(2), 1);
    EXPECT_DOUBLE_EQ(lp.Table(2, 0), 2);
    EXPECT_DOUBLE_EQ(-lp.Table(lp.Rows() + 1, 0), 2);
}

}  // namespace
}  // namespace opt::test
