// The batch tool, run as a program: its options, exit statuses, messages, and
// file translation that reads back to the same problem store.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sys/stat.h>
#include <sys/wait.h>

#include "BuildConfig.h"
#include "RecordingUi.h"
#include "TempDir.h"
#include "problemfiles/ProblemReader.h"

namespace opt {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Ends in a slash so that Example can append a bare file name. The path comes from the source
// tree, because the runs take place in a temporary folder where a relative path to the examples
// would not resolve.
const std::string Examples = std::string(OPT_SOURCE_DIR) + "/examples/";

// What one run left behind. The status starts at -1, which is no possible exit status, so a run
// that did not end normally cannot be mistaken for a success or for an expected refusal.
struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

// Wraps text in single quotes for the shell, inside which nothing but the quote itself is special.
// A quote in the text closes the string, adds an escaped quote and opens the string again: it's
// becomes 'it'\''s'. Empty text gives '', which still reaches the program as an argument.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char ch : text) quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return quoted + "'";
}

// A new fixture object is made for each test, so each one starts with its own TempDir and sees no
// files of another. Files within one test do stay from run to run, which is why several tests pass
// --replace or remove reports between runs.
class OptsolveTest : public ::testing::Test {
protected:
    // Runs optsolve in the temporary folder, in a shell that runs `prefix`
    // first (commands ending in ';', or a command that runs optsolve). Only
    // optsolve itself is subject to what the prefix sets.
    Result Run(const std::vector<std::string>& args, const std::string& prefix = "") const {
        // The parentheses make a subshell, so a trap or limit set by the prefix ends with it. The
        // redirections stand outside them and catch the output of the prefix as well. The && keeps
        // optsolve from running in the wrong folder if the cd fails.
        std::string command = "cd " + Quoted(dir.Path().string()) + " && (" + prefix + " " + Quoted(OPT_OPTSOLVE);
        for (const auto& arg : args) command += " " + Quoted(arg);
        command += ") >" + Quoted(dir.File(".stdout")) + " 2>" + Quoted(dir.File(".stderr"));
        const int raw = std::system(command.c_str());
        Result result;
        // std::system returns a wait status, not an exit status, so it has to be unpacked: a plain
        // exit with 3 arrives as 768 on Linux. Any other ending becomes -1.
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.out = TempDir::Read(dir.File(".stdout"));
        result.err = TempDir::Read(dir.File(".stderr"));
        return result;
    }
    std::string Example(const std::string& name) const { return Examples + name; }

    TempDir dir;
};

// The sizes that match the lp example: four constraints in the order less, equal, greater, and
// three variables. Tests append their own options to this list through With.
const std::vector<std::string> LpSizes = {"--less", "2", "--equal", "1", "--greater", "1", "--vars", "3"};

// Takes args by value, so the caller's list, often the shared LpSizes, is left as it was. The
// additions go to the end, which matters where an option is given twice.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST_F(OptsolveTest, HelpDocumentsEveryOptionAndExitStatus) {
    const Result help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--kind", "--less", "--equal", "--greater", "--sources", "--sinks", "--vars", "--max",
                               "--min", "--tolerance", "--output", "--text", "--no-text", "--print", "--translate",
                               "--replace", "--fit", "--screen", "--stats", "--version", "--ranges",
                               "--max-iterations", "--mps", "--plot", "--written-path", "--threads"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    // The two spaces on both sides of the number make the search match an entry in the list of
    // statuses rather than a digit somewhere in the text. Status 1 is not among those looked for.
    for (const char* status : {"  0  ", "  2  ", "  3  ", "  4  ", "  5  ", "  6  ", "  7  "})
        EXPECT_NE(help.out.find(status), std::string::npos) << status;
}

TEST_F(OptsolveTest, VersionPrintsTheNameAndTheProjectVersionAlone) {
    // Alone or with a run's options, --version prints one line and runs nothing.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--version"}, With(LpSizes, {"--output", "lp", "--version", Example("lp.txt")})}) {
        // The second argument list would solve the example and write lp.txt if --version were
        // ignored, so the missing file shows that nothing was run. The pattern has to match the
        // whole output, which rules out a further line.
        const Result version = Run(args);
        EXPECT_EQ(version.status, 0);
        EXPECT_EQ(version.out, std::string("optsolve ") + VersionText + "\n");
        EXPECT_TRUE(std::regex_match(version.out, std::regex("optsolve [0-9]+\\.[0-9]+\n")));
        EXPECT_EQ(version.err, "");
        EXPECT_FALSE(fs::exists(dir.File("lp.txt")));
    }
}

