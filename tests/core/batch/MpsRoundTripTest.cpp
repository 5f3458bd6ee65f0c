// MPS files through optsolve: read without counts, written by --translate
// --mps, and solved to the same optimum by GLPK's glpsol where it is
// installed (glpsol reads no OBJSENSE section: it is given --max instead).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "BuildConfig.h"
#include "ModelFileRuns.h"

namespace opt {
namespace {

using namespace test;

const std::string Examples = ExamplesFolder();

class MpsRoundTrip : public ModelFileRuns {
protected:
    // glpsol's optimum of an MPS file; the file's OBJSENSE lines are dropped
    // first, since glpsol refuses them.
    double GlpkMps(const std::string& input, bool freeFormat, bool maximise, const std::string& more = "") {
        const std::string stripped = dir.File("glpk-input.mps");
        std::system(("grep -v -e '^OBJSENSE' -e '^ *MAX *\r\\?$' " + Quoted(input) + " >" + Quoted(stripped)).c_str());
        return Glpk(std::string(freeFormat ? "--freemps" : "--mps") + (maximise ? " --max" : " --min"), stripped, more);
    }
};

TEST_F(MpsRoundTrip, TheExampleSolvesWithoutCounts) {
    EXPECT_NEAR(Solve(Examples + "lp.mps"), 435, 1e-9);
    // The counts given by hand are replaced by the file's.
    EXPECT_NEAR(Solve(Examples + "lp.mps", {"--less", "7", "--vars", "9"}), 435, 1e-9);
}

TEST_F(MpsRoundTrip, BoundsRangesFreeColumnsAndConstantsSolveToTheirOptimum) {
    const std::string file = dir.Write("bounded.mps", BoundedMps);
    // By hand: X2 = X3 + 2, so the objective is X1 + X3 + 4 + 5 (the RHS -5
    // on COST negated, as CPLEX, HiGHS and CLP read it), with X1 + X3
    // between 0 and 2.
    EXPECT_NEAR(Solve(file), 9, 1e-9);
    EXPECT_NEAR(Solve(file, {"--max"}), 11, 1e-9);
    if (!HaveGlpsol()) GTEST_SKIP() << "glpsol is not installed";
    // glpsol adds the RHS as it stands: 10 less.
    EXPECT_NEAR(GlpkMps(file, true, false), -1, 1e-9);
    EXPECT_NEAR(GlpkMps(file, true, true), 1, 1e-9);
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
    EXPECT_NEAR(GlpkMps(dir.File("written.mps"), true, true), 435, 1e-9);
}

TEST_F(MpsRoundTrip, FilesWrittenByGlpkSolveHere) {
    if (!HaveGlpsol()) GTEST_SKIP() << "glpsol is not installed";
    const struct {
        const char* option;
        const char* name;
    } writers[] = {{" --wfreemps ", "glpk-free.mps"}, {" --wmps ", "glpk-fixed.mps"}};
    for (const auto& writer : writers) {
        SCOPED_TRACE(writer.name);
        ASSERT_NEAR(GlpkMps(Examples + "lp.mps", false, true, writer.option + Quoted(dir.File(writer.name))), 435, 1e-9);
        EXPECT_NEAR(Solve(dir.File(writer.name), {"--max"}), 435, 1e-9);
        // glpsol writes the RHS on the objective row as it read it.
        const std::string bounded = dir.Write("bounded.mps", BoundedMps);
        ASSERT_NEAR(GlpkMps(bounded, true, false, writer.option + Quoted(dir.File(writer.name))), -1, 1e-9);
        EXPECT_NEAR(Solve(dir.File(writer.name)), 9, 1e-9);
    }
}

}  // namespace
}  // namespace opt
