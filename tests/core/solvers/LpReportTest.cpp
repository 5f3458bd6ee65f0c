/*
 * Pins the exact wording, column layout and number format of the two reports of a linear
 * programming run: the aligned text file and the comma-separated print file. Each test fills the
 * store through LoadProblem, changes settings after that where it needs to, solves, and compares
 * lines. Two tests go through Run, which first checks the optimum from the print file, so a wrong
 * solution shows up as such and not just as a text difference. The last test solves directly and
 * looks at two lines of the text file.
 */
#include <gtest/gtest.h>

#include "LpTestProblems.h"
#include "SolverRun.h"
#include "solvers/common/Solvers.h"
#include "solvers/lp/LinearProgram.h"

namespace opt::test {
namespace {

// Runs a problem to its optimum with the fixed clock and compares both report
// files line by line; "{path}" in an expected line stands for the file's path.
class LpReport : public SolverRun {
protected:
    // Needs the print file switched on, because the values to check are read back from run.prn. A
    // failed ASSERT leaves only this helper, so the calling test still goes on to its file
    // comparisons.
    void Run(const LpProblem& p) {
        SolveLinearProgram(store, ui);
        ASSERT_EQ(store.LastOutcome, RunOutcome::Optimal);
        ExpectOptimal(p, ReadPrintFile(dir.File("run.prn"), p));
    }
    // The 1-based column of the period of the value that starts after `from`.
    static int PeriodColumn(const std::string& line, std::size_t from) {
        // Leading blanks are skipped first, so `from` may lie anywhere in the gap before the
        // value. A line with nothing after `from`, or with no period there, gives 0, which is no
        // valid column.
        const auto start = line.find_first_not_of(' ', from);
        const auto period = line.find('.', start);
        return period == std::string::npos ? 0 : static_cast<int>(period) + 1;
    }
};

TEST_F(LpReport, MaximumWithLessRowsOnlyAndTwoInputFiles) {
    LpProblem p;
    p.less = {{{1, 0}, 4}, {{0, 2}, 12}, {{3, 2}, 18}};
    p.cost = {3, 5};
    p.sense = -1;
    LoadProblem(store, p, dir.File("run"));
    // LastInput is the zero-based index of the last file in use, so 1 lists two of the four slots.
    // Both assignments must follow LoadProblem, which sets these fields to a single file.
    store.Run.InputFiles = {"/data/a.txt", "/data/b.txt", "", ""};
    store.Run.LastInput = 1;
    Run(p);

    // At (2, 6) row c1 has 2 left of its 4, so its dual is zero and stays blank; c2 and c3 are
    // binding and have blank slacks. The duals give the optimum again: 12 * 1.5 + 18 * 1 = 36.
    ExpectFile("run.txt", {
        "Elapsed time is:  .5  seconds",
        "Your Variables 1 through 2 ",
        "Slack      3 through 5 ",
        " 3 Constraints: 3 <=,  0 =,  0 >=",
        "",
        "PRIMAL VARIABLES:",
        "Activity                           Value",
        " 1  x1                           2.0",
        " 2  x2                           6.0",
        "",
        "DUAL AND SLACK VARIABLE VALUES:",
        "Constraint                         Dual value              Slack value",
        " 1 c1                                                    2.0",
        " 2 c2                            1.5",
        " 3 c3                            1.0",
        "",
        "Maximum value of the objective function: 36.0",
        "",
        "Error tolerance: 1E-06 ",
        "",
        "Input file(s): /data/a.txt",
        "               /data/b.txt",
        "",
        "Output file: {path}  03-07-2024  14:05:09",
    });
    // Here the zeros that the text report leaves blank are written out, labels are padded to 16
    // characters inside the quotes, and there is no elapsed time.
    ExpectFile("run.prn", {
        "\"Your Variables\",1,\"through\",2",
        "\"Slack\",3,\"through\",5",
        "3,\"Constraints:\",3,\"<=\",0,\"=\",0,\">=\"",
        "",
        "\"PRIMAL VARIABLES:\"",
        "\"Activity\",\"Value\"",
        "\"x1              \",2",
        "\"x2              \",6",
        "",
        "\"DUAL AND SLACK VARIABLE VALUES:\"",
        "\"Constraint\",\"Dual value\",\"Slack value\"",
        "\"c1              \",0,2",
        "\"c2              \",1.5,0",
        "\"c3              \",1,0",
        "",
        "\"Maximum value of the objective function:\",36",
        "",
        "\"Error tolerance:\",1E-06",
        "",
        "\"Input file(s):\"",
        "\"                \",\"/data/a.txt\"",
        "\"                \",\"/data/b.txt\"",
        "",
        "\"Output file: \",\"{path}\",\"03-07-2024  14:05:09\"",
    });
}

TEST_F(LpReport, MinimumWithEveryRowKindAndANegativeRightHandSide) {
    // Row 2 has a negative right-hand side: the working columns skip the
    // auxiliary variable's column 4, and the >= row keeps its number 4.
    LpProblem p;
    // At the optimum rows 2 to 4 are binding. Row 1 uses 3 * 1.25 + 0.25 + 1.1667 = 5.1667 of its
    // 10, which leaves the slack 4.8333.
    p.less = {{{3, 1, 1}, 10}, {{-1, 1, 0}, -1}};
    p.equal = {{{1, 1, 3}, 5}};
    p.greater = {{{1, 3, 0}, 2}};
    p.cost = {1, 1, 1};
    p.tolerance = 0.0001;
    LoadProblem(store, p, dir.File("run"));
    Run(p);

    // The ranges follow one another as three variables, the skipped column 4, two slacks, one
    // surplus and three artificials. The constraint counts are those of the problem as loaded.
    ExpectFile("run.txt", {
        "Elapsed time is:  .5  seconds",
        "Your Variables 1 through 3 ",
        "Slack      5 through 6 ",
        "Surplus    7 through 7 ",
        "Artificial 8 through 10 ",
        " 4 Constraints: 2 <=,  1 =,  1 >=",
        "",
        "PRIMAL VARIABLES:",
        "Activity                           Value",
        " 1  x1                           1.25",
        " 2  x2                           0.25",
        " 3  x3                           1.16666666666667",
        "",
        "DUAL AND SLACK VARIABLE VALUES:",
        "Constraint                         Dual value              Slack value",
        " 1 c1                                                    4.83333333333333",
        " 2 c2                           -0.333333333333333",
        " 3 c3                            0.333333333333333",
        " 4 c4                            0.333333333333333",
        "",
        "Minimum value of the objective function: 2.66666666666667",
        "",
        "Error tolerance: .0001 ",
        "",
        "Input file(s): problem.txt",
        "",
        "Output file: {path}  03-07-2024  14:05:09",
    });
    // Values below one lose their leading zero in this file: .25 here against 0.25 in the text
    // report.
    ExpectFile("run.prn", {
        "\"Your Variables\",1,\"through\",3",
        "\"Slack\",5,\"through\",6",
        "\"Surplus\",7,\"through\",7",
        "\"Artificial\",8,\"through\",10",
        "4,\"Constraints:\",2,\"<=\",1,\"=\",1,\">=\"",
        "",
        "\"PRIMAL VARIABLES:\"",
        "\"Activity\",\"Value\"",
        "\"x1              \",1.25",
        "\"x2              \",.25",
        "\"x3              \",1.16666666666667",
        "",
        "\"DUAL AND SLACK VARIABLE VALUES:\"",
        "\"Constraint\",\"Dual value\",\"Slack value\"",
        "\"c1              \",0,4.83333333333333",
        "\"c2              \",-.333333333333333,0",
        "\"c3              \",.333333333333333,0",
        "\"c4              \",.333333333333333,0",
        "",
        "\"Minimum value of the objective function:\",2.66666666666667",
        "",
        "\"Error tolerance:\",.0001",
        "",
        "\"Input file(s):\"",
        "\"                \",\"problem.txt\"",
        "",
        "\"Output file: \",\"{path}\",\"03-07-2024  14:05:09\"",
    });

    // Values and duals have their period in column 35, slacks in column 59.
    const std::vector<std::string> lines = FileLines("run.txt");
    for (int k : {9, 10, 11, 16, 17, 18}) EXPECT_EQ(PeriodColumn(lines[static_cast<std::size_t>(k)], 20), 35) << k;
    EXPECT_EQ(PeriodColumn(lines[15], 20), 59);
}

TEST_F(LpReport, LongLabelsAreCutAndAWideValueWrapsToTheNextLine) {
    // A value too wide for its column would reach back past the label: the
    // line ends there and the value continues at its column on the next line.
    LpProblem p;
    p.less = {{{1}, 123456789012345678.0}};
    p.cost = {1};
    p.sense = -1;
    LoadProblem(store, p, dir.File("run"));
    store.ColumnLabels[1] = MakeLabel("Tables and other furniture");
    // Without a print file Run cannot be used, as it reads its values from there.
    store.Run.ToPrintFile = false;
    SolveLinearProgram(store, ui);
    const std::vector<std::string> lines = FileLines("run.txt");
    ASSERT_GT(lines.size(), 8u);
    EXPECT_EQ(lines[7], " 1  Tables and other");
    // 16 blanks and 18 digits put the period in column 35, where narrower values have it too. The
    // last digits are 80 and not 78 because doubles of this size are 16 apart.
    EXPECT_EQ(lines[8], std::string(16, ' ') + "123456789012345680.0");
}

}  // namespace
}  // namespace opt::test