TEST_F(OptsolveTest, UsageErrorsExitWithTwo) {
    // None of the named files exists. A missing file gives status 3, as the refusal test shows, so
    // status 2 here also proves that the command line is judged before any input is opened. The
    // cases cover missing and surplus files, bad or absent values, unknown options and options
    // that contradict each other.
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
        {"--threads", "0", "a.txt"},
        {"--threads", "two", "a.txt"},
        {"--threads", "-1", "a.txt"},
    };
    for (const auto& args : cases) {
        const Result usage = Run(args);
        EXPECT_EQ(usage.status, 2) << usage.err;
        EXPECT_NE(usage.err.find("optsolve: "), std::string::npos);
        EXPECT_NE(usage.err.find("Try 'optsolve --help'."), std::string::npos);
    }
}

TEST_F(OptsolveTest, SolvesEachExampleKind) {
    // One example for each problem kind, and each from a different file format: text, worksheet
    // and DIF. The output names carry no extension; the program adds .txt for the report and .prn
    // for the print file, and the relative names land in the temporary folder.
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
    // The report file has carriage returns that the screen output lacks, so they are taken out
    // before the two are compared. The lambda reads the file after Run has returned, when the
    // report is there.
    EXPECT_EQ(run.out, [&] {
        std::string report = TempDir::Read(dir.File("lp.txt"));
        report.erase(std::remove(report.begin(), report.end(), '\r'), report.end());
        return report;
    }());
    // The times vary from run to run, so their form alone is checked. The iteration count must
    // start with a digit from 1 to 9, so a count of zero fails. The leading newline requires other
    // output before the stats line, and the closing $ requires that nothing follows it.
    EXPECT_TRUE(std::regex_search(run.err, std::regex("\nstats: read=[0-9]+\\.[0-9]+s solve=[0-9]+\\.[0-9]+s "
                                                      "write=[0-9]+\\.[0-9]+s iterations=[1-9][0-9]*\n$")))
        << run.err;
}

TEST_F(OptsolveTest, WrittenPathSkipsTheFastPathAndChangesNoReport) {
    // The reports without their elapsed time and their "Output file:" line
    // with its path, date and time.
    const auto body = [this](const std::string& name) {
        // In a .txt report the first line is dropped, since it holds the elapsed time; a .prn file
        // keeps its first line. The cut is made at the last "Output file:", and a file without
        // that text is compared to its end, because substr accepts npos as a length.
        std::string text = TempDir::Read(dir.File(name));
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0) text.erase(0, text.find('\n') + 1);
        return text.substr(0, text.rfind("Output file:"));
    };
    // The two runs differ in --written-path and in the output name alone, so any difference left
    // between the trimmed reports comes from the path taken.
    const Result fast = Run(With(LpSizes, {"--max", "--print", "--stats", "--output", "fast", Example("lp.txt")}));
    const Result written =
        Run(With(LpSizes, {"--max", "--print", "--stats", "--written-path", "--output", "written", Example("lp.txt")}));
    ASSERT_EQ(fast.status, 0) << fast.err;
    ASSERT_EQ(written.status, 0) << written.err;
    // The default run must count at least one fast-path step, or the comparison below would set
    // the written path against itself. Whether it fell back is left open. The other run must show
    // a count of exactly zero and no fallback.
    EXPECT_TRUE(std::regex_search(fast.err, std::regex("\nstats: fast-path=[1-9][0-9]* fallback=(yes|no)\nstats: ")))
        << fast.err;
    EXPECT_NE(written.err.find("\nstats: fast-path=0 fallback=no\nstats: "), std::string::npos) << written.err;
    EXPECT_EQ(body("fast.txt"), body("written.txt"));
    EXPECT_EQ(body("fast.prn"), body("written.prn"));
}

