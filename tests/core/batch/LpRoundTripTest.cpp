// LP files through optsolve and GLPK's glpsol, where it is installed: files
// written here solve in glpsol to the same optimum, files glpsol writes
// solve here, and the Netlib training models as glpsol writes them read
// and solve here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "BuildConfig.h"
#include "ModelFileRuns.h"
#include "datafiles/DataFileError.h"
#include "problemfiles/MpsProblem.h"

namespace opt {
namespace {

using namespace test;

const std::string Examples = ExamplesFolder();

std::filesystem::path NetlibFolder() {
    if (const char* folder = std::getenv("OPT_NETLIB")) return folder;
    return std::filesystem::path(OPT_SOURCE_DIR) / ".." / "shared" / "netlib";
}

class LpRoundTrip : public ModelFileRuns {
protected:
    void SetUp() override {
        if (!HaveGlpsol()) GTEST_SKIP() << "glpsol is not installed";
    }
};

TEST_F(LpRoundTrip, FilesWrittenHereSolveInGlpkToTheSameOptimum) {
    ASSERT_EQ(Optsolve("--translate --lp --less 2 --equal 1 --greater 1 --vars 3 --max --output shop " +
                       Quoted(Examples + "lp.txt")),
              0);
    EXPECT_FALSE(std::filesystem::exists(dir.File("shop.txt")));  // --lp alone writes only the LP file
    EXPECT_NEAR(Glpk("--lp", dir.File("shop.lp")), 435, 1e-9);
    EXPECT_NEAR(Solve(dir.File("shop.lp")), 435, 1e-9);
    // Bounds, the range and the constant become rows and a fixed variable.
    const std::string bounded = dir.Write("bounded.mps", BoundedMps);
    ASSERT_EQ(Optsolve("--translate --lp --output bounded " + Quoted(bounded)), 0);
    EXPECT_NEAR(Solve(bounded), 9, 1e-9);
    EXPECT_NEAR(Glpk("--lp", dir.File("bounded.lp")), 9, 1e-9);
    EXPECT_NEAR(Solve(dir.File("bounded.lp")), 9, 1e-9);
}

TEST_F(LpRoundTrip, FilesWrittenByGlpkSolveHere) {
    ASSERT_EQ(Optsolve("--translate --lp --less 2 --equal 1 --greater 1 --vars 3 --max --output shop " +
                       Quoted(Examples + "lp.txt")),
              0);
    ASSERT_NEAR(Glpk("--lp", dir.File("shop.lp"), " --wlp " + Quoted(dir.File("glpk.lp"))), 435, 1e-9);
    EXPECT_NEAR(Solve(dir.File("glpk.lp")), 435, 1e-9);
    // glpsol writes the range as a bounded auxiliary variable, and the
    // constant (-5 as it reads the RHS) only as a comment: both it and OPT
    // read the written file's optimum without it.
    const std::string bounded = dir.Write("bounded.mps", BoundedMps);
    ASSERT_NEAR(Glpk("--freemps", bounded, " --wlp " + Quoted(dir.File("glpk-bounded.lp"))), -1, 1e-9);
    EXPECT_NEAR(Glpk("--lp", dir.File("glpk-bounded.lp")), 4, 1e-9);
    EXPECT_NEAR(Solve(dir.File("glpk-bounded.lp")), 4, 1e-9);
}

struct ListedModel {
    std::string Name;
    double Optimum = 0;
};

std::vector<ListedModel> ListedModels(const std::filesystem::path& folder) {
    std::ifstream in(folder / "optima.tsv");
    std::vector<ListedModel> models;
    std::string line;
    std::getline(in, line);  // heading
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        ListedModel model;
        int rows = 0, columns = 0;
        if (fields >> model.Name >> rows >> columns >> model.Optimum) models.push_back(model);
    }
    return models;
}

TEST_F(LpRoundTrip, NetlibModelsAsGlpkWritesThemReadAndSolveHere) {
    const std::filesystem::path netlib = NetlibFolder();
    if (!std::filesystem::exists(netlib / "optima.tsv")) GTEST_SKIP() << "no Netlib models at " << netlib;
    // Small models that solve in a moment, compared with their optimum.
    const std::set<std::string> solved = {"adlittle", "blend", "kb2", "sc50a", "sc50b", "share2b"};
    for (const ListedModel& model : ListedModels(netlib)) {
        // glpsol drops the blanks of forplan's fixed-form names, which makes
        // some of them one and the written file one it refuses itself.
        if (model.Name == "forplan") continue;
        SCOPED_TRACE(model.Name);
        const std::string mps = dir.File(model.Name + ".mps");
        const std::string lp = dir.File(model.Name + ".lp");
        ASSERT_EQ(std::system(("gzip -dc " + Quoted((netlib / (model.Name + ".mps.gz")).string()) + " >" + Quoted(mps) +
                               " && glpsol --mps " + Quoted(mps) + " --check --wlp " + Quoted(lp) + " >/dev/null 2>&1")
                                  .c_str()),
                  0);
        try {
            EXPECT_FALSE(ReadModelFile(lp).Variables.empty());
        } catch (const DataFileError& error) {
            ADD_FAILURE() << error.what();
        }
        if (solved.count(model.Name)) {
            EXPECT_NEAR(Solve(lp), model.Optimum, 1e-6 * std::fabs(model.Optimum));
        }
        std::filesystem::remove(mps);
        std::filesystem::remove(lp);
    }
}

}  // namespace
}  // namespace opt
