/*
 * Exercises the MPS path from text to model to standard form, and from model back to text.
 * ParseMps takes fixed or free text and yields an MpsModel, or throws a DataFileError whose exact
 * message and line the tables compare. MpsStandardForm then turns the model into less, equal and
 * greater rows over variables that start at zero, and a helper prints those rows so that expected
 * results read as short strings. Two sample texts with the same constraints and columns serve
 * several of the tests.
 */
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

// Differs from the fixed sample in that it states a direction, ends its lines with CR LF, and
// leaves out the vector names before the RHS, RANGES and BOUNDS data. Apart from the direction
// both have to give the same model.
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
        // This compares pointers, not characters, and is true just for the second turn of the
        // loop. The fixed sample has no OBJSENSE section, so HasSense stays false and the
        // direction is to minimise.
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
        // Row indexes count constraint rows alone: the COST value went to Cost, and the 9 on the
        // dropped row FREE left no entry.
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
        // The sparse entries are spread over one slot per variable, repeated indexes adding up.
        // The count passed in has to cover the indexes used, as the access is not checked.
        std::vector<double> dense(variables);
        for (const auto& [j, value] : row.Entries) dense[static_cast<std::size_t>(j)] += value;
        std::string text = row.Name + ":";
        // The cast cuts off fractions, so a coefficient of 1.5 would print as 1; the tests using
        // this helper have whole coefficients.
        for (double value : dense) text += " " + std::to_string(static_cast<int>(value));
        texts.push_back(text + " | " + std::to_string(row.Rhs));
    }
    return texts;
}

TEST(MpsFile, FixedFilesAreReadByTheirColumnsSoNamesMayHoldBlanks) {
    // Columns 2-3, 5-12, 15-22, 25-36, 40-47, 50-61; the RHS vector's name
    // left blank.
    const std::string text =
        "NAME          BLANKS   (A TITLE)\n"
        "ROWS\n"
        " N  COST 1\n"
        " E  DEDO3 1R\n"
        " L  LIM 2\n"
        "COLUMNS\n"
        "    X 1       COST 1              1.   DEDO3 1R           -1.\n"
        "    X 1       LIM 2               2.\n"
        "    Y 2       DEDO3 1R           1.5\n"
        "RHS\n"
        "              DEDO3 1R            3.   LIM 2               4.\n"
        "BOUNDS\n"
        " UP BND 1     X 1                 5.\n"
        "ENDATA\n";
    // The blank inside X 1 or DEDO3 1R would split the name if fields were cut at blanks. The
    // title after BLANKS is not part of the name, and the RHS line with an empty vector field
    // still puts 3 and 4 on their rows.
    const MpsModel model = ParseMps(text, "blanks.mps");
    EXPECT_EQ(model.Name, "BLANKS");
    EXPECT_EQ(model.ObjectiveName, "COST 1");
    ASSERT_EQ(model.Rows.size(), 2u);
    EXPECT_EQ(model.Rows[0].Name, "DEDO3 1R");
    EXPECT_EQ(model.Rows[0].Rhs, 3);
    EXPECT_EQ(model.Rows[1].Name, "LIM 2");
    EXPECT_EQ(model.Rows[1].Rhs, 4);
    ASSERT_EQ(model.Columns.size(), 2u);
    EXPECT_EQ(model.Columns[0].Name, "X 1");
    EXPECT_EQ(model.Columns[0].Cost, 1);
    EXPECT_EQ(model.Columns[0].Entries, (std::vector<std::pair<int, double>>{{0, -1.0}, {1, 2.0}}));
    EXPECT_EQ(model.Columns[0].Upper, 5);
    EXPECT_EQ(model.Columns[1].Name, "Y 2");
    // A damaged line of a fixed file still names its line.
    try {
        // Replacing three characters by three keeps the rest of the line in its columns, so the
        // decimal comma is the one thing wrong.
        ParseMps(std::string(text).replace(text.find("1.5"), 3, "1,5"), "blanks.mps");
        ADD_FAILURE() << "a damaged fixed file accepted";
    } catch (const DataFileError& error) {
        EXPECT_EQ(std::string(error.what()), "1,5 is not a number.\rFile: blanks.mps, line 9");
    }
}

// Read by columns, the bound line would put B X 2 into the vector field of columns 5-12 and leave
// no column name or value.
TEST(MpsFile, AFreeFileThatHappensToKeepTheFixedColumnsReadsAsFree) {
    // Every data line is short enough to keep the fixed columns, yet only
    // the free form reads " LO B X 2" as type, vector, column and value.
    const MpsModel model = ParseMps("NAME T\nROWS\n N  C\n L  R\nCOLUMNS\n    X  R  1\nBOUNDS\n LO B X 2\nENDATA\n", "t.mps");
    ASSERT_EQ(model.Columns.size(), 1u);
    EXPECT_EQ(model.Columns[0].Lower, 2);
}