TEST_F(OptsolveTest, ThreadsChangeNoReport) {
    // Large enough that the iterations' loops are shared among the threads:
    // maximise the sum of 190 variables under 190 <= rows of whole numbers
    // from 0 to 2 (reduced costs and ratios tie all the time).
    const int size = 190;
    std::string data;
    // A fixed seed and unsigned arithmetic, which wraps by definition, give the same data on each
    // run, so a failure can be repeated.
    unsigned state = 7;
    for (int i = 1; i <= size; ++i) {
        for (int j = 1; j <= size; ++j) {
            state = state * 1103515245u + 12345u;
            // The upper bits are used because the low bits of such a generator repeat after short
            // periods. From the seed 7 the first state is 3429651764; shifted by 16 that is 52332,
            // and the remainder by 3 makes the first coefficient 0.
            data += std::to_string(i) + "," + std::to_string(j) + "," + std::to_string((state >> 16) % 3) + "\r\n";
        }
        // The right-hand side goes into column 191 and runs from 10 to 16; row 1 gets 11. Being
        // positive, it lets all variables be zero, so the program has a feasible point from the
        // start.
        data += std::to_string(i) + "," + std::to_string(size + 1) + "," + std::to_string(10 + i % 7) + "\r\n";
    }
    // Row 191 is the objective, with a coefficient of 1 for each variable and no right-hand side.
    for (int j = 1; j <= size; ++j) data += std::to_string(size + 1) + "," + std::to_string(j) + ",1\r\n";
    dir.Write("large.txt", data);
    // The reports without their elapsed time and their "Output file:" line.
    const auto body = [this](const std::string& name) {
        std::string text = TempDir::Read(dir.File(name));
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0) text.erase(0, text.find('\n') + 1);
        return text.substr(0, text.rfind("Output file:"));
    };
    const std::string sizes = std::to_string(size);
    // Both ways of computing are tried with one, two and three threads. The single-thread reports
    // are the reference within a pass; the two passes are not compared with each other here.
    for (const bool writtenPath : {true, false}) {
        SCOPED_TRACE(writtenPath ? "written path" : "fast path");
        for (const char* threads : {"1", "2", "3"}) {
            std::vector<std::string> args = {"--less", sizes, "--vars", sizes, "--max", "--print", "--threads", threads,
                                             "--output", std::string("threads") + threads, "large.txt"};
            // Put at the front so that the input file stays the last argument.
            if (writtenPath) args.insert(args.begin(), "--written-path");
            const Result run = Run(args);
            ASSERT_EQ(run.status, 0) << run.err;
        }
        for (const char* threads : {"2", "3"}) {
            EXPECT_EQ(body("threads1.txt"), body(std::string("threads") + threads + ".txt")) << threads;
            EXPECT_EQ(body("threads1.prn"), body(std::string("threads") + threads + ".prn")) << threads;
        }
        // The second pass uses the same output names without --replace. Reports left from the
        // first would make its runs be refused with status 3, and could otherwise be taken for new
        // ones.
        for (const char* threads : {"1", "2", "3"}) {
            fs::remove(dir.File(std::string("threads") + threads + ".txt"));
            fs::remove(dir.File(std::string("threads") + threads + ".prn"));
        }
    }
}

TEST_F(OptsolveTest, RangesAddTheirSectionsToBothReports) {
    const Result run = Run(With(LpSizes, {"--max", "--print", "--ranges", "--output", "lp", Example("lp.txt")}));
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string text = TempDir::Read(dir.File("lp.txt"));
    const std::string print = TempDir::Read(dir.File("lp.prn"));
    // The same headings are looked for in both files, but in the print file each must stand in
    // double quotes, as a quoted text field of its own.
    for (const char* title : {"RANGES OF OBJECTIVE COEFFICIENTS:", "RANGES OF RIGHT-HAND SIDES:",
                              "Largest constraint violation:", "Largest dual violation:", "Duality gap:"}) {
        EXPECT_NE(text.find(title), std::string::npos) << title;
        EXPECT_NE(print.find("\"" + std::string(title) + "\""), std::string::npos) << title;
    }
    // The new part comes between the dual values and the objective value.
    EXPECT_LT(text.find("DUAL AND SLACK VARIABLE VALUES:"), text.find("RANGES OF OBJECTIVE COEFFICIENTS:"));
    EXPECT_LT(text.find("Duality gap:"), text.find("Maximum value of the objective function:"));

    // The first run left lp.txt and lp.prn, so --replace is needed here. Without --ranges neither
    // file may mention ranges, which shows that the sections appear on request and that the old
    // contents are gone.
    const Result plain = Run(With(LpSizes, {"--max", "--print", "--replace", "--output", "lp", Example("lp.txt")}));
    EXPECT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(TempDir::Read(dir.File("lp.txt")).find("RANGES"), std::string::npos);
    EXPECT_EQ(TempDir::Read(dir.File("lp.prn")).find("RANGES"), std::string::npos);
}

