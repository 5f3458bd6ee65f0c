/*
 * Drives the LP text reader and writer with strings held in memory. The reading tests hand a
 * string to ParseLp and render the resulting MpsModel through small text helpers, so a table row
 * can state a whole expected model as readable strings. The refusal test compares the exact
 * message and line of the DataFileError. The writing tests go the other way: they fill an
 * LpStandardForm, turn it into text with LpText and parse that text again, which checks writer and
 * reader against each other.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "datafiles/DataFileError.h"
#include "datafiles/LpFile.h"
#include "datafiles/LpStandardForm.h"

namespace opt {
namespace {

// A column as "name cost [lower, upper] row:value ...".
std::string ColumnText(const MpsModel& model, std::size_t j) {
    const MpsColumn& column = model.Columns[j];
    // std::to_string prints six decimals and writes an infinity as inf, so the expected strings
    // read 3.000000 or inf. Values that differ by much less than a millionth look the same here;
    // tiny numbers need a direct comparison.
    std::string text = column.Name + " " + std::to_string(column.Cost) + " [" + std::to_string(column.Lower) + ", " +
                       std::to_string(column.Upper) + "]";
    for (const auto& [row, value] : column.Entries)
        text += " " + model.Rows[static_cast<std::size_t>(row)].Name + ":" + std::to_string(value);
    return text;
}

// A row as "name sense rhs [range]".
std::string RowText(const MpsRow& row) {
    std::string text = row.Name + " " + row.Sense + " " + std::to_string(row.Rhs);
    if (row.HasRange) text += " range " + std::to_string(row.Range);
    return text;
}

// Variables move to the left of the comparison and constants to the right: 3 + x >= 2 y - 1
// becomes x - 2 y >= -1 - 3 = -4. A two-sided row keeps its lower side and the width, so -2 <= x -
// y <= 8 is G -2 with range 8 - (-2) = 10. With the number first the sense turns round, 4 >= x
// giving L 4. Unnamed rows take their position as number, hence R2 after c1.
TEST(LpFile, ReadsEveryFormOfObjectiveConstraintAndBound) {
    const struct {
        const char* name;
        std::string text;
        bool maximise;
        double objectiveRhs;  // the constant negated, as the MPS form keeps it
        std::vector<std::string> rows;
        std::vector<std::string> columns;
    } cases[] = {
        {"plain with comments",
         "\\ a comment\nMaximize\n profit: 3 x + 2y \\ a comment after terms\nSubject To\n c1: x + y <= 4\n"
         " c2: x + 3 y <= 6\nBounds\n x <= 3\nEnd\n",
         true, 0, {"c1 L 4.000000", "c2 L 6.000000"},
         {"x 3.000000 [0.000000, 3.000000] c1:1.000000 c2:1.000000", "y 2.000000 [0.000000, inf] c1:1.000000 c2:3.000000"}},
        {"abbreviations, unnamed rows, every comparison, a constant",
         "min\n - x + 2 y + 5\nst\n x + y >= 1\n x - y =< 2\n y => 0.5\n x < 7\n x > -1\n 2 x = 4 - y\nend\n",
         false, -5, {"R1 G 1.000000", "R2 L 2.000000", "R3 G 0.500000", "R4 L 7.000000", "R5 G -1.000000", "R6 E 4.000000"},
         {"x -1.000000 [0.000000, inf] R1:1.000000 R2:1.000000 R4:1.000000 R5:1.000000 R6:2.000000",
          "y 2.000000 [0.000000, inf] R1:1.000000 R2:-1.000000 R3:1.000000 R6:1.000000"}},
        {"terms on either side, a range, the other spellings",
         "MAXIMISE\n obj: x\nSUCH THAT\n c1: 3 + x >= 2 y - 1\n -2 <= x - y <= 8\n c3:\n x\n + y\n <=\n 10\n"
         "s.t.\n 4 >= x\nEND\n",
         true, 0, {"c1 G -4.000000", "R2 G -2.000000 range 10.000000", "c3 L 10.000000", "R4 L 4.000000"},
         {"x 1.000000 [0.000000, inf] c1:1.000000 R2:1.000000 c3:1.000000 R4:1.000000",
          "y 0.000000 [0.000000, inf] c1:-2.000000 R2:-1.000000 c3:1.000000"}},
        {"bounds of every kind, a variable first met in Bounds",
         "Minimize\n x + y + z + w\nSubject To\n x + y + z + w >= 1\nBounds\n x free\n -inf <= y <= 5\n 1 <= z <= 4\n"
         " w = 2\n v >= -1e30\n u <= +Infinity\n 2 <= t\n s >= 1e21\nEnd\n",
         false, 0, {"R1 G 1.000000"},
         {"x 1.000000 [-inf, inf] R1:1.000000", "y 1.000000 [-inf, 5.000000] R1:1.000000",
          "z 1.000000 [1.000000, 4.000000] R1:1.000000", "w 1.000000 [2.000000, 2.000000] R1:1.000000",
          "v 0.000000 [-inf, inf]", "u 0.000000 [0.000000, inf]", "t 0.000000 [2.000000, inf]",
          "s 0.000000 [-inf, inf]"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MpsModel model;
        // A throw becomes a failure of this case alone, so the rest of the table still runs.
        try {
            model = ParseLp(c.text, "good.lp");
        } catch (const DataFileError& error) {
            ADD_FAILURE() << error.what();
            continue;
        }
        EXPECT_TRUE(model.HasSense);
        EXPECT_EQ(model.Maximise, c.maximise);
        EXPECT_EQ(model.ObjectiveRhs, c.objectiveRhs);
        std::vector<std::string> rows, columns;
        for (const MpsRow& row : model.Rows) rows.push_back(RowText(row));
        for (std::size_t j = 0; j < model.Columns.size(); ++j) columns.push_back(ColumnText(model, j));
        // Whole lists are compared, which also fixes count and order: columns stand in the order
        // their variables are first met, objective first, so v, u, t and s from Bounds follow x,
        // y, z and w.
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(columns, c.columns);
    }
}

TEST(LpFile, DamagedFilesAndWhatOptDoesNotSolveNameTheLine) {
    const std::string head = "Minimize\n obj: x + y\nSubject To\n c1: x + y >= 1\n";
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"Subject To\n x >= 1\nEnd\n", "An LP file begins with its objective: Minimize or Maximize.\rFile: bad.lp, line 1"},
        {head + "General\n x\nEnd\n",
         "The file declares integer or binary variables; OPT solves continuous linear programs only.\rFile: bad.lp, line 5"},
        {head + "Binaries\n y\nEnd\n",
         "The file declares integer or binary variables; OPT solves continuous linear programs only.\rFile: bad.lp, line 5"},
        {head + "Semi-continuous\n y\nEnd\n",
         "The file declares semi-continuous variables; OPT solves continuous linear programs only.\rFile: bad.lp, line 5"},
        {head + "SOS\n s1: S1:: x:1 y:2\nEnd\n",
         "The file declares special ordered sets; OPT solves linear programs only.\rFile: bad.lp, line 5"},
        {"Minimize\n obj: x + [ x ^ 2 ] / 2\nSubject To\n c1: x >= 1\nEnd\n",
         "The file holds quadratic terms; OPT solves linear programs only.\rFile: bad.lp, line 2"},
        {head + " c2: x * y <= 4\nEnd\n", "The file holds quadratic terms; OPT solves linear programs only.\rFile: bad.lp, line 5"},
        {head + " c2: x + y 4\nEnd\n", "Terms are joined by + or -.\rFile: bad.lp, line 5"},
        {head + " c2: x + y\nEnd\n", "Constraint c2 needs <=, >= or =.\rFile: bad.lp, line 6"},
        {head + " c1: x <= 4\nEnd\n", "Constraint c1 is named twice.\rFile: bad.lp, line 5"},
        {head + " c2: 3 <= 4\nEnd\n", "Constraint c2 holds no variable.\rFile: bad.lp, line 5"},
        {head + " c2: x + <= 4\nEnd\n", "A sign stands without a term after it.\rFile: bad.lp, line 5"},
        {head + " c2: x # 4\nEnd\n", "Terms are joined by + or -.\rFile: bad.lp, line 5"},
        {head + " c2: x + y <= 4 \xC3\xA9\nEnd\n", "The byte 0xC3 has no meaning here.\rFile: bad.lp, line 5"},
        {head + " c2: 1 <= x + y >= 4\nEnd\n", "A constraint with two comparisons reads lo <= terms <= hi.\rFile: bad.lp, line 5"},
        {head + " c2: 5 <= x + y <= 4\nEnd\n", "The sides of constraint c2 cross.\rFile: bad.lp, line 5"},
        {head + "Bounds\n x <= y\nEnd\n", "A bound needs a number here.\rFile: bad.lp, line 6"},
        {head + "Bounds\n 3 x\nEnd\n", "A bound needs <=, >= or =.\rFile: bad.lp, line 6"},
        {head + "Bounds\n x >= inf\nEnd\n", "Variable x is bounded by an infinity on the wrong side.\rFile: bad.lp, line 6"},
        {head + "Maximize\n x\nEnd\n", "The objective is given twice.\rFile: bad.lp, line 5"},
        {"Minimize\n x\n c1: x >= 1\nEnd\n", "Constraints begin after Subject To.\rFile: bad.lp, line 3"},
    };
    for (const auto& c : cases) {
        try {
            ParseLp(c.text, "bad.lp");
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const DataFileError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

TEST(LpFile, WrittenTextReadsBackAsTheSameStandardForm) {
    LpStandardForm form;
    form.Name = "SHOP";
    form.ObjectiveName = "Profit";
    form.HasSense = true;
    form.Maximise = true;
    // Names the format does not allow: a blank, a leading digit, a keyword,
    // the pair a split column gives, one that reads as a number.
    form.Variables = {"Chair legs", "2nd", "free", "X+", "X-", "e12"};
    form.Costs = {20, -1.5, 0, 2.5e-7, -2.5e-7, 1e15};
    // Entries pair a variable index with a coefficient, so Labour reads 2 Chair legs + 3 2nd + X+
    // - X- <= 39. Empty has no entry, yet the parser refuses a constraint without a variable, so
    // the writer has to give such a row a term.
    form.Less = {{"Labour", {{0, 2}, {1, 3}, {3, 1}, {4, -1}}, 39}};
    form.Equal = {{"st", {{5, 1}, {2, 1}}, -15}};
    form.Greater = {{"Empty", {}, 0}};
    const std::string text = LpText(form);
    EXPECT_NE(text.find("Maximize\r\n Profit: 20 Chair_legs - 1.5 _2nd"), std::string::npos) << text;
    const LpStandardForm again = MpsStandardForm(ParseLp(text, "again.lp"), "again.lp");
    // Both X+ and X- would turn into X_, so the second gets the suffix _2. The variable free costs
    // 0 and comes back last: it is first met in the equality row, where it stands behind e12.
    EXPECT_EQ(again.Variables, (std::vector<std::string>{"Chair_legs", "_2nd", "X_", "X__2", "_e12", "_free"}));
    EXPECT_TRUE(again.Maximise);
    ASSERT_EQ(again.Less.size(), 1u);
    ASSERT_EQ(again.Equal.size(), 1u);
    ASSERT_EQ(again.Greater.size(), 1u);
    EXPECT_EQ(again.Less[0].Name, "Labour");
    EXPECT_EQ(again.Less[0].Rhs, 39);
    EXPECT_EQ(again.Equal[0].Name, "_st");
    EXPECT_EQ(again.Equal[0].Rhs, -15);
    // Writing the parsed form again has to give the same rows, so names that were already altered
    // pass through unchanged: _st does not become __st.
    EXPECT_EQ(LpText(again).substr(LpText(again).find("Subject To")), text.substr(text.find("Subject To")));
}

TEST(LpFile, LongRowsAreWrappedBetweenTerms) {
    LpStandardForm form;
    form.ObjectiveName = "cost";
    for (int j = 0; j < 60; ++j) {
        form.Variables.push_back("variable_" + std::to_string(j));
        form.Costs.push_back(j + 0.5);
    }
    const std::string text = LpText(form);
    std::size_t start = 0;
    // The step expression moves start to the first character after the line break and searches
    // from there, so end - start is the length without the two break bytes. A break at 70 gives
    // start 72.
    for (std::size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start = end + 2))
        EXPECT_LE(end - start, 80u) << text.substr(start, end - start);
    const MpsModel again = ParseLp(text, "long.lp");
    ASSERT_EQ(again.Columns.size(), 60u);
    EXPECT_EQ(again.Columns[59].Cost, 59.5);
}

}  // namespace
}  // namespace opt
