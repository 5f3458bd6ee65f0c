// The batch tool, run as a program: its options, exit statuses, messages, and
// file translation that reads back to the same problem store.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sys/wait.h>

#include "BuildConfig.h"
#include "RecordingUi.h"
#include "TempDir.h"
#include "datafiles/ProblemReader.h"

namespace opt {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

const std::string Examples = std::string(OPT_SOURCE_DIR) + "/examples/";

struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char ch : text) quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return quoted + "'";
}

class OptsolveTest : public ::testing::Test {
protected:
    // Runs optsolve in the temporary folder.
    Result Run(const std::vector<std::string>& args) const {
        std::string command = "cd " + Quoted(dir.Path().string()) + " && " + Quoted(OPT_OPTSOLVE);
        for (const auto& arg : args) command += " " + Quoted(arg);
        command += " >" + Quoted(dir.File(".stdout")) + " 2>" + Quoted(dir.File(".stderr"));
        const int raw = std::system(command.c_str());
        Result result;
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.out = TempDir::Read(dir.File(".stdout"));
        result.err = TempDir::Read(dir.File(".stderr"));
        return result;
    }
    std::string Example(const std::string& name) const { return Examples + name; }

    TempDir dir;
};

const std::vector<std::string> LpSizes = {"--less", "2", "--equal", "1", "--greater", "1", "--vars", "3"};

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST_F(OptsolveTest, HelpDocumentsEveryOptionAndExitStatus) {
    const Result help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--kind", "--less", "--equal", "--greater", "--sources", "--sinks", "--vars", "--max",
                               "--min", "--tolerance", "--output", "--text", "--no-text", "--print", "--translate",
                               "--replace", "--fit", "--screen", "--stats", "--version", "--max-iterations"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    for (const char* status : {"  0  ", "  2  ", "  3  ", "  4  ", "  5  ", "  6  ", "  7  "})
        EXPECT_NE(help.out.find(status), std::string::npos) << status;
}

TEST_F(OptsolveTest, VersionPrintsTheNameAndTheProjectVersionAlone) {
    // Alone or with a run's options, --version prints one line and runs nothing.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--version"}, With(LpSizes, {"--output", "lp", "--version", Example("lp.txt")})}) {
        const Result version = Run(args);
        EXPECT_EQ(version.status, 0);
        EXPECT_EQ(version.out, std::string("optsolve ") + VersionText + "\n");
        EXPECT_TRUE(std::regex_match(version.out, std::regex("optsolve [0-9]+\\.[0-9]+\n")));
        EXPECT_EQ(version.err, "");
        EXPECT_FALSE(fs::exists(dir.File("lp.txt")));
    }
}

TEST_F(OptsolveTest, UsageErrorsExitWithTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"},
        {"--kind", "simplex", "a.txt"},
        {"--less", "x", "a.txt"},
        {"--less", "-3", "a.txt"},
        {"--vars"},
        {"--frobnicate", "a.txt"},
        {"--tolerance", "small", "a.txt"},
        {"--kind", "transport", "--max", "a.txt"},
        {"--max", "--min", "a.txt"},
        {"--text=yes", "a.txt"},
        {"--max-iterations", "0", "a.txt"},
        {"--max-iterations", "many", "a.txt"},
    };
    for (const auto& args : cases) {
        const Result usage = Run(args);
        EXPECT_EQ(usage.status, 2) << usage.err;
        EXPECT_NE(usage.err.find("optsolve: "), std::string::npos);
        EXPECT_NE(usage.err.find("Try 'optsolve --help'."), std::string::npos);
    }
}

TEST_F(OptsolveTest, SolvesEachExampleKind) {
    const std::vector<std::vector<std::string>> cases = {
        With(LpSizes, {"--max", "--output", "lp", Example("lp.txt")}),
        {"--kind", "transport", "--sources", "3", "--sinks", "4", "--output", "transport", Example("transport.wk1")},
        {"--kind", "assignment", "--vars", "4", "--output", "assignment", "--print", Example("assignment.dif")},
    };
    for (const auto& args : cases) {
        const Result run = Run(args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(run.out.empty()) << "the report goes to standard output only with --screen";
    }
    EXPECT_TRUE(fs::exists(dir.File("lp.txt")));
    EXPECT_TRUE(fs::exists(dir.File("transport.txt")));
    EXPECT_TRUE(fs::exists(dir.File("assignment.txt")));
    EXPECT_TRUE(fs::exists(dir.File("assignment.prn")));
}

TEST_F(OptsolveTest, ScreenPrintsTheReportAndStatsTheTimes) {
    const Result run = Run(With(LpSizes, {"--max", "--screen", "--stats", "--output", "lp", Example("lp.txt")}));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, [&] {
        std::string report = TempDir::Read(dir.File("lp.txt"));
        report.erase(std::remove(report.begin(), report.end(), '\r'), report.end());
        return report;
    }());
    EXPECT_TRUE(std::regex_search(run.err, std::regex("\nstats: read=[0-9]+\\.[0-9]+s solve=[0-9]+\\.[0-9]+s "
                                                      "write=[0-9]+\\.[0-9]+s iterations=[1-9][0-9]*\n$")))
        << run.err;
}