TEST_F(OptsolveTest, RefusalsPrintTheMessageAndExitWithThree) {
    const Result fewVars = Run({"--vars", "1", "--output", "x", Example("lp.txt")});
    EXPECT_EQ(fewVars.status, 3);
    EXPECT_EQ(fewVars.err, "OPT - Input Error: Too few variables\n");

    // The message has to give the full path although the command line named the file relative to
    // the folder. The same is asked for an .mps name, which is given without any sizes.
    const Result missing = Run(With(LpSizes, {"--output", "x", "missing.txt"}));
    EXPECT_EQ(missing.status, 3);
    EXPECT_EQ(missing.err, "OPT - Error: File: " + dir.File("missing.txt") + " does not exist.\n");

    const Result missingMps = Run({"--output", "x", "missing.mps"});
    EXPECT_EQ(missingMps.status, 3);
    EXPECT_EQ(missingMps.err, "OPT - Error: File: " + dir.File("missing.mps") + " does not exist.\n");

    const Result mismatch = Run({"--less", "2", "--vars", "3", "--output", "x", Example("lp.txt"), Example("lp.wk1")});
    EXPECT_EQ(mismatch.status, 3);
    EXPECT_EQ(mismatch.err, "OPT - File Error: Can not mix input files of *.WK1 and *.TXT types.\n");

    // The number of variables is given twice, 3 from LpSizes and then 5. The later value has to
    // win: with 3 the sizes would fit the example and the run would not be refused.
    const Result data = Run(With(LpSizes, {"--vars", "5", "--output", "x", Example("lp.txt")}));
    EXPECT_EQ(data.status, 3);
    EXPECT_EQ(data.err, "OPT - Data Error: Data are inconsistent with the indicated variable number.\n\nFound 3 "
                        "variables.\n");
}

TEST_F(OptsolveTest, ReplacingIsAskedAndAnsweredByTheCommandLine) {
    dir.Write("lp.txt", "old");
    const auto args = With(LpSizes, {"--output", "lp", Example("lp.txt")});
    // Without --replace the question is answered No: the run is refused with status 3 and the old
    // text stays. The question and its answer still appear among the messages, so a user can see
    // why nothing was written.
    const Result kept = Run(args);
    EXPECT_EQ(kept.status, 3);
    EXPECT_EQ(kept.err, "File Confirm: File " + dir.File("lp.txt") + " exists.\nReplace existing file?\n  (answered No)\n");
    EXPECT_EQ(TempDir::Read(dir.File("lp.txt")), "old");

    const Result replaced = Run(With(args, {"--replace"}));
    EXPECT_EQ(replaced.status, 0) << replaced.err;
    EXPECT_NE(replaced.err.find("(answered Yes)"), std::string::npos);
    EXPECT_NE(TempDir::Read(dir.File("lp.txt")), "old");
}

// The file names in the temporary folder, hidden ones included, except the
// captured output.
std::vector<std::string> Names(const fs::path& folder) {
    // Hidden names are kept in the list so that a leftover temporary file shows up even if its
    // name starts with a dot. The list is sorted because a directory iterator gives its entries in
    // no set order.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name != ".stdout" && name != ".stderr") names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(OptsolveTest, AFullDiskThatIsGivenUpExitsWithSixAndKeepsTheOldFile) {
    dir.Write("lp.txt", "old report");
    // No file of the process may grow past 512 bytes: room for the messages,
    // but writing the 804-byte report fails as on a full disk.
    const Result full = Run(With(LpSizes, {"--replace", "--output", "lp", Example("lp.txt")}), "trap '' XFSZ; prlimit --fsize=512");
    EXPECT_EQ(full.status, 6) << full.err;
    EXPECT_TRUE(std::regex_search(full.err, std::regex("Disk full in drive [^\n]*\nTry Again\\?\n  \\(answered No\\)")))
        << full.err;
    EXPECT_EQ(TempDir::Read(dir.File("lp.txt")), "old report");
    // The old file must be the sole entry in the folder: the abandoned attempt may leave no
    // partial or temporary file beside it.
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"lp.txt"});
}

