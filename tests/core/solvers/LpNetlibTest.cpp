// Real models no one here wrote: the Netlib linear programs that solve in a
// fraction of a second each, run through optsolve (read, solve, report) and
// their reported optimum compared with the one two independent solvers agree
// on (optima.tsv), within 1e-6 relative. The models live beside the clone in
// ../shared/netlib (or where OPT_NETLIB says); without them the tests skip.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "TempDir.h"

namespace opt::test {
namespace {

std::filesystem::path NetlibFolder() {
    if (const char* folder = std::getenv("OPT_NETLIB")) return folder;
    return std::filesystem::path(OPT_SOURCE_DIR) / ".." / "shared" / "netlib";
}

std::map<std::string, double> Optima(const std::filesystem::path& folder) {
    std::map<std::string, double> optima;
    std::ifstream file(folder / "optima.tsv");
    std::string line;
    std::getline(file, line);  // the heading
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        std::string name;
        int rows = 0, columns = 0;
        double optimum = 0;
        if (fields >> name >> rows >> columns >> optimum) optima[name] = optimum;
    }
    return optima;
}

// The optimum optsolve reports for `model` (run with `options`), or NaN with
// the reason in `failure`.
double ReportedOptimum(const TempDir& dir, const std::filesystem::path& folder, const std::string& model,
                       const std::string& options, std::string& failure) {
    const std::string mps = dir.File(model + ".mps");
    const std::string unpack = "gzip -dc '" + (folder / (model + ".mps.gz")).string() + "' > '" + mps + "'";
    if (std::system(unpack.c_str()) != 0) {
        failure = "cannot unpack " + model;
        return std::nan("");
    }
    const std::string run = "cd '" + dir.Path().string() + "' && '" + OPT_OPTSOLVE + "' " + options + " --replace --output '" +
                            model + "' '" + mps + "' > '" + dir.File(model + ".out") + "' 2>&1";
    if (const int status = std::system(run.c_str()); status != 0) {
        failure = "optsolve ended with status " + std::to_string(status) + ": " + TempDir::Read(dir.File(model + ".out"));
        return std::nan("");
    }
    std::ifstream report(dir.File(model + ".txt"));
    const std::string marker = "imum value of the objective function:";
    for (std::string line; std::getline(report, line);)
        if (const auto at = line.find(marker); at != std::string::npos) return std::stod(line.substr(at + marker.size()));
    failure = "no objective line in the report";
    return std::nan("");
}

class LpNetlib : public ::testing::Test {
protected:
    void SetUp() override {
        folder = NetlibFolder();
        if (!std::filesystem::exists(folder / "optima.tsv")) GTEST_SKIP() << "no Netlib models in " << folder;
        optima = Optima(folder);
    }

    void ExpectOptima(const std::vector<std::string>& models, const std::string& options) {
        for (const std::string& model : models) {
            SCOPED_TRACE(model + " " + options);
            ASSERT_EQ(optima.count(model), 1u);
            std::string failure;
            const double reported = ReportedOptimum(dir, folder, model, options, failure);
            ASSERT_FALSE(std::isnan(reported)) << failure;
            const double expected = optima[model];
            EXPECT_LE(std::fabs(reported - expected), 1e-6 * std::max(1.0, std::fabs(expected)))
                << "reported " << reported << ", optimum " << expected;
        }
    }

    TempDir dir;
    std::filesystem::path folder;
    std::map<std::string, double> optima;
};

TEST_F(LpNetlib, ModelsEndWithTheirOptimum) {
    ExpectOptima({"adlittle", "agg2",     "bandm",   "blend",   "bore3d",  "brandy",   "capri",
                  "finnis",   "grow7", "grow15",  "kb2",     "lotfi",   "recipe",  "sc205",    "sc50a",
                  "sc50b",    "scagr7", "scagr25", "scfxm1",  "share1b", "share2b", "standata", "tuff",
                  "boeing1",  "scsd1"},
                 "");
}

TEST_F(LpNetlib, TheWrittenRulesEndOnDegenerateModels) {
    // capri and tuff stall at degenerate optima under Dantzig's rule; the
    // written rules give up within their budget and the engine's optimum stands.
    ExpectOptima({"capri", "tuff", "share1b", "sc205"}, "--written-path");
}

}  // namespace
}  // namespace opt::test
