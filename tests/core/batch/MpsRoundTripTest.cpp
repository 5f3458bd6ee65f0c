// MPS files through optsolve: read without counts, written by --translate
// --mps, and solved to the same optimum by GLPK's glpsol where it is
// installed (glpsol reads no OBJSENSE section: it is given --max instead).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <regex>

#include "BuildConfig.h"
#include "TempDir.h"

namespace opt {
namespace {

using test::TempDir;

const std::string Examples = std::string(OPT_SOURCE_DIR) + "/examples/";

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

bool HaveGlpsol() { return std::system("command -v glpsol >/dev/null 2>&1") == 0; }

// The first number after `pattern` in `text`, NaN when there is none.
double NumberAfter(const std::string& text, const std::string& pattern) {
    std::smatch match;
    if (!std::regex_search(text, match, std::regex(pattern + "\\s*(-?[0-9.]+(E[-+]?[0-9]+)?)"))) return std::nan("");
    return std::stod(match[1]);
}

class MpsRoundTrip : public ::testing::Test {
protected:
    // optsolve's optimum for an input, counts left to the file.
    double Solve(const std::string& input, const std::vector<std::string>& options = {}) {
        std::string command = "cd " + Quoted(dir.Path().string()) + " && " + Quoted(OPT_OPTSOLVE) + " --replace --output solved";
        for (const auto& option : options) command += " " + option;
        command += " " + Quoted(input) + " >/dev/null 2>" + Quoted(dir.File("errors"));
        if (std::system(command.c_str()) != 0) {
            ADD_FAILURE() << input << ": " << TempDir::Read(dir.File("errors"));
            return std::nan("");
        }
        return NumberAfter(TempDir::Read(dir.File("solved.txt")), "value of the objective function:");
    }
    // glpsol's optimum; the file's OBJSENSE lines are dropped first.
    double Glpk(const std::string& input, bool freeFormat, bool maximise, const std::string& more = "") {
        const std::string stripped = dir.File("glpk-input.mps");
        std::system(("grep -v -e '^OBJSENSE' -e '^ *MAX *\r\\?$' " + Quoted(input) + " >" + Quoted(stripped)).c_str());
        const std::string command = "glpsol " + std::string(freeFormat ? "--freemps " : "--mps ") + Quoted(stripped) +
                                    (maximise ? " --max" : " --min") + " -o " + Quoted(dir.File("glpk.out")) + more +
                                    " >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) return std::nan("");
        return NumberAfter(TempDir::Read(dir.File("glpk.out")), "Objective:\\s*\\S+ =");
    }

    TempDir dir;
};

// Bounds of every kind, a range, a constant on the objective and a free row.
const char* const Bounded =
    "NAME BOUNDED\n"
    "ROWS\n N COST\n L LIM1\n G LIM2\n E MYEQN\n N FREE\n"
    "COLUMNS\n X1 COST 1 LIM1 1\n X1 LIM2 1 FREE 9\n X2 COST 2 LIM1 1\n X2 MYEQN -1\n X3 COST -1 MYEQN 1\n"
    "RHS\n RHS COST -5 LIM1 4\n RHS LIM2 1 MYEQN -2\n"
    "RANGES\n RNG LIM1 2.5\n"
    "BOUNDS\n UP BND X1 4\n MI BND X2\n LO BND X3 -1\n UP BND X3 1\n"
    "ENDATA\n";

TEST_F(MpsRoundTrip, TheExampleSolvesWithoutCounts) {
    EXPECT_NEAR(Solve(Examples + "lp.mps"), 435, 1e-9);
    // The counts given by hand are replaced by the file's.
    EXPECT_NEAR(Solve(Examples + "lp.mps", {"--less", "7", "--vars", "9"}), 435, 1e-9);
}

TEST_F(MpsRoundTrip, BoundsRangesFreeColumnsAndConstantsSolveToTheirOptimum) {
    const std::string file = dir.Write("bounded.mps", Bounded);
    // By hand: X2 = X3 + 2, so the objective is X1 + X3 + 4 + 5 (the RHS -5
    // on COST negated, as CPLEX, HiGHS and CLP read it), with X1 + X3
    // between 0 and 2.
    EXPECT_NEAR(Solve(file), 9, 1e-9);
    EXPECT_NEAR(Solve(file, {"--max"}), 11, 1e-9);
    if (!HaveGlpsol()) GTEST_SKIP() << "glpsol is not installed";
    // glpsol adds the RHS as it stands: 10 less.
    EXPECT_NEAR(Glpk(file, true, false), -1, 1e-9);
    EXPECT_NEAR(Glpk(file, true, true), 1, 1e-9);
}

TEST_F(MpsRoundTrip, TranslationWritesFreeMpsThatSolvesHereAndInGlpk) {
    const std::string lp = Examples + "lp.txt";
    std::string command = "cd " + Quoted(dir.Path().string()) + " && " + Quoted(OPT_OPTSOLVE) +
                          " --translate --mps --less 2 --equal 1 --greater 1 --vars 3 --max --output written " +
                          Quoted(lp) + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string written = TempDir::Read(dir.File("written.mps"));
    EXPECT_NE(written.find("OBJSENSE\r\n    MAX\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find(" L Labour_hours\r\n"), std::string::npos) << written;
    EXPECT_FALSE(std::filesystem::exists(dir.File("written.txt")));  // --mps alone writes only the MPS file
    EXPECT_NEAR(Solve(dir.File("written.mps")), 435, 1e-9);
    if (!HaveGlpsol()) GTEST_SKIP() << "glpsol is not installed";
    EXPECT_NEAR(Glpk(dir.File("written.mps"), true, true), 435, 1e-9);
}

TEST_F(MpsRoundTrip, FilesWrittenByGlpkSolveHere) {
    if (!HaveGlpsol()) GTEST_SKIP() << "glpsol is not installed";
    const struct {
        const char* option;
        const char* name;
    } writers[] = {{" --wfreemps ", "glpk-free.mps"}, {" --wmps ", "glpk-fixed.mps"}};
    for (const auto& writer : writers) {
        SCOPED_TRACE(writer.name);
        ASSERT_NEAR(Glpk(Examples + "lp.mps", false, true, writer.option + Quoted(dir.File(writer.name))), 435, 1e-9);
        EXPECT_NEAR(Solve(dir.File(writer.name), {"--max"}), 435, 1e-9);
        // glpsol writes the RHS on the objective row as it read it.
        const std::string bounded = dir.Write("bounded.mps", Bounded);
        ASSERT_NEAR(Glpk(bounded, true, false, writer.option + Quoted(dir.File(writer.name))), -1, 1e-9);
        EXPECT_NEAR(Solve(dir.File(writer.name)), 9, 1e-9);
    }
}

}  // namespace
}  // namespace opt