// A linear program of `size` less-than constraints and variables with long
// labels, so that each file written of it passes a few hundred bytes.
std::string WideProgramFile(int size) {
    // Row 0 holds the column headings and column 0 the row labels. The coefficients are 1 on the
    // diagonal and 0 elsewhere, with right-hand sides and objective coefficients of 1. For size 2
    // that is x1 <= 1 and x2 <= 1, and maximising gives 2, so a run gets as far as writing. The
    // last row has no right-hand side, hence the condition that skips its last column.
    std::string text;
    for (int c = 1; c <= size; ++c) text += "0," + std::to_string(c) + ",Variable " + std::to_string(c) + "\n";
    text += "0," + std::to_string(size + 1) + ",Limit\n";
    for (int r = 1; r <= size + 1; ++r) {
        text += std::to_string(r) + ",0," + (r <= size ? "Constraint " + std::to_string(r) : std::string("Profit")) + "\n";
        for (int c = 1; c <= size + 1; ++c)
            if (r <= size || c <= size) text += std::to_string(r) + "," + std::to_string(c) + "," + (c == r || c > size || r > size ? "1" : "0") + "\n";
    }
    return text;
}

TEST_F(OptsolveTest, EveryWriterPastTheFileSizeLimitReportsAFullDiskAndLeavesNothing) {
    // The limit raises no signal here (nothing ignores it beforehand): each
    // writer must fail as on a full disk, give up, and leave no temporary file.
    dir.Write("wide.txt", WideProgramFile(6));
    dir.Write("two.txt", WideProgramFile(2));
    const std::vector<std::string> wide = {"--less", "6", "--vars", "6", "--max"};
    // The picture case sends its report to /dev/null, which does not grow as a file does, so the
    // picture is what meets the limit. It uses the small program because --plot accepts two
    // variables and no more. The other cases use the program of size 6, whose files are longer.
    const struct {
        const char* what;
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {"report and print file", With(wide, {"--print", "--output", "out", "wide.txt"}), "Disk full in drive "},
        {"translation", With(wide, {"--translate", "--no-text", "--print", "--output", "out", "wide.txt"}), "Disk full in drive "},
        {"MPS translation", With(wide, {"--translate", "--mps", "--output", "out", "wide.txt"}), "Disk full in drive "},
        {"picture", {"--less", "2", "--vars", "2", "--max", "--output", "/dev/null", "--plot", "out.svg", "two.txt"},
         "optsolve: cannot write the picture out.svg: Disk full"},
    };
    for (const auto& c : cases) {
        // No trap is set here, unlike in the test above. The signal for passing the limit would by
        // default end the process, so status 6 shows that the program copes with it by itself.
        const Result run = Run(c.args, "prlimit --fsize=512");
        EXPECT_EQ(run.status, 6) << c.what << ": " << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
        // The folder is shared by all the cases, so it is checked after each one: a leftover is
        // then reported under the case that made it.
        EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"two.txt", "wide.txt"})) << c.what;
    }
}

