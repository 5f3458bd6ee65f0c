// LP files through optsolve and GLPK's glpsol, where it is installed: files
// written here solve in glpsol to the same optimum, files glpsol writes
// solve here, and the Netlib training models as glpsol writes them read
// and solve here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "BuildConfig.h"
#include "TempDir.h"
#include "datafiles/DataFileError.h"
#include "problemfiles/MpsProblem.h"

namespace opt {
namespace {

using test::TempDir;

const std::string Examples = std::string(OPT_SOURCE_DIR) + "/examples/";

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

bool HaveGlpsol() { return std::system("command -v glpsol >/dev/null 2>&1") == 0; }

std::filesystem::path NetlibFolder() {
    if (const char* folder = std::getenv("OPT_NETLIB")) return folder;
    return std::filesystem::path(OPT_SOURCE_DIR) / ".." / "shared" / "netlib";
}

double NumberAfter(const std::string& text, const std::string& pattern) {
    std::smatch match;
    if (!std::regex_search(text, match, std::regex(pattern + "\\s*(-?[0-9.]+([eE][-+]?[0-9]+)?)"))) return std::nan("");
    return std::stod(match[1]);
}

class LpRoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveGlpsol()) GTEST_SKIP() << "glpsol is not installed";
    }
    int Optsolve(const std::string& arguments) {
        const std::string command = "cd " + Quoted(dir.Path().string()) + " && " + Quoted(OPT_OPTSOLVE) + " --replace " +
                                    arguments + " >/dev/null 2>" + Quoted(dir.File("errors"));
        return std::system(command.c_str());
    }
    // optsolve's optimum for an input, counts left to the file.
    double Solve(const std::string& input) {
        if (Optsolve("--output solved " + Quoted(input)) != 0) {
            ADD_FAILURE() << input << ": " << TempDir::Read(dir.File("errors"));
            return std::nan("");
        }
        return NumberAfter(TempDir::Read(dir.File("solved.txt")), "value of the objective function:");
    }
    // glpsol's optimum for `input` (read with `format`), and any file it writes by `more`.
    double Glpk(const std::string& format, const std::string& input, const std::string& more = "") {
        const std::string command = "glpsol " + format + " " + Quoted(input) + " -o " + Quoted(dir.File("glpk.out")) + more +
                                    " >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) return std::nan("");
        return NumberAfter(TempDir::Read(dir.File("glpk.out")), "Objective:\\s*\\S+ =");
    }

    TempDir dir;
};

// Bounds of every kind, a range, a constant and a free row, in MPS.
const char* const Bounded =
    "NAME BOUNDED\n"
    "ROWS\n N COST\n L LIM1\n G LIM2\n E MYEQN\n N FREE\n"
    "COLUMNS\n X1 COST 1 LIM1 1\n X1 LIM2 1 FREE 9\n X2 COST 2 LIM1 1\n X2 MYEQN -1\n X3 COST -1 MYEQN 1\n"
    "RHS\n RHS COST -5 LIM1 4\n RHS LIM2 1 MYEQN -2\n"
    "RANGES\n RNG LIM1 2.5\n"
    "BOUNDS\n UP BND X1 4\n MI BND X2\n LO BND X3 -1\n UP BND X3 1\n"
    "ENDATA\n";

TEST_F(LpRoundTrip, FilesWrittenHereSolveInGlpkToTheSameOptimum) {
    ASSERT_EQ(Optsolve("--translate --lp --less 2 --equal 1 --greater 1 --vars 3 --max --output shop " +
                       Quoted(Examples + "lp.txt")),
              0);
    EXPECT_FALSE(std::filesystem::exists(dir.File("shop.txt")));  // --lp alone writes only the LP file
    EXPECT_NEAR(Glpk("--lp", dir.File("shop.lp")), 435, 1e-9);
    EXPECT_NEAR(Solve(dir.File("shop.lp")), 435, 1e-9);
    // Bounds, the range and the constant become rows and a fixed variable.
    const std::string bounded = dir.Write("bounded.mps", Bounded);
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
    const std::string bounded = dir.Write("bounded.mps", Bounded);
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
        if (solved.count(model.Name)) EXPECT_NEAR(Solve(lp), model.Optimum, 1e-6 * std::fabs(model.Optimum));
        std::filesystem::remove(mps);
        std::filesystem::remove(lp);
    }
}

}  // namespace
}  // namespace opt