TEST_F(OptsolveTest, RefusalsPrintTheMessageAndExitWithThree) {
    const Result fewVars = Run({"--vars", "1", "--output", "x", Example("lp.txt")});
    EXPECT_EQ(fewVars.status, 3);
    EXPECT_EQ(fewVars.err, "OPT - Input Error: Too few variables\n");

    const Result missing = Run(With(LpSizes, {"--output", "x", "missing.txt"}));
    EXPECT_EQ(missing.status, 3);
    EXPECT_EQ(missing.err, "OPT - Error: File: " + dir.File("missing.txt") + " does not exist.\n");

    const Result mismatch = Run({"--less", "2", "--vars", "3", "--output", "x", Example("lp.txt"), Example("lp.wk1")});
    EXPECT_EQ(mismatch.status, 3);
    EXPECT_EQ(mismatch.err, "OPT - File Error: Can not mix input files of *.WK1 and *.TXT types.\n");

    const Result data = Run(With(LpSizes, {"--vars", "5", "--output", "x", Example("lp.txt")}));
    EXPECT_EQ(data.status, 3);
    EXPECT_EQ(data.err, "OPT - Data Error: Data are inconsistent with the indicated variable number.\n\nFound 3 "
                        "variables.\n");
}

TEST_F(OptsolveTest, ReplacingIsAskedAndAnsweredByTheCommandLine) {
    dir.Write("lp.txt", "old");
    const auto args = With(LpSizes, {"--output", "lp", Example("lp.txt")});
    const Result kept = Run(args);
    EXPECT_EQ(kept.status, 3);
    EXPECT_EQ(kept.err, "File Confirm: File " + dir.File("lp.txt") + " exists.\nReplace existing file?\n  (answered No)\n");
    EXPECT_EQ(TempDir::Read(dir.File("lp.txt")), "old");

    const Result replaced = Run(With(args, {"--replace"}));
    EXPECT_EQ(replaced.status, 0) << replaced.err;
    EXPECT_NE(replaced.err.find("(answered Yes)"), std::string::npos);
    EXPECT_NE(TempDir::Read(dir.File("lp.txt")), "old");
}

TEST_F(OptsolveTest, AFullDiskThatIsGivenUpExitsWithSix) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    fs::create_symlink("/dev/full", dir.File("lp.txt"));
    const Result full = Run(With(LpSizes, {"--replace", "--output", "lp", Example("lp.txt")}));
    EXPECT_EQ(full.status, 6) << full.err;
    EXPECT_TRUE(std::regex_search(full.err, std::regex("Disk full in drive [^\n]*\nTry Again\\?\n  \\(answered No\\)")))
        << full.err;
}

TEST_F(OptsolveTest, InfeasibleAndUnboundedProgramsHaveTheirOwnStatus) {
    // x1 + x2 <= 1 and x1 + x2 >= 3 cannot both hold.
    dir.Write("infeasible.txt", "1,1,1\r\n1,2,1\r\n1,3,1\r\n2,1,1\r\n2,2,1\r\n2,3,3\r\n3,1,1\r\n3,2,1\r\n");
    EXPECT_EQ(Run({"--less", "1", "--greater", "1", "--vars", "2", "--output", "i", "infeasible.txt"}).status, 4);
    // Maximise x1 + x2 with only x1 - x2 <= 1.
    dir.Write("unbounded.txt", "1,1,1\r\n1,2,-1\r\n1,3,1\r\n2,1,1\r\n2,2,1\r\n");
    EXPECT_EQ(Run({"--less", "1", "--vars", "2", "--max", "--output", "u", "unbounded.txt"}).status, 5);
}

TEST_F(OptsolveTest, IterationLimitStopsALinearProgramWithSeven) {
    // The example takes more than one iteration: with a limit of one it
    // stops, says why, and writes no report; a limit it stays under changes nothing.
    const std::vector<std::string> run = With(LpSizes, {"--output", "lp", Example("lp.txt")});
    const Result stopped = Run(With(run, {"--max-iterations", "1"}));
    EXPECT_EQ(stopped.status, 7);
    EXPECT_EQ(stopped.err, "OPT - Revised Simplex: The iteration limit of 1 was reached without a solution.\n");
    EXPECT_FALSE(fs::exists(dir.File("lp.txt")));
    const Result solved = Run(With(run, {"--max-iterations", "1000"}));
    EXPECT_EQ(solved.status, 0) << solved.err;
    EXPECT_TRUE(fs::exists(dir.File("lp.txt")));
}