TEST_F(OptsolveTest, AFullVolumeKeepsTheReportItWasToReplace) {
    // A 64 KB memory volume in a mount namespace of its own, filled up once
    // the old report is on it; skipped where mounting is not allowed.
    if (std::system("unshare -rm sh -c 'mount -t tmpfs tmpfs /mnt' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no mount namespaces here";
    fs::create_directory(dir.Path() / "volume");
    // The script does all its work inside the namespace, where the volume can be seen. Status 99
    // marks a failed mount apart from the statuses of optsolve. The old report is written before
    // cat fills the remaining space, so it is complete, and there is no room left for a new one.
    std::string script =
        "mount -t tmpfs -o size=64k tmpfs volume || exit 99\n"
        "printf 'old report' >volume/lp.txt\n"
        "cat /dev/zero >volume/fill 2>/dev/null\n" +
        Quoted(OPT_OPTSOLVE);
    for (const auto& arg : With(LpSizes, {"--replace", "--output", "volume/lp", Example("lp.txt")}))
        script += " " + Quoted(arg);
    // The messages go to the outer folder, which is not full. The status is saved at once, since
    // cp and ls would overwrite it. The old report and the listing are copied out because the
    // mount disappears with the namespace when the shell ends.
    script += " 2>messages.txt\ns=$?\ncp volume/lp.txt kept.txt\nls -A volume >listing.txt\nexit $s\n";
    dir.Write("full.sh", script);
    const int raw = std::system(("cd " + Quoted(dir.Path().string()) + " && unshare -rm sh full.sh").c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    const std::string messages = TempDir::Read(dir.File("messages.txt"));
    EXPECT_EQ(WEXITSTATUS(raw), 6) << messages;
    EXPECT_NE(messages.find("Disk full in drive "), std::string::npos) << messages;
    EXPECT_EQ(TempDir::Read(dir.File("kept.txt")), "old report");
    EXPECT_EQ(TempDir::Read(dir.File("listing.txt")), "fill\nlp.txt\n") << "no temporary file is left";
}

TEST_F(OptsolveTest, NamedPipesAreRefusedWithoutWaiting) {
    // Opening a pipe that nobody has open at the other end blocks, for reading as for writing. The
    // program therefore has to look at the type of the file before it opens it, both as input and
    // as output.
    ASSERT_EQ(::mkfifo(dir.File("pipe.txt").c_str(), 0666), 0);
    // A run that waited on the pipe would be stopped by the timeout (status 124).
    const Result input = Run(With(LpSizes, {"--output", "x", "pipe.txt"}), "timeout 20");
    EXPECT_EQ(input.status, 3);
    EXPECT_EQ(input.err, "OPT - Error: File: " + dir.File("pipe.txt") + " is a named pipe, not a regular file.\n");
    const Result output = Run(With(LpSizes, {"--replace", "--output", "pipe", Example("lp.txt")}), "timeout 20");
    EXPECT_EQ(output.status, 3);
    EXPECT_EQ(output.err, "OPT - Error: File: " + dir.File("pipe.txt") + " is a named pipe, not a regular file.\n");
    // With --replace the output could have been swapped for a regular file; the pipe must still be
    // a pipe afterwards.
    EXPECT_TRUE(fs::is_fifo(dir.File("pipe.txt")));
}

TEST_F(OptsolveTest, AnOutputThatIsAnInputIsRefusedBeforeReading) {
    const std::string data = TempDir::Read(Example("lp.txt"));
    dir.Write("self.txt", data);
    // The link gives the input a second name, so comparing the names as text would not find the
    // clash. The message then gives both paths, the output as named and the input it leads to.
    fs::create_symlink(dir.File("self.txt"), dir.File("alias.txt"));
    const std::pair<std::string, std::string> cases[] = {
        {"self", "The output file " + dir.File("self.txt") + " is also an input file.\n"},
        {"alias", "The output file " + dir.File("alias.txt") + " is also an input file (" + dir.File("self.txt") +
                        ").\n"},
    };
    for (const auto& [output, message] : cases) {
        // --replace is passed so that the refusal cannot come from the question about an existing
        // file. Overwriting the input would destroy the user's data, hence the comparison with the
        // original text.
        const Result run = Run(With(LpSizes, {"--replace", "--output", output, "self.txt"}));
        EXPECT_EQ(run.status, 3) << output;
        EXPECT_EQ(run.err, "OPT - File Error: " + message + "Choose another output name.\n");
        EXPECT_EQ(TempDir::Read(dir.File("self.txt")), data);
    }
}

TEST_F(OptsolveTest, EveryRefusalOfTheDataExitsWithThree) {
    // Files that each draw one refusal from the reader or a solver.
    struct Case {
        std::vector<std::string> args;
        const char* file;
        std::string bytes;
        std::string message;
    };
    // One source and two sinks make a table of two rows and three columns: costs in row 1 with the
    // supply in column 3, and the demands in row 2. The first case below has a demand of 0 at sink
    // 1, the second a supply of -2 at source 1.
    const std::vector<std::string> transport = {"--kind", "transport", "--sources", "1", "--sinks", "2"};
    const Case cases[] = {
        {transport, "demand.txt", "1,1,4\n1,2,5\n1,3,10\n2,1,0\n2,2,5\n",
         "OPT - Transport Problem: Inadmissible, non-positive demand at sink 1"},
        {transport, "supply.txt", "1,1,4\n1,2,5\n1,3,-2\n2,1,5\n2,2,5\n",
         "OPT - Transport Problem: Inadmissible, non-positive supply at source 1"},
        {{"--less", "1", "--vars", "3"}, "narrow.txt", "1,1,1\n1,2,1\n2,1,1\n",
         "OPT - Data Error: Data are inconsistent with the indicated variable number.\n\nFound 1 variables."},
        {LpSizes, "broken.wk1", "not a worksheet", "OPT - File Error: "},
    };
    for (const Case& c : cases) {
        dir.Write(c.file, c.bytes);
        const Result run = Run(With(c.args, {"--replace", "--output", "out", c.file}));
        EXPECT_EQ(run.status, 3) << c.file << ": " << run.err;
        // rfind with position 0 can match at the very start alone, so this tests that the message
        // begins as expected and leaves open what follows.
        EXPECT_EQ(run.err.rfind(c.message, 0), 0u) << c.file << ": " << run.err;
    }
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
    // The limit has a status of its own, so a caller can tell a run that was cut short from one
    // proved infeasible (4) or unbounded (5).
    const Result stopped = Run(With(run, {"--max-iterations", "1"}));
    EXPECT_EQ(stopped.status, 7);
    EXPECT_EQ(stopped.err, "OPT - Revised Simplex: The iteration limit of 1 was reached without a solution.\n");
    EXPECT_FALSE(fs::exists(dir.File("lp.txt")));
    const Result solved = Run(With(run, {"--max-iterations", "1000"}));
    EXPECT_EQ(solved.status, 0) << solved.err;
    EXPECT_TRUE(fs::exists(dir.File("lp.txt")));
}

TEST_F(OptsolveTest, FitTakesTheSizesFromTheFileAndRunsAgain) {
    // The file has three variables but five are asked for, a mismatch that is refused with status
    // 3 when --fit is absent. With it, the sizes found in the file are named in the messages as
    // options and the problem is solved with them.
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
    // The sizes and the file name are put into the store first, because neither AllocateProblem
    // nor ReadProblemData is given them as arguments.
    RunSettings& run = store->Run;
    run.Kind = sizes.kind;
    run.LessCount = static_cast<std::int16_t>(sizes.less);
    run.EqualCount = static_cast<std::int16_t>(sizes.equal);
    run.GreaterCount = static_cast<std::int16_t>(sizes.greater);
    run.VarCount = static_cast<std::int16_t>(sizes.vars);
    if (sizes.kind == Kind::Assignment) {
        run.RowCount = run.ColCount = run.VarCount;
    } else {
        // One row and one column more than the counts hold the objective and right-hand sides, or
        // the demands and supplies. The linear example gives 2 + 1 + 1 + 1 = 5 rows and 4 columns,
        // the transportation example 4 rows and 5 columns. The assignment table above has no such
        // extra row or column.
        run.RowCount = static_cast<std::int16_t>(sizes.less + sizes.equal + sizes.greater + 1);
        run.ColCount = static_cast<std::int16_t>(sizes.vars + 1);
    }
    run.InputFiles[0] = file;
    run.LastInput = 0;
    // Expectations are used rather than assertions, since the fatal kind contains a plain return
    // and cannot stand in a function that returns a value.
    EXPECT_TRUE(store->AllocateProblem());
    test::RecordingUi ui;
    FoundSize found;
    ReadProblemData(*store, ui, found);
    EXPECT_EQ(store->StatusCode, 0) << file << (ui.Messages().empty() ? "" : ": " + ui.LastMessage().text);
    return store;
}

void ExpectSameProblem(const Store& expected, const Store& actual, const std::string& what) {
    // The bounds come from the expected store, so the actual one must have been read with the same
    // sizes. Rows and columns count from 1. Values are compared without a tolerance: a translation
    // has to keep each number exactly.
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
        // The text example is the reference for all three source formats, so the test also shows
        // that the three example files hold the same problem.
        const auto original = Read(problem.sizes, Example(problem.name + ".txt"));
        for (const std::string from : {".txt", ".dif", ".wk1"}) {
            const std::string base = problem.name + "-from-" + from.substr(1);
            // Into every format other than its own; both at once from DIF.
            std::vector<std::string> outputs;
            // From .txt this gives --no-text --print and a .wk1 file, from .wk1 it gives --text
            // and a .txt file, and from .dif it gives both. The type of the input is left out
            // because translating into it is refused.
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
    // No output type is named, yet the run is refused for a text input, so text output is on by
    // default. This is why the test above has to switch it off with --no-text.
    const Result same = Run(With(LpSizes, {"--translate", "--output", "x", Example("lp.txt")}));
    EXPECT_EQ(same.status, 3);
    EXPECT_EQ(same.err,
              "QUORIN - Conversion error: No conversion is necessary when input and output files are of the same "
              "type.\n");
}

// Linear programs in two variables as text data files: headings, then rows
// (<= first, then >=) with the right-hand side in column 3, the objective last.
std::string TwoVariableFile(const std::vector<std::vector<std::string>>& rows) {
    // The position in a row is the column in the file: the label goes to column 0, the
    // coefficients to 1 and 2, the right-hand side to 3. The first row {Cap, 1, 1, 4} becomes
    // 1,0,Cap then 1,1,1 then 1,2,1 then 1,3,4. An empty string writes no line for that cell.
    std::string text = "0,1,X\r\n0,2,Y\r\n0,3,RHS\r\n";
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < rows[i].size(); ++j)
            if (!rows[i][j].empty()) text += std::to_string(i + 1) + "," + std::to_string(j) + "," + rows[i][j] + "\r\n";
    return text;
}

TEST_F(OptsolveTest, PlotDrawsTwoVariableProgramsWhateverTheirOutcome) {
    // In the first case 2x + y is maximised under x + y <= 4 and -x + y <= 0; the corners (0, 0),
    // (2, 2) and (4, 0) give 0, 6 and 8. In the second, y can grow without breaking x - y <= 1 or
    // x + y >= 2. In the third, x + y cannot be at most 1 and at least 3.
    const struct {
        const char* name;
        std::vector<std::vector<std::string>> rows;
        std::vector<std::string> counts;
        int status;
        std::string title;
    } cases[] = {
        {"optimal", {{"Cap", "1", "1", "4"}, {"Bal", "-1", "1", ""}, {"Profit", "2", "1"}}, {"--less", "2", "--max"}, 0,
         "Maximum 8 at (4, 0)"},
        {"unbounded", {{"Mix", "1", "-1", "1"}, {"Demand", "1", "1", "2"}, {"Profit", "1", "2"}},
         {"--less", "1", "--greater", "1", "--max"}, 5, "Unbounded: the objective rises without end along the arrow"},
        {"infeasible", {{"Low", "1", "1", "1"}, {"High", "1", "1", "3"}, {"Cost", "1", "1"}},
         {"--less", "1", "--greater", "1"}, 4,
         "Infeasible: Constraints 1 (Low) and 2 (High) cannot both hold with both variables non-negative."},
    };
    for (const auto& c : cases) {
        dir.Write(std::string(c.name) + ".txt", TwoVariableFile(c.rows));
        std::vector<std::string> args = c.counts;
        // The report name is the same in each round, so --replace lets a later round write over an
        // earlier report.
        for (const char* more : {"--vars", "2", "--replace", "--output", "report", "--plot", "picture.svg"}) args.push_back(more);
        args.push_back(std::string(c.name) + ".txt");
        const Result run = Run(args);
        EXPECT_EQ(run.status, c.status) << c.name << ": " << run.err;
        const std::string svg = TempDir::Read(dir.File("picture.svg"));
        EXPECT_EQ(svg.rfind("<?xml", 0), 0u) << c.name;
        // The bracket before the title and the closing tag after it make the match cover a whole
        // text element, not a part of a longer one.
        EXPECT_NE(svg.find(">" + c.title + "</text>"), std::string::npos) << c.name;
        // Removed so that the next round cannot pass on the picture drawn by this one.
        fs::remove(dir.File("picture.svg"));
    }
}

TEST_F(OptsolveTest, PlotRefusesWhatItCannotDrawOrWrite) {
    const Result three = Run(With(LpSizes, {"--max", "--output", "lp", "--plot", "lp.svg", Example("lp.txt")}));
    EXPECT_EQ(three.status, 3);
    EXPECT_EQ(three.err.find("optsolve: --plot draws linear programs in two variables only; nothing drawn\n") !=
                  std::string::npos, true) << three.err;
    EXPECT_FALSE(fs::exists(dir.File("lp.svg")));

    dir.Write("two.txt", TwoVariableFile({{"Cap", "1", "1", "4"}, {"Profit", "2", "1"}}));
    // The folder of the picture does not exist. The status is 6, the same as for a full disk, and
    // not 3, because the problem itself was accepted and the writing failed.
    const Result unwritable = Run({"--less", "1", "--vars", "2", "--output", "result", "--plot", "no/such/folder.svg", "two.txt"});
    EXPECT_EQ(unwritable.status, 6);
    EXPECT_NE(unwritable.err.find("optsolve: cannot write the picture no/such/folder.svg: "), std::string::npos)
        << unwritable.err;

    // Here the kind of run rules out a picture, which the options alone show. That makes it a
    // usage error with status 2, found without opening t.txt, which does not exist. The
    // three-variable case above ends with status 3 instead.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--kind", "transport", "--plot", "t.svg", "t.txt"},
          std::vector<std::string>{"--translate", "--plot", "t.svg", "t.txt"}}) {
        const Result usage = Run(args);
        EXPECT_EQ(usage.status, 2);
        EXPECT_NE(usage.err.find("--plot draws a linear program that is solved"), std::string::npos) << usage.err;
    }
}

}  // namespace
}  // namespace opt