TEST(MpsFile, WhatOtherReadersRefuseIsRefusedWithTheLine) {
    const std::string head = "NAME T\nROWS\n N OBJ\n L R1\n L R2\nCOLUMNS\n X OBJ 1 R1 1\n Y R1 2\n";
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {head + "RHS\n RHS R1 1\n RHS2 R2 1\nENDATA\n",
         "A second RHS vector, RHS2, follows RHS; OPT reads one.\rFile: bad.mps, line 11"},
        {head + "RANGES\n RNG R1 1\n RNG2 R2 1\nENDATA\n",
         "A second RANGES vector, RNG2, follows RNG; OPT reads one.\rFile: bad.mps, line 11"},
        {head + "BOUNDS\n UP BND X 1\n MI BND2 Y\nENDATA\n",
         "A second BOUNDS vector, BND2, follows BND; OPT reads one.\rFile: bad.mps, line 11"},
        {head + " Y R2 1 R1 3\nENDATA\n", "Column Y gives row R1 a second value.\rFile: bad.mps, line 9"},
        {head + " X R2 1\n Y OBJ 1\n X OBJ 2\nENDATA\n", "Column X gives row OBJ a second value.\rFile: bad.mps, line 11"},
        {head + " Z R2 1\n X R1 5\nENDATA\n", "Column X gives row R1 a second value.\rFile: bad.mps, line 10"},
        {head + "BOUNDS\n UP BND X 1\n LO BND X 0\n UP BND X 2\nENDATA\n",
         "Column X has a second UP bound.\rFile: bad.mps, line 12"},
        {head + "BOUNDS\n MI BND Y\n MI BND Y\nENDATA\n", "Column Y has a second MI bound.\rFile: bad.mps, line 11"},
    };
    for (const auto& c : cases) {
        try {
            ParseMps(c.text, "bad.mps");
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const DataFileError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
    // A column may come back after others with rows it has not yet given.
    const MpsModel model = ParseMps(head + " X R2 4\nRHS\n RHS R1 1\n RHS R2 1\nENDATA\n", "good.mps");
    EXPECT_EQ(model.Columns[0].Entries, (std::vector<std::pair<int, double>>{{0, 1.0}, {1, 4.0}}));
}

TEST(MpsFile, ANegativeUpperBoundFreesTheLowerOnlyWithoutAStatedLowerBound) {
    const std::string head = "NAME T\nROWS\n N OBJ\n L R1\nCOLUMNS\n X OBJ 1 R1 1\nBOUNDS\n";
    // Without an LO line the negative upper bound moves the default lower bound of 0 to minus
    // infinity. A stated 0 stays, whether it comes before or after UP, although it then lies above
    // -2: ParseMps accepts crossing bounds and leaves them to MpsStandardForm.
    const struct {
        const char* bounds;
        double lower;
    } cases[] = {
        {" UP BND X -2\n", -MpsInfinity},
        {" LO BND X 0\n UP BND X -2\n", 0},
        {" UP BND X -2\n LO BND X 0\n", 0},
        {" UP BND X -2\n LO BND X -3\n", -3},
    };
    for (const auto& c : cases) {
        const MpsModel model = ParseMps(head + c.bounds + "ENDATA\n", "t.mps");
        EXPECT_EQ(model.Columns[0].Lower, c.lower) << c.bounds;
        EXPECT_EQ(model.Columns[0].Upper, -2) << c.bounds;
    }
}

TEST(MpsFile, BoundsAndRightHandSidesOf1e20OrMoreAreNoBound) {
    const std::string text =
        "NAME T\nROWS\n N OBJ\n L FAR\n G NEAR\n E WIDE\n G LOW\n"
        "COLUMNS\n X OBJ 1 FAR 1\n X NEAR 1 WIDE 1\n Y OBJ 1 NEAR 1\n Y LOW 1\n Z OBJ 1 WIDE 1\n"
        "RHS\n RHS FAR 1e30 NEAR 1\n RHS WIDE 2 LOW -1E+20\n"
        "RANGES\n RNG WIDE 1e30\n"
        "BOUNDS\n UP BND X 1e30\n LO BND Y -1e30\n UP BND Y 3\n FX BND Z 1e21\nENDATA\n";
    const MpsModel model = ParseMps(text, "t.mps");
    EXPECT_EQ(model.Columns[0].Upper, MpsInfinity);
    EXPECT_EQ(model.Columns[1].Lower, -MpsInfinity);
    EXPECT_EQ(model.Columns[1].Upper, 3);
    // The fixed value 1e21 leaves both bounds of Z infinite, so Z is free rather than fixed.
    EXPECT_EQ(model.Columns[2].Lower, -MpsInfinity);
    EXPECT_EQ(model.Columns[2].Upper, MpsInfinity);
    const LpStandardForm form = MpsStandardForm(model, "t.mps");
    // FAR and LOW constrain nothing; WIDE keeps only its lower side; Y's
    // upper bound is the only bound row.
    EXPECT_EQ(form.Variables, (std::vector<std::string>{"X", "Y+", "Y-", "Z+", "Z-"}));
    // Y runs from minus infinity to 3, so it is split into Y+ - Y-, and its upper bound becomes
    // the row Y+ - Y- <= 3.
    EXPECT_EQ(Rows(form.Less, 5), (std::vector<std::string>{"Y: 0 1 -1 0 0 | 3.000000"}));
    EXPECT_TRUE(form.Equal.empty());
    EXPECT_EQ(Rows(form.Greater, 5),
              (std::vector<std::string>{"NEAR: 1 1 -1 0 0 | 1.000000", "WIDE: 1 0 0 1 -1 | 2.000000"}));
}

TEST(MpsFile, StandardFormTurnsBoundsRangesAndFreeColumnsIntoRows) {
    const LpStandardForm form = MpsStandardForm(ParseMps(FixedText, "small.mps"), "small.mps");
    // X3 = -1 + X3'; X2 = X2+ - X2-; the constant 5 (the RHS -5 on COST,
    // negated) plus the shift's -1 x -1 = 1 rides on a variable fixed at 1.
    EXPECT_EQ(form.Variables, (std::vector<std::string>{"X1", "X2+", "X2-", "X3", "(constant)"}));
    EXPECT_EQ(form.Costs, (std::vector<double>{1, 2, -2, -1, 6}));
    // X3 lies between -1 and 1; measured from -1 it runs from 0 to 2, hence the row X3 <= 2.
    EXPECT_EQ(Rows(form.Less, 5), (std::vector<std::string>{"LIM1: 1 1 -1 0 0 | 4.000000", "X1: 1 0 0 0 0 | 4.000000",
                                                             "X3: 0 0 0 1 0 | 2.000000"}));
    // The shift also reaches the equality: -X2 + (-1 + X3') = 7 gives a right side of 7 + 1 = 8.
    EXPECT_EQ(Rows(form.Equal, 5),
              (std::vector<std::string>{"MYEQN: 0 -1 1 1 0 | 8.000000", "(constant): 0 0 0 0 1 | 1.000000"}));
    // LIM1 is at most 4 with range 2.5, so its lower side is 4 - 2.5 = 1.5 and the row appears in
    // both groups.
    EXPECT_EQ(Rows(form.Greater, 5),
              (std::vector<std::string>{"LIM2: 1 0 0 0 0 | 1.000000", "LIM1: 1 1 -1 0 0 | 1.500000"}));
}

TEST(MpsFile, EqualRowsWithRangesBecomeTwoSidedAndCrossingBoundsAreRefused) {
    const std::string head = "NAME T\nROWS\n N OBJ\n E R1\nCOLUMNS\n X OBJ 1 R1 1\nRHS\n R1 3\n";
    // On an equality the sign of the range picks the side: with the right side 3, a range of 2
    // gives 3 to 5 and -2 gives 1 to 3.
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
        // The message has no line number, because the crossing is found in MpsStandardForm, which
        // gets the model and the file name but no lines.
        EXPECT_EQ(std::string(error.what()), "The bounds of column X cross: lower 2 above upper 1.\rFile: r.mps");
    }
}

TEST(MpsFile, WrittenFreeMpsReadsBackAsTheSameModel) {
    MpsModel model = ParseMps(FreeText, "small.mps");
    const std::string written = FreeMpsText(model);
    EXPECT_NE(written.find("OBJSENSE\r\n    MAX\r\n"), std::string::npos);
    const MpsModel again = ParseMps(written, "again.mps");
    // Equal texts alone would not notice a value that both writings drop, so a bound, a range and
    // the objective's right side are also checked in the model.
    EXPECT_EQ(FreeMpsText(again), written);
    EXPECT_EQ(again.Columns[1].Lower, -MpsInfinity);
    EXPECT_EQ(again.Rows[0].Range, 2.5);
    EXPECT_EQ(again.ObjectiveRhs, -5);
    // HasSense stays true here, so the missing OBJSENSE section depends on the direction and not
    // on that flag.
    model.Maximise = false;
    EXPECT_EQ(FreeMpsText(model).find("OBJSENSE"), std::string::npos);  // minimising is the default
}

}  // namespace
}  // namespace opt
