#include <gtest/gtest.h>

#include <cmath>

#include "datafiles/DataFileError.h"
#include "datafiles/LpStandardForm.h"
#include "datafiles/MpsFile.h"

namespace opt {
namespace {

// The same small program in fixed and in free form: bounds of every kind,
// a range, a constant on the objective, a second N row that is dropped.
const char* const FixedText =
    "* comment\n"
    "NAME          SMALL\n"
    "ROWS\n"
    " N  COST\n"
    " L  LIM1\n"
    " G  LIM2\n"
    " E  MYEQN\n"
    " N  FREE\n"
    "COLUMNS\n"
    "    X1        COST         1.0   LIM1         1.0\n"
    "    X1        LIM2         1.0   FREE         9.0\n"
    "    X2        COST         2.0   LIM1         1.0\n"
    "    X2        MYEQN       -1.0\n"
    "    X3        COST        -1.0   MYEQN        1.0\n"
    "RHS\n"
    "    RHS       COST        -5.0\n"
    "    RHS       LIM1         4.0   LIM2         1.0\n"
    "    RHS       MYEQN        7.0\n"
    "RANGES\n"
    "    RNG       LIM1         2.5\n"
    "BOUNDS\n"
    " UP BND       X1           4.0\n"
    " MI BND       X2\n"
    " LO BND       X3          -1.0\n"
    " UP BND       X3           1.0\n"
    "ENDATA\n";

const char* const FreeText =
    "NAME SMALL\r\n"
    "OBJSENSE MAX\r\n"
    "ROWS\r\n N COST\r\n L LIM1\r\n G LIM2\r\n E MYEQN\r\n N FREE\r\n"
    "COLUMNS\r\n X1 COST 1 LIM1 1\r\n X1 LIM2 1 FREE 9\r\n X2 COST 2 LIM1 1\r\n X2 MYEQN -1\r\n X3 COST -1 MYEQN 1\r\n"
    "RHS\r\n COST -5\r\n LIM1 4 LIM2 1\r\n MYEQN 7\r\n"
    "RANGES\r\n LIM1 2.5\r\n"
    "BOUNDS\r\n UP X1 4\r\n MI X2\r\n LO X3 -1\r\n UP X3 1\r\n"
    "ENDATA\r\n";

TEST(MpsFile, ReadsFixedAndFreeFiles) {
    for (const char* text : {FixedText, FreeText}) {
        const MpsModel model = ParseMps(text, "small.mps");
        EXPECT_EQ(model.Name, "SMALL");
        EXPECT_EQ(model.ObjectiveName, "COST");
        EXPECT_EQ(model.HasSense, text == FreeText);
        EXPECT_EQ(model.Maximise, text == FreeText);
        EXPECT_EQ(model.ObjectiveRhs, -5);
        ASSERT_EQ(model.Rows.size(), 3u);  // FREE is no constraint
        EXPECT_EQ(model.Rows[0].Name, "LIM1");
        EXPECT_EQ(model.Rows[0].Sense, 'L');
        EXPECT_EQ(model.Rows[0].Rhs, 4);
        EXPECT_TRUE(model.Rows[0].HasRange);
        EXPECT_EQ(model.Rows[0].Range, 2.5);
        EXPECT_EQ(model.Rows[2].Sense, 'E');
        EXPECT_EQ(model.Rows[2].Rhs, 7);
        ASSERT_EQ(model.Columns.size(), 3u);
        EXPECT_EQ(model.Columns[0].Cost, 1);
        EXPECT_EQ(model.Columns[0].Entries, (std::vector<std::pair<int, double>>{{0, 1.0}, {1, 1.0}}));
        EXPECT_EQ(model.Columns[0].Upper, 4);
        EXPECT_EQ(model.Columns[1].Lower, -MpsInfinity);
        EXPECT_EQ(model.Columns[2].Lower, -1);
        EXPECT_EQ(model.Columns[2].Upper, 1);
    }
}

TEST(MpsFile, DamagedOrIntegerFilesNameTheFileAndLine) {
    const std::string head = "NAME T\nROWS\n N OBJ\n L R1\nCOLUMNS\n";
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {head + " X R1 1\nRHS\n R1 4\n", "The file ends before its ENDATA line.\rFile: bad.mps, line 9"},
        {head + " X R2 1\nENDATA\n", "Row R2 is not declared in ROWS.\rFile: bad.mps, line 6"},
        {head + " X R1 one\nENDATA\n", "one is not a number.\rFile: bad.mps, line 6"},
        {head + " M1 'MARKER' 'INTORG'\n X R1 1\nENDATA\n",
         "The file marks integer columns; OPT solves continuous linear programs only.\rFile: bad.mps, line 6"},
        {head + " X R1 1\nBOUNDS\n BV BND X\nENDATA\n",
         "Bound type BV makes a column integer or semi-continuous; OPT solves continuous linear programs only.\r"
         "File: bad.mps, line 8"},
        {head + " X R1 1\nBOUNDS\n UP BND Y 3\nENDATA\n", "Column Y is not declared in COLUMNS.\rFile: bad.mps, line 8"},
        {head + " X R1 1\nBOUNDS\n XX BND X 3\nENDATA\n", "Unknown bound type XX.\rFile: bad.mps, line 8"},
        {"NAME T\nROWS\n L R1\nCOLUMNS\n", "The ROWS section names no objective (N) row.\rFile: bad.mps, line 4"},
        {"NAME T\nROWS\n Q R1\n", "Row type Q is not N, L, E or G.\rFile: bad.mps, line 3"},
        {"NAME T\nROWS\n L R1\n L R1\n", "Row R1 is declared twice.\rFile: bad.mps, line 4"},
        {"NAME T\nOBJSENSE\n    UP\n", "OBJSENSE must be MAX or MIN, not UP.\rFile: bad.mps, line 3"},
        {"NAME T\nSOS\n", "Unknown section SOS.\rFile: bad.mps, line 2"},
        {head + " X R1 1 R1\nENDATA\n",
         "A COLUMNS line holds a column name and one or two pairs of row name and value.\rFile: bad.mps, line 6"},
    };
    for (const auto& c : cases) {
        try {
            ParseMps(c.text, "bad.mps");
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const DataFileError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

// Every row of a group as "name: coefficients by variable <= rhs".
std::vector<std::string> Rows(const std::vector<LpRow>& rows, std::size_t variables) {
    std::vector<std::string> texts;
    for (const LpRow& row : rows) {
        std::vector<double> dense(variables);
        for (const auto& [j, value] : row.Entries) dense[static_cast<std::size_t>(j)] += value;
        std::string text = row.Name + ":";
        for (double value : dense) text += " " + std::to_string(static_cast<int>(value));
        texts.push_back(text + " | " + std::to_string(row.Rhs));
    }
    return texts;
}

TEST(MpsFile, StandardFormTurnsBoundsRangesAndFreeColumnsIntoRows) {
    const LpStandardForm form = MpsStandardForm(ParseMps(FixedText, "small.mps"), "small.mps");
    // X3 = -1 + X3'; X2 = X2+ - X2-; the constant -5 (the RHS on COST) plus
    // the shift's -1 x -1 = 1 rides on a variable fixed at 1.
    EXPECT_EQ(form.Variables, (std::vector<std::string>{"X1", "X2+", "X2-", "X3", "(constant)"}));
    EXPECT_EQ(form.Costs, (std::vector<double>{1, 2, -2, -1, -4}));
    EXPECT_EQ(Rows(form.Less, 5), (std::vector<std::string>{"LIM1: 1 1 -1 0 0 | 4.000000", "X1: 1 0 0 0 0 | 4.000000",
                                                             "X3: 0 0 0 1 0 | 2.000000"}));
    EXPECT_EQ(Rows(form.Equal, 5),
              (std::vector<std::string>{"MYEQN: 0 -1 1 1 0 | 8.000000", "(constant): 0 0 0 0 1 | 1.000000"}));
    EXPECT_EQ(Rows(form.Greater, 5),
              (std::vector<std::string>{"LIM2: 1 0 0 0 0 | 1.000000", "LIM1: 1 1 -1 0 0 | 1.500000"}));
}

TEST(MpsFile, EqualRowsWithRangesBecomeTwoSidedAndCrossingBoundsAreRefused) {
    const std::string head = "NAME T\nROWS\n N OBJ\n E R1\nCOLUMNS\n X OBJ 1 R1 1\nRHS\n R1 3\n";
    for (const auto& [range, low, high] : {std::tuple{2.0, 3.0, 5.0}, std::tuple{-2.0, 1.0, 3.0}}) {
        const LpStandardForm form =
            MpsStandardForm(ParseMps(head + "RANGES\n R1 " + std::to_string(range) + "\nENDATA\n", "r.mps"), "r.mps");
        EXPECT_TRUE(form.Equal.empty());
        ASSERT_EQ(form.Greater.size(), 1u);
        ASSERT_EQ(form.Less.size(), 1u);
        EXPECT_EQ(form.Greater[0].Rhs, low);
        EXPECT_EQ(form.Less[0].Rhs, high);
    }
    try {
        MpsStandardForm(ParseMps(head + "BOUNDS\n LO B X 2\n UP B X 1\nENDATA\n", "r.mps"), "r.mps");
        ADD_FAILURE() << "crossing bounds accepted";
    } catch (const DataFileError& error) {
        EXPECT_EQ(std::string(error.what()), "The bounds of column X cross: lower 2 above upper 1.\rFile: r.mps");
    }
}

TEST(MpsFile, WrittenFreeMpsReadsBackAsTheSameModel) {
    MpsModel model = ParseMps(FreeText, "small.mps");
    const std::string written = FreeMpsText(model);
    EXPECT_NE(written.find("OBJSENSE\r\n    MAX\r\n"), std::string::npos);
    const MpsModel again = ParseMps(written, "again.mps");
    EXPECT_EQ(FreeMpsText(again), written);
    EXPECT_EQ(again.Columns[1].Lower, -MpsInfinity);
    EXPECT_EQ(again.Rows[0].Range, 2.5);
    EXPECT_EQ(again.ObjectiveRhs, -5);
    model.Maximise = false;
    EXPECT_EQ(FreeMpsText(model).find("OBJSENSE"), std::string::npos);  // minimising is the default
}

}  // namespace
}  // namespace opt
