/*
 * Runs SolveAssignment end to end on small problems and checks what a user would get: the report
 * files, messages, window captions and the outcome left in the store. Each test loads a matrix and
 * the output settings into the store, changes single settings where its case needs it, and then
 * solves. The order matters, because Load sets every path and output switch and would overwrite
 * earlier changes. Expected totals in the two full report tests are also confirmed by trying all
 * permutations.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "AssignmentReference.h"
#include "SolverRun.h"
#include "solvers/common/Solvers.h"

namespace opt::test {
namespace {

// Four crews and four routes; the crews' names are longer than 16
// characters and keep their first 16.
const std::vector<std::vector<double>> Hours{
    {9, 11, 14, 11},
    {6, 15, 13, 13},
    {12, 13, 6, 8},
    {11, 9, 10, 12},
};

// Fills the store as GO and the reader leave it; the report goes to
// <dir>/crews.txt and/or crews.prn.
class AssignmentRun : public SolverRun {
protected:
    // The store counts rows and columns from 1, the nested vectors from 0. A sense of 1 asks for
    // the minimum and -1 for the maximum; the values are stored as given in both cases, without a
    // change of sign.
    void Load(const std::vector<std::vector<double>>& values, int sense) {
        const int n = static_cast<int>(values.size());
        store.Run.Kind = Kind::Assignment;
        store.Run.Sense = static_cast<std::int16_t>(sense);
        store.Run.LessCount = store.Run.VarCount = store.Run.RowCount = store.Run.ColCount =
            static_cast<std::int16_t>(n);
        ASSERT_TRUE(store.AllocateProblem());
        for (int i = 1; i <= n; ++i) {
            for (int j = 1; j <= n; ++j) store.Data(i, j) = values[i - 1][j - 1];
            store.RowLabels[i] = MakeLabel("Crew " + std::string(1, static_cast<char>('A' + i - 1)) + " (night shift)");
            store.ColumnLabels[i] = MakeLabel("Route " + std::to_string(i));
        }
        // Four name slots of which two are filled; with LastInput at 1 the reports are expected to
        // list exactly these two.
        store.Run.InputFiles = {"/data/crews.dif", "/data/more.dif", "", ""};
        store.Run.LastInput = 1;
        store.Run.OutputPath = dir.File("crews.prn");
        store.Run.ReportPath = dir.File("crews.txt");
        store.Run.ToTextFile = true;
        store.Run.ToPrintFile = true;
        store.Run.ToScreen = true;
    }

    // Row-major values for BestAssignmentTotal, which only minimizes: a sense of -1 negates them,
    // so the caller must negate the total again to get the maximum.
    static std::vector<double> Flat(const std::vector<std::vector<double>>& values, int sense) {
        std::vector<double> flat;
        for (const auto& row : values)
            for (double v : row) flat.push_back(sense * v);
        return flat;
    }
};

// The row minima 9, 6, 6 and 9 add up to 30, but crews A and B both want route 1. Moving A to the
// unused route 4 costs 2 more, 11 instead of 9, which gives the 32 expected below.
TEST_F(AssignmentRun, MinimumReportsAndClosingMessage) {
    Load(Hours, 1);
    SolveAssignment(store, ui);
    ASSERT_EQ(store.LastOutcome, RunOutcome::Optimal);
    EXPECT_EQ(BestAssignmentTotal(4, Flat(Hours, 1)), 32);

    ExpectFile("crews.txt", {
        "    Assign                   to                       Value",
        " 1  Crew A (night sh     4  Route 4                      11.0",
        " 2  Crew B (night sh     1  Route 1                       6.0",
        " 3  Crew C (night sh     3  Route 3                       6.0",
        " 4  Crew D (night sh     2  Route 2                       9.0",
        "Minimum                                                  32.0",
        "",
        "Input file(s): /data/crews.dif",
        "               /data/more.dif",
        "",
        "Output file: {path}  03-07-2024  14:05:09",
    });
    // The same result in the quoted form: labels are padded to 16 characters inside the quotes,
    // while numbers stand unquoted and without the trailing .0 of the text report.
    ExpectFile("crews.prn", {
        "\"Assign\",\"to\",\"Value\"",
        "\"Crew A (night sh\",\"Route 4         \",11",
        "\"Crew B (night sh\",\"Route 1         \",6",
        "\"Crew C (night sh\",\"Route 3         \",6",
        "\"Crew D (night sh\",\"Route 2         \",9",
        "\"Minimum\",32",
        "\"Input file(s):\"",
        "\"                \",\"/data/crews.dif\"",
        "\"                \",\"/data/more.dif\"",
        "",
        "\"Output file:\",\"{path}\",\"03-07-2024  14:05:09\"",
    });

    // The last file written, followed by CR; the window shows the text report.
    const Event& closing = ui.LastMessage();
    EXPECT_EQ(closing.text, "OPT has arrived at a solution.\rThe solution is filed in:\r" + dir.File("crews.prn") + "\r");
    EXPECT_EQ(closing.title, "Assignment Problem - Solution");
    EXPECT_EQ(closing.icon, Icon::Information);
    const Event& shown = ui.events.back();
    ASSERT_EQ(shown.type, Event::Type::ShowResults);
    EXPECT_EQ(shown.window, dir.File("crews.txt"));
    EXPECT_EQ(shown.text, "Assignment problem solution in " + dir.File("crews.txt"));
    EXPECT_EQ(store.StatusCode, 0);
    EXPECT_TRUE(ui.PointerRestored());

    // Rows 1 and 2 both start in column 1 (excess 1): two passes.
    EXPECT_EQ(store.Iterations, 2);
    // Each pass sets its own caption, including the last one, which only finds that no column is
    // overfull. The final entry shows that the form gets its usual caption back.
    EXPECT_EQ(ui.Captions("SetupForm"),
              (std::vector<std::string>{"Working ...", "Assignment problem     iteration  1",
                                        "Assignment problem     iteration  2", "Writing results...",
                                        "Linear Programming"}));
    // One call per pass. The abort test relies on these calls to raise its request during the run.
    EXPECT_EQ(ui.Count(Event::Type::ProcessEvents), 2);
}

// Crews A and B both have their largest value, 4, on route 3. Giving it to A leaves 3 for B and 2
// for C, 9 in all, while giving it to B yields at most 2.5 + 4 + 2 = 8.5. The report must show
// these values and the total with their original signs.
TEST_F(AssignmentRun, MaximumReportsTheValuesAsGiven) {
    Load({{2.5, -1, 4}, {3, 0.125, 4}, {1, 2, 2}}, -1);
    store.Run.ToPrintFile = false;
    SolveAssignment(store, ui);
    ASSERT_EQ(store.LastOutcome, RunOutcome::Optimal);
    // Largest total: -(least total of the negated values).
    EXPECT_EQ(-BestAssignmentTotal(3, Flat({{2.5, -1, 4}, {3, 0.125, 4}, {1, 2, 2}}, -1)), 9);
    ExpectFile("crews.txt", {
        "    Assign                   to                       Value",
        " 1  Crew A (night sh     3  Route 3                       4.0",
        " 2  Crew B (night sh     1  Route 1                       3.0",
        " 3  Crew C (night sh     2  Route 2                       2.0",
        "Maximum                                                   9.0",
        "",
        "Input file(s): /data/crews.dif",
        "               /data/more.dif",
        "",
        "Output file: {path}  03-07-2024  14:05:09",
    });
    // With the print file switched off, the text report is the last file written, so the message
    // names it.
    EXPECT_EQ(ui.LastMessage().text, "OPT has arrived at a solution.\rThe solution is filed in:\r" + dir.File("crews.txt") + "\r");
}

TEST_F(AssignmentRun, PrintFileOnlyWithFractionalValues) {
    Load({{0.1, 0.7}, {0.3, 0.2}}, 1);
    store.Run.ToTextFile = false;
    // Without a text report the results window has to show the print file, so the report path
    // points there too.
    store.Run.ReportPath = dir.File("crews.prn");
    SolveAssignment(store, ui);
    ASSERT_EQ(store.LastOutcome, RunOutcome::Optimal);
    EXPECT_FALSE(std::filesystem::exists(dir.File("crews.txt")));
    const std::vector<std::string> lines = FileLines("crews.prn");
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[1], "\"Crew A (night sh\",\"Route 1         \",.1");
    EXPECT_EQ(lines[2], "\"Crew B (night sh\",\"Route 2         \",.2");
    // Summed in double precision, 0.1 + 0.2 is 0.30000000000000004, so this also checks that the
    // total is rounded when written. Values below 1 carry no leading zero.
    EXPECT_EQ(lines[3], "\"Minimum\",.3");
    EXPECT_EQ(ui.events.back().window, dir.File("crews.prn"));
}

TEST_F(AssignmentRun, AbortEndsTheRunWithoutReport) {
    Load(Hours, 1);
    // The request arrives in the first pass. These values need two, so the run ends before it has
    // a solution: no "Writing results..." caption, no message and no file.
    ui.onProcessEvents = [&] { store.AbortRequest = true; };
    SolveAssignment(store, ui);
    EXPECT_EQ(store.LastOutcome, RunOutcome::Aborted);
    EXPECT_EQ(store.Iterations, 1);
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_EQ(ui.Captions("SetupForm"),
              (std::vector<std::string>{"Working ...", "Assignment problem     iteration  1", "Linear Programming"}));
    EXPECT_TRUE(ui.PointerRestored());
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST_F(AssignmentRun, NonFiniteValueIsRefused) {
    std::vector<std::vector<double>> values = Hours;
    // Zero-based here, whereas the message counts from 1: row 3, column 2.
    values[2][1] = std::nan("");
    Load(values, 1);
    SolveAssignment(store, ui);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.LastMessage().text, "Inadmissible, non-finite value in row 3, column 2");
    EXPECT_EQ(ui.LastMessage().title, "OPT - Data Error");
    EXPECT_EQ(ui.LastMessage().icon, Icon::Critical);
    EXPECT_EQ(store.LastOutcome, RunOutcome::Refused);
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST_F(AssignmentRun, GivingUpOnAWriteErrorShowsNoClosingMessage) {
    Load(Hours, 1);
    // Only the print file's folder is absent; the path of the text report stays usable. One report
    // that cannot be written is enough to make the whole run fail.
    store.Run.OutputPath = dir.File("no-such-folder/crews.prn");
    SolveAssignment(store, ui);
    EXPECT_EQ(store.LastOutcome, RunOutcome::Failed);
    EXPECT_EQ(store.StatusCode, -1);
    // Other messages may appear because of the write error, so only the closing message's title is
    // ruled out.
    for (const Event& m : ui.Messages()) EXPECT_NE(m.title, "Assignment Problem - Solution");
    EXPECT_EQ(ui.Count(Event::Type::ShowResults), 0);
    EXPECT_EQ(ui.Captions("SetupForm").back(), "Linear Programming");
}

}  // namespace
}  // namespace opt::test
