// Every model of the Netlib collection reads, by the fixed form's columns,
// with the rows and columns the collection lists. The models live beside
// the clone in ../shared/netlib (or where OPT_NETLIB says); without them the
// test skips.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "BuildConfig.h"
#include "TempDir.h"
#include "datafiles/LpStandardForm.h"
#include "datafiles/MpsFile.h"

namespace opt {
namespace {

using test::TempDir;

std::filesystem::path NetlibFolder() {
    if (const char* folder = std::getenv("OPT_NETLIB")) return folder;
    return std::filesystem::path(OPT_SOURCE_DIR) / ".." / "shared" / "netlib";
}

const std::filesystem::path Netlib = NetlibFolder();

struct ListedModel {
    std::string Name;
    std::size_t Rows = 0;  // constraint rows: every row but the objective
    std::size_t Columns = 0;
};

std::vector<ListedModel> ListedModels() {
    std::ifstream in(Netlib / "optima.tsv");
    std::vector<ListedModel> models;
    std::string line;
    std::getline(in, line);  // heading
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        ListedModel model;
        if (fields >> model.Name >> model.Rows >> model.Columns) models.push_back(model);
    }
    return models;
}

// The N rows after the objective: free rows, which the reader drops.
std::size_t FreeRows(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    std::size_t n = 0;
    bool rows = false;
    while (std::getline(lines, line)) {
        if (!line.empty() && line[0] != ' ') rows = line.rfind("ROWS", 0) == 0;
        else if (rows && line.size() > 3 && line.compare(0, 4, " N  ") == 0) ++n;
    }
    return n - 1;
}

TEST(NetlibRead, EveryModelReadsWithItsListedCounts) {
    if (!std::filesystem::exists(Netlib / "optima.tsv")) GTEST_SKIP() << "no Netlib models at " << Netlib;
    const std::vector<ListedModel> models = ListedModels();
    ASSERT_FALSE(models.empty());
    TempDir dir;
    for (const ListedModel& listed : models) {
        SCOPED_TRACE(listed.Name);
        const std::string plain = dir.File(listed.Name + ".mps");
        const std::string command =
            "gzip -dc '" + (Netlib / (listed.Name + ".mps.gz")).string() + "' >'" + plain + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
        const std::string text = TempDir::Read(plain);
        try {
            const MpsModel model = ParseMps(text, listed.Name + ".mps");
            EXPECT_EQ(model.Rows.size() + FreeRows(text), listed.Rows);
            EXPECT_EQ(model.Columns.size(), listed.Columns);
            const LpStandardForm form = MpsStandardForm(model, listed.Name + ".mps");
            // Every column stays one variable or splits in two, and a
            // constant adds one more.
            EXPECT_GE(form.Variables.size(), model.Columns.size());
            EXPECT_LE(form.Variables.size(), 2 * model.Columns.size() + 1);
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
        std::filesystem::remove(plain);
    }
}

}  // namespace
}  // namespace opt
