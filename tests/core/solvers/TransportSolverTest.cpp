/*
 * Runs SolveTransportation on a filled store and checks what a user would see: report files,
 * messages, captions and the results window, together with the state left in the store.
 * LoadTransport writes the problem and the output settings; a test then adjusts single settings,
 * runs the solver and reads back the files and the recorded events. Changes to the settings have
 * to follow the load, which overwrites them. Optimal plans on the freight data are also compared
 * with an independently computed least cost. The remaining tests cover refused input, an abort, a
 * failed write and recovery from a full disk.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "RecordingUi.h"
#include "SolverRun.h"
#include "TempDir.h"
#include "TransportReference.h"
#include "solvers/common/Solvers.h"

namespace opt::test {
namespace {

// cost has one row per source and one column per sink, in the order of supply and demand and of
// the two name lists. The totals of supply and demand need not agree.
struct TransportData {
    std::vector<std::vector<double>> cost;
    std::vector<double> supply;
    std::vector<double> demand;
    std::vector<std::string> sources;
    std::vector<std::string> sinks;
};

// A small freight problem: three plants, three depots. Plant and depot names
// longer than 12 characters are cut in the shipping lines only.
TransportData Freight(std::vector<double> supply, std::vector<double> demand) {
    // The one fractional cost shows the number formats apart: the text report prints 4.0 and 2.5,
    // the print file 4 and 2.5.
    return {{{4, 6, 9}, {5, 3, 8}, {7, 5, 2.5}},
            std::move(supply),
            std::move(demand),
            {"Aberdeen North Yard", "Bristol", "Carlisle"},
            {"Dover", "Exeter Central Depot", "Fife"}};
}

// Fills the store as GO and the reader leave it; the report goes to
// <dir>/plan.txt and/or plan.prn.
void LoadTransport(Store& store, const TransportData& d, const TempDir& dir) {
    const int S = static_cast<int>(d.supply.size()), D = static_cast<int>(d.demand.size());
    store.Run.Kind = Kind::Transportation;
    store.Run.LessCount = static_cast<std::int16_t>(S);
    store.Run.VarCount = static_cast<std::int16_t>(D);
    // One row and one column more than the sources and sinks: row S + 1 holds the demands, column
    // D + 1 the supplies.
    store.Run.RowCount = static_cast<std::int16_t>(S + 1);
    store.Run.ColCount = static_cast<std::int16_t>(D + 1);
    // AllocateProblem is given no sizes, so the counts are stored before it and the cells are
    // filled after it. A failure here ends only this function; the calling test goes on.
    ASSERT_TRUE(store.AllocateProblem());
    // The store counts rows, columns and labels from 1, the test data from 0.
    for (int i = 1; i <= S; ++i) {
        for (int j = 1; j <= D; ++j) store.Data(i, j) = d.cost[i - 1][j - 1];
        store.Data(i, D + 1) = d.supply[i - 1];
        // The expected reports show at most 16 characters of a name: "Aberdeen North Yard" comes
        // back as "Aberdeen North Y".
        store.RowLabels[i] = MakeLabel(d.sources[i - 1]);
    }
    for (int j = 1; j <= D; ++j) {
        store.Data(S + 1, j) = d.demand[j - 1];
        store.ColumnLabels[j] = MakeLabel(d.sinks[j - 1]);
    }
    // The problem is already in the cells above; this name is expected back under "Input file(s)"
    // in the reports.
    store.Run.InputFiles = {"/data/freight.txt", "", "", ""};
    store.Run.LastInput = 0;
    store.Run.OutputPath = dir.File("plan.prn");
    // ReportPath is the file the results window shows, so a test that writes only the print file
    // points it there.
    store.Run.ReportPath = dir.File("plan.txt");
    store.Run.ToTextFile = true;
    store.Run.ToPrintFile = true;
    store.Run.ToScreen = true;
}

// Runs the solver on a filled store with the fixed clock.
class TransportRun : public SolverRun {
protected:
    void Load(const TransportData& d) { LoadTransport(store, d, dir); }

    // The least cost of the data, balanced the way the solver balances it.
    static double LeastCost(const TransportData& d) {
        // The arguments are copied because balancing appends to them, while d keeps its real
        // sources and sinks.
        std::vector<double> supply = d.supply, demand = d.demand, cost;
        double s = 0, t = 0;
        for (double x : supply) s += x;
        for (double x : demand) t += x;
        // At most one side grows, by the difference of the totals: supplies of 150 against demands
        // of 120 add a sink that takes 30, and supplies of 90 against demands of 150 add a source
        // of 60.
        if (s > t) demand.push_back(s - t);
        if (t > s) supply.push_back(t - s);
        // Cells outside the given cost table belong to the added source or sink and cost 0, so the
        // result is the cost of the real shipments alone.
        for (std::size_t i = 0; i < supply.size(); ++i)
            for (std::size_t j = 0; j < demand.size(); ++j)
                cost.push_back(i < d.cost.size() && j < d.cost[0].size() ? d.cost[i][j] : 0);
        return MinimumTransportCost(static_cast<int>(supply.size()), static_cast<int>(demand.size()), cost, supply,
                                    demand);
    }
};

TEST_F(TransportRun, BalancedTotalsReportNoSurplusOrShortage) {
    const TransportData d = Freight({50, 60, 40}, {30, 70, 50});
    Load(d);
    SolveTransportation(store, ui);
    ASSERT_EQ(store.LastOutcome, RunOutcome::Optimal);
    // The shipments below add up to it: 120 + 60 + 90 + 180 + 100.
    EXPECT_EQ(LeastCost(d), 550);

    // Plant 1 has three basic cells, the most of any source, so its dual is 0 and the sinks get 4,
    // 6 and 9. Then Bristol has 3 - 6 = -3 and Carlisle 2.5 - 9 = -6.5.
    ExpectFile("plan.txt", {
        "   From source     to sink           Quantity to ship      Freight    Transport Cost",
        " 1 Aberdeen Nor     1 Dover                      30            4.0             120.0",
        " 1 Aberdeen Nor     2 Exeter Centr               10            6.0              60.0",
        " 1 Aberdeen Nor     3 Fife                       10            9.0              90.0",
        " 2 Bristol          2 Exeter Centr               60            3.0             180.0",
        " 3 Carlisle         3 Fife                       40            2.5             100.0",
        "Total                                           150                            550.0",
        "",
        "Dual variable values",
        "At source:",
        " 1 Aberdeen North Y                  0.0",
        " 2 Bristol                          -3.0",
        " 3 Carlisle                         -6.5",
        "At sink:",
        " 1 Dover                             4.0",
        " 2 Exeter Central D                  6.0",
        " 3 Fife                              9.0",
        "",
        "Input file(s): /data/freight.txt",
        "",
        "Output file: {path}  03-07-2024  14:05:09",
    });
    // The print file holds the same rows as quoted, comma-separated fields. Names are padded to 16
    // characters here, not cut to 12 as in the text report's shipping lines.
    ExpectFile("plan.prn", {
        "\"From source\",\"to sink\",\"Quantity to ship\",\"Freight\",\"Transport Cost\"",
        "\"Aberdeen North Y\",\"Dover           \",30,4,120",
        "\"Aberdeen North Y\",\"Exeter Central D\",10,6,60",
        "\"Aberdeen North Y\",\"Fife            \",10,9,90",
        "\"Bristol         \",\"Exeter Central D\",60,3,180",
        "\"Carlisle        \",\"Fife            \",40,2.5,100",
        "\"Total\",\"  \",150,\" \",550",
        "",
        "\"Dual variable values\"",
        "\"At source:\"",
        "\"Aberdeen North Y\",0",
        "\"Bristol         \",-3",
        "\"Carlisle        \",-6.5",
        "\"At sink:\"",
        "\"Dover           \",4",
        "\"Exeter Central D\",6",
        "\"Fife            \",9",
        "",
        "\"Input file(s):\"",
        "\"                \",\"/data/freight.txt\"",
        "",
        "\"Output file:\",\"{path}\",\"03-07-2024  14:05:09\"",
    });

    // Both files written: the message names the print file only; the results
    // window shows the text report.
    const std::string prn = dir.File("plan.prn"), txt = dir.File("plan.txt");
    const Event& closing = ui.LastMessage();
    EXPECT_EQ(closing.text, "OPT has arrived at a solution.\rThe solution is filed in:\r" + prn);
    EXPECT_EQ(closing.title, "Transport Problem - Solution");
    EXPECT_EQ(closing.icon, Icon::Information);
    ASSERT_EQ(ui.Count(Event::Type::ShowResults), 1);
    // Opening the results window has to be the last recorded event, after the closing message and
    // the caption reset.
    const Event& shown = ui.events.back();
    EXPECT_EQ(shown.type, Event::Type::ShowResults);
    EXPECT_EQ(shown.window, txt);
    // The caption shows the path as the file system spells it.
    EXPECT_EQ(shown.text, "Transport problem solution in " + txt);
    EXPECT_EQ(store.StatusCode, 0);
    EXPECT_TRUE(ui.PointerRestored());

    // The least-cost start is optimal here: no change of basis.
    EXPECT_EQ(store.Iterations, 0);
    // No iteration caption appears between the first two, since the run makes no change of basis.
    EXPECT_EQ(ui.Captions("SetupForm"),
              (std::vector<std::string>{"Working ...", "Writing results...", "Linear Programming"}));
}

TEST_F(TransportRun, SurplusIsListedPerSourceWithFullLabels) {
    // Supplies of 150 exceed demands of 120 by 30, which the report splits into 20 left at source
    // 1 and 10 at source 2.
    const TransportData d = Freight({50, 60, 40}, {30, 40, 50});
    Load(d);
    store.Run.ToPrintFile = false;
    SolveTransportation(store, ui);
    ASSERT_EQ(store.LastOutcome, RunOutcome::Optimal);
    EXPECT_EQ(LeastCost(d), 420);
    EXPECT_EQ(store.Run.VarCount, 3);  // the balancing sink has left the counts

    // Source 2 has the most basic cells once the one to the balancing sink is counted, so its dual
    // is 0. That sink's dual is then 0 too, and through it source 1 also gets 0. The sink itself
    // is not listed.
    ExpectFile("plan.txt", {
        "   From source     to sink           Quantity to ship      Freight    Transport Cost",
        " 1 Aberdeen Nor     1 Dover                      30            4.0             120.0",
        " 2 Bristol          2 Exeter Centr               40            3.0             120.0",
        " 2 Bristol          3 Fife                       10            8.0              80.0",
        " 3 Carlisle         3 Fife                       40            2.5             100.0",
        "Total                                           120                            420.0",
        "",
        "Surplus at:",
        " 1 Aberdeen North Y                              20",
        " 2 Bristol                                       10",
        "",
        "Dual variable values",
        "At source:",
        " 1 Aberdeen North Y                  0.0",
        " 2 Bristol                           0.0",
        " 3 Carlisle                         -5.5",
        "At sink:",
        " 1 Dover                             4.0",
        " 2 Exeter Central D                  3.0",
        " 3 Fife                              8.0",
        "",
        "Input file(s): /data/freight.txt",
        "",
        "Output file: {path}  03-07-2024  14:05:09",
    });
    // Switching the flag off is enough to suppress the print file, although OutputPath still names
    // it.
    EXPECT_FALSE(std::filesystem::exists(dir.File("plan.prn")));
    // With a text report the message ends in a carriage return after the path; the print file's
    // message has none.
    EXPECT_EQ(ui.LastMessage().text, "OPT has arrived at a solution.\rThe solution is filed in:\r" + dir.File("plan.txt") + "\r");
}

TEST_F(TransportRun, ShortageIsListedPerSinkInAPrintFileOnly) {
    // Demands of 150 exceed supplies of 90 by 60, reported as 30 missing at each of sinks 2 and 3.
    // Sources 1 and 4, the latter added for balance, have two basic cells each; the later one gets
    // dual 0, which leaves sinks 2 and 3 at 0 and source 1 at 6.
    const TransportData d = Freight({30, 40, 20}, {30, 70, 50});
    Load(d);
    store.Run.ToTextFile = false;
    store.Run.ReportPath = dir.File("plan.prn");
    SolveTransportation(store, ui);
    ASSERT_EQ(store.LastOutcome, RunOutcome::Optimal);
    EXPECT_EQ(LeastCost(d), 290);

    // Aberdeen North to Exeter Central is a basic cell shipping 0.
    ExpectFile("plan.prn", {
        "\"From source\",\"to sink\",\"Quantity to ship\",\"Freight\",\"Transport Cost\"",
        "\"Aberdeen North Y\",\"Dover           \",30,4,120",
        "\"Aberdeen North Y\",\"Exeter Central D\",0,6,0",
        "\"Bristol         \",\"Exeter Central D\",40,3,120",
        "\"Carlisle        \",\"Fife            \",20,2.5,50",
        "\"Total\",\"  \",90,\" \",290",
        "",
        "\"Shortage at:\"",
        "\"Exeter Central D\",30",
        "\"Fife            \",30",
        "",
        "\"Dual variable values\"",
        "\"At source:\"",
        "\"Aberdeen North Y\",6",
        "\"Bristol         \",3",
        "\"Carlisle        \",2.5",
        "\"At sink:\"",
        "\"Dover           \",-2",
        "\"Exeter Central D\",0",
        "\"Fife            \",0",
        "",
        "\"Input file(s):\"",
        "\"                \",\"/data/freight.txt\"",
        "",
        "\"Output file:\",\"{path}\",\"03-07-2024  14:05:09\"",
    });
    EXPECT_FALSE(std::filesystem::exists(dir.File("plan.txt")));
    EXPECT_EQ(ui.LastMessage().text, "OPT has arrived at a solution.\rThe solution is filed in:\r" + dir.File("plan.prn"));
    // With no text report the results window opens the print file.
    EXPECT_EQ(ui.events.back().window, dir.File("plan.prn"));
}

TEST_F(TransportRun, ShortageAndDegenerateCellInTheTextReport) {
    const TransportData d = Freight({30, 40, 20}, {30, 70, 50});
    Load(d);
    store.Run.ToPrintFile = false;
    SolveTransportation(store, ui);
    ASSERT_EQ(store.LastOutcome, RunOutcome::Optimal);
    const std::vector<std::string> lines = FileLines("plan.txt");
    // A fatal check, because the lines up to index 10 are read below.
    ASSERT_GE(lines.size(), 11u);
    // Basic cells are listed even when they ship 0, so the row stays in the report.
    EXPECT_EQ(lines[2], " 1 Aberdeen Nor     2 Exeter Centr                0            6.0               0.0");
    EXPECT_EQ(lines[5], "Total                                            90                            290.0");
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(lines[7], "Shortage at:");
    // The source columns stay blank in a shortage line, and the sink name appears at up to 16
    // characters instead of 12.
    EXPECT_EQ(lines[8], "                    2 Exeter Central D           30");
    EXPECT_EQ(lines[9], "                    3 Fife                       30");
    EXPECT_EQ(lines[10], "");
}

TEST_F(TransportRun, FractionalCostsKeepImprovingPastARoundedZero) {
    // After the least-cost start cell (1,2) has reduced cost -0.4: rounded to
    // a whole number it would not enter and the plan would cost 2.9.
    Load({{{1.0, 1.3}, {1.2, 1.9}}, {1, 1}, {1, 1}, {"P", "Q"}, {"X", "Y"}});
    SolveTransportation(store, ui);
    ASSERT_EQ(store.LastOutcome, RunOutcome::Optimal);
    // Shipping 1 round the cycle saves 0.4, from 2.9 to 2.5. Cell (1,1) then has reduced cost 1.0
    // + 0.6 - 1.2 = 0.4, so a second change would not pay.
    EXPECT_EQ(store.Iterations, 1);
    const std::vector<std::string> lines = FileLines("plan.txt");
    ASSERT_GE(lines.size(), 4u);
    // (1,1) and (2,2) both ship 1 on the cycle's - cells: the first in cycle
    // order, (1,1), leaves, and (2,2) stays basic shipping 0.
    EXPECT_EQ(lines[1], " 1 P                2 Y                           1            1.3               1.3");
    EXPECT_EQ(lines[2], " 2 Q                1 X                           1            1.2               1.2");
    EXPECT_EQ(lines[3], " 2 Q                2 Y                           0            1.9               0.0");
    EXPECT_EQ(lines[4], "Total                                             2                              2.5");
    EXPECT_EQ(ui.Captions("SetupForm"),
              (std::vector<std::string>{"Working ...", "Transportation problem    iteration  1", "Writing results...",
                                        "Linear Programming"}));
    // One change of basis brings one ProcessEvents call, the point at which the abort test below
    // sets its request.
    EXPECT_EQ(ui.Count(Event::Type::ProcessEvents), 1);
}

// Not a fixture test: each case needs its own folder, store and recorder, so that messages and
// files of one case cannot show up in the next.
TEST(TransportRefusal, DemandsAreCheckedBeforeSuppliesAndCosts) {
    struct Case {
        std::vector<double> supply, demand;
        double firstCost;
        const char* message;
    };
    const double nan = std::nan(""), inf = HUGE_VAL;
    // Within one kind the lowest number is reported: supplies of -1 and 0 at sources 2 and 3 name
    // source 2. A NaN quantity counts as non-positive, as it does not compare greater than 0.
    const Case cases[] = {
        // A non-positive demand is reported even though a supply is wrong too.
        {{-5, 60, 40}, {30, 0, 50}, 4, "Inadmissible, non-positive demand at sink 2"},
        {{50, -1, 0}, {30, 70, 50}, 4, "Inadmissible, non-positive supply at source 2"},
        {{50, 60, 0}, {30, 70, 50}, nan, "Inadmissible, non-positive supply at source 3"},
        {{50, 60, 40}, {nan, 70, 50}, 4, "Inadmissible, non-positive demand at sink 1"},
        {{50, 60, 40}, {30, inf, 50}, 4, "Inadmissible, infinite demand at sink 2"},
        {{inf, 60, 40}, {30, 70, 50}, 4, "Inadmissible, infinite supply at source 1"},
        {{50, 60, 40}, {30, 70, 50}, nan, "Inadmissible, non-finite unit cost from source 1 to sink 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        TempDir dir;
        Store store;
        RecordingUi ui;
        TransportData d = Freight(c.supply, c.demand);
        // The cost is changed before the load, which copies the values into the store.
        d.cost[0][0] = c.firstCost;
        LoadTransport(store, d, dir);
        SolveTransportation(store, ui);
        ASSERT_EQ(ui.Messages().size(), 1u);
        EXPECT_EQ(ui.LastMessage().text, c.message);
        EXPECT_EQ(ui.LastMessage().title, "OPT - Transport Problem");
        EXPECT_EQ(ui.LastMessage().icon, Icon::Critical);
        // A refused run leaves the caption at "Working ..."; the reset to "Linear Programming"
        // seen after other outcomes is not expected here.
        EXPECT_EQ(ui.Captions("SetupForm"), std::vector<std::string>{"Working ..."});
        EXPECT_TRUE(ui.PointerRestored());
        EXPECT_EQ(store.LastOutcome, RunOutcome::Refused);
        EXPECT_EQ(store.StatusCode, -1);
        // The sink count must be unchanged, although some cases have unequal totals.
        EXPECT_EQ(store.Run.VarCount, 3);
        // The input is refused before a report file is created, so the folder is still empty.
        EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
    }
}

TEST_F(TransportRun, AbortEndsTheRunWithoutReport) {
    // The totals are 3 and 2, so a balancing sink takes 1. The least-cost start then costs 3.1 and
    // cell (1,2) has reduced cost 1.3 - 1.9 = -0.6, which provides the iteration during which the
    // abort arrives.
    Load({{{1.0, 1.3}, {1.2, 1.9}}, {1, 2}, {1, 1}, {"P", "Q"}, {"X", "Y"}});
    ui.onProcessEvents = [&] { store.AbortRequest = true; };
    SolveTransportation(store, ui);
    EXPECT_EQ(store.LastOutcome, RunOutcome::Aborted);
    // The change of basis during which the request came in is still counted.
    EXPECT_EQ(store.Iterations, 1);
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_EQ(ui.Count(Event::Type::ShowResults), 0);
    EXPECT_EQ(ui.Captions("SetupForm").back(), "Linear Programming");
    EXPECT_TRUE(ui.PointerRestored());
    EXPECT_EQ(store.Run.VarCount, 2);  // the balancing sink is gone again
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST_F(TransportRun, GivingUpOnAWriteErrorShowsNoClosingMessage) {
    Load(Freight({50, 60, 40}, {30, 70, 50}));
    // The folder in this path does not exist, so the print file cannot be opened. The path is set
    // after Load, which would replace it.
    store.Run.OutputPath = dir.File("no-such-folder/plan.prn");
    SolveTransportation(store, ui);
    EXPECT_EQ(store.LastOutcome, RunOutcome::Failed);
    EXPECT_EQ(store.StatusCode, -1);
    // Messages about the write error itself are allowed; only the closing one, known by its title,
    // must be absent.
    for (const Event& m : ui.Messages()) EXPECT_NE(m.title, "Transport Problem - Solution");
    EXPECT_EQ(ui.Count(Event::Type::ShowResults), 0);
    EXPECT_EQ(ui.Captions("SetupForm").back(), "Linear Programming");
    EXPECT_TRUE(ui.PointerRestored());
}

TEST_F(TransportRun, AfterADiskFullRecoveryTheResultsWindowShowsTheFileWritten) {
    // The text report's name leads to a device that is always full; the user
    // answers Yes and picks another volume, where both files are written again.
    Load(Freight({50, 60, 40}, {30, 70, 50}));
    // On Linux /dev/full can be opened, but writes to it fail with a disk-full error. The link
    // works because Load stores only the file names and creates no file.
    std::filesystem::create_symlink("/dev/full", dir.File("plan.txt"));
    ui.answers = {Answer::Yes};
    ui.drives = {dir.File("other")};
    SolveTransportation(store, ui);
    ASSERT_EQ(store.LastOutcome, RunOutcome::Optimal);
    const Event& shown = ui.events.back();
    ASSERT_EQ(shown.type, Event::Type::ShowResults);
    EXPECT_NE(shown.window, dir.File("plan.txt"));
    // Only the start of the path is compared, so the test does not depend on the file name used on
    // the other volume.
    EXPECT_EQ(shown.window.substr(0, dir.File("other").size()), dir.File("other"));
    // The store must name the new file too, not the path set by Load.
    EXPECT_EQ(store.Run.ReportPath, shown.window);
    const std::vector<std::string> lines = ReadLines(shown.window);
    ASSERT_FALSE(lines.empty());
    // "Output file: " has 13 characters; the cut drops the date and time that follow the path. The
    // line must name the file actually written.
    EXPECT_EQ(lines.back().substr(0, 13 + shown.window.size()), "Output file: " + shown.window);
}

}  // namespace
}  // namespace opt::test