TEST_F(OptsolveTest, FitTakesTheSizesFromTheFileAndRunsAgain) {
    const Result fitted = Run({"--less", "2", "--equal", "1", "--greater", "1", "--vars", "5", "--max", "--fit",
                               "--output", "lp", Example("lp.txt")});
    EXPECT_EQ(fitted.status, 0) << fitted.err;
    EXPECT_NE(fitted.err.find("--less 2 --vars 3"), std::string::npos) << fitted.err;
    EXPECT_TRUE(fs::exists(dir.File("lp.txt")));
}

// The problem store as the reader fills it from `file` for the given sizes.
struct ReadBack {
    ProblemKind kind;
    int less, equal, greater, vars;
};

std::unique_ptr<Store> Read(const ReadBack& sizes, const std::string& file) {
    auto store = std::make_unique<Store>();
    RunSettings& run = store->Run;
    run.Kind = sizes.kind;
    run.LessCount = static_cast<std::int16_t>(sizes.less);
    run.EqualCount = static_cast<std::int16_t>(sizes.equal);
    run.GreaterCount = static_cast<std::int16_t>(sizes.greater);
    run.VarCount = static_cast<std::int16_t>(sizes.vars);
    if (sizes.kind == Kind::Assignment) {
        run.RowCount = run.ColCount = run.VarCount;
    } else {
        run.RowCount = static_cast<std::int16_t>(sizes.less + sizes.equal + sizes.greater + 1);
        run.ColCount = static_cast<std::int16_t>(sizes.vars + 1);
    }
    run.InputFiles[0] = file;
    run.LastInput = 0;
    EXPECT_TRUE(store->AllocateProblem());
    test::RecordingUi ui;
    FoundSize found;
    ReadProblemData(*store, ui, found);
    EXPECT_EQ(store->StatusCode, 0) << file << (ui.Messages().empty() ? "" : ": " + ui.LastMessage().text);
    return store;
}

void ExpectSameProblem(const Store& expected, const Store& actual, const std::string& what) {
    const RunSettings& run = expected.Run;
    for (int r = 1; r <= run.RowCount; ++r) {
        EXPECT_EQ(actual.RowLabels[static_cast<std::size_t>(r)], expected.RowLabels[static_cast<std::size_t>(r)])
            << what << " row " << r;
        for (int c = 1; c <= run.ColCount; ++c) EXPECT_EQ(actual.Data(r, c), expected.Data(r, c)) << what << " " << r << "," << c;
    }
    for (int c = 1; c <= run.ColCount; ++c)
        EXPECT_EQ(actual.ColumnLabels[static_cast<std::size_t>(c)], expected.ColumnLabels[static_cast<std::size_t>(c)])
            << what << " column " << c;
}

TEST_F(OptsolveTest, TranslationsReadBackToTheSameStore) {
    struct Problem {
        std::string name;
        ReadBack sizes;
        std::vector<std::string> options;
    };
    const Problem problems[] = {
        {"lp", {Kind::LinearProgram, 2, 1, 1, 3}, LpSizes},
        {"transport", {Kind::Transportation, 3, 0, 0, 4}, {"--kind", "transport", "--sources", "3", "--sinks", "4"}},
        {"assignment", {Kind::Assignment, 4, 0, 0, 4}, {"--kind", "assignment", "--vars", "4"}},
    };
    for (const auto& problem : problems) {
        const auto original = Read(problem.sizes, Example(problem.name + ".txt"));
        for (const std::string from : {".txt", ".dif", ".wk1"}) {
            const std::string base = problem.name + "-from-" + from.substr(1);
            // Into every format other than its own; both at once from DIF.
            std::vector<std::string> outputs;
            if (from != ".txt") outputs.push_back("--text");
            else outputs.push_back("--no-text");
            if (from != ".wk1") outputs.push_back("--print");
            const Result translated =
                Run(With(With(problem.options, outputs), {"--translate", "--output", base, Example(problem.name + from)}));
            ASSERT_EQ(translated.status, 0) << translated.err;
            EXPECT_NE(translated.err.find("OPT - File Translation: OPT has finished file translation.\n"
                                          "The new file(s) is (are) in:\n"),
                      std::string::npos);
            for (const std::string to : {".txt", ".wk1"}) {
                if (to == from) continue;
                ASSERT_TRUE(fs::exists(dir.File(base + to))) << base + to;
                ExpectSameProblem(*original, *Read(problem.sizes, dir.File(base + to)), base + to);
            }
        }
    }
}

TEST_F(OptsolveTest, TranslatingIntoTheSameTypeIsRefused) {
    const Result same = Run(With(LpSizes, {"--translate", "--output", "x", Example("lp.txt")}));
    EXPECT_EQ(same.status, 3);
    EXPECT_EQ(same.err,
              "QUORIN - Conversion error: No conversion is necessary when input and output files are of the same "
              "type.\n");
}

}  // namespace
}  // namespace opt
