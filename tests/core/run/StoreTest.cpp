/*
 * Checks the shared store and the small helpers around it: fixed-length labels, one-time
 * initialisation, matrix allocation, the mapping of system errors and the progress rule.
 * Allocation failures are reported by a return value and leave the matrix empty, so callers must
 * test the result before using it.
 */
#include <gtest/gtest.h>

#include "store/Progress.h"
#include "store/RunErrors.h"
#include "store/Store.h"

#include <cerrno>

namespace opt {
namespace {

// Short labels are filled with blanks, while an unset label consists of sixteen NUL characters, so
// it differs from a label left blank.
TEST(Label, IsCutOrPaddedToSixteenCharacters) {
    EXPECT_EQ(MakeLabel("abcdefghijklmnopqrst"), "abcdefghijklmnop");
    EXPECT_EQ(MakeLabel("abc"), "abc             ");
    EXPECT_EQ(UnsetLabel(), std::string(16, '\0'));
}

TEST(Store, InitialiseRunsOnce) {
    Store s;
    // A value set beforehand shows that the first initialisation clears it.
    s.FormatPicture = "0.00";
    s.Initialise("/apps/opt/");
    EXPECT_EQ(s.SheetRowCount, 18);
    EXPECT_EQ(s.SheetColCount, 3);
    EXPECT_EQ(s.Wk1ColumnWidth, 12);
    EXPECT_EQ(s.FormatPicture, "");
    EXPECT_EQ(s.InputDir, "/apps/opt");
    EXPECT_EQ(s.OutputDir, "/apps/opt");
    s.SheetRowCount = 5;
    s.Initialise("/elsewhere");
    EXPECT_EQ(s.SheetRowCount, 5);
    EXPECT_EQ(s.InputDir, "/apps/opt");
}

TEST(Store, AllocatesTransportationArraysWithSpareRowAndColumn) {
    // 3 sources and 5 sinks: RowCount 4, ColCount 6, matrix rows 0..5 by columns 0..6.
    Store s;
    // The matrix gets two more than each count: 4 + 2 = 6 rows and 5 + 2 = 7 columns, with one
    // label for each.
    s.Run.RowCount = 4;
    s.Run.VarCount = 5;
    ASSERT_TRUE(s.AllocateProblem());
    EXPECT_EQ(s.Data.Rows(), 6);
    EXPECT_EQ(s.Data.Cols(), 7);
    EXPECT_EQ(s.RowLabels.size(), 6u);
    EXPECT_EQ(s.ColumnLabels.size(), 7u);
    for (int c = 0; c < 7; ++c)
        for (int r = 0; r < 6; ++r) EXPECT_EQ(s.Data(r, c), 0.0);
    // Column(6) gives access to one column, indexed by row. Appending a column must keep the old
    // values and fill the new one with zeros.
    s.Data(5, 6) = 2.5;
    EXPECT_EQ(s.Data.Column(6)[5], 2.5);
    ASSERT_TRUE(s.Data.AppendColumn());
    EXPECT_EQ(s.Data.Cols(), 8);
    EXPECT_EQ(s.Data(5, 6), 2.5);
    EXPECT_EQ(s.Data(5, 7), 0.0);
    s.ReleaseProblem();
    EXPECT_TRUE(s.Data.Empty());
    EXPECT_TRUE(s.RowLabels.empty());
}

TEST(Store, AllocationFailureLeavesNothingAllocated) {
    Store s;
    s.Run.RowCount = 32000;
    s.Run.VarCount = 32000;
    DataMatrix huge;
    // A request far beyond any address space fails without throwing.
    EXPECT_FALSE(huge.Allocate(2000000000, 2000000000));
    EXPECT_TRUE(huge.Empty());
}

// Several system codes may share one number: a denied access and a read-only file system both
// become 70.
TEST(RunErrors, SystemCodesMapOntoRunTimeErrors) {
    struct Case { int e; int number; const char* text; };
    const Case cases[] = {
        {ENOMEM, 7, "Out of memory"},     {ENOSPC, 61, "Disk full"},
        {EACCES, 70, "Permission denied"}, {EROFS, 70, "Permission denied"},
        {ENOMEDIUM, 71, "Disk not ready"}, {EEXIST, 75, "Path/File access error"},
        {ENOENT, 53, "File not found"},   {ENOTDIR, 76, "Path not found"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RunErrorFromErrno(c.e), c.number) << c.e;
        EXPECT_EQ(RunErrorDescription(c.number), c.text);
    }
}

// A result of -1 means that nothing new is to be shown. After 1, a value of 4 is a step of three
// and is held back, while 5 is a step of four and passes. A total of 0 counts as finished and
// gives 100.
TEST(ProgressRule, MovesInStepsOfAtLeastFourAndNeverDividesByZero) {
    ProgressRule rule;
    EXPECT_EQ(rule.Update(1, 100), 1);
    EXPECT_EQ(rule.Update(4, 100), -1);
    EXPECT_EQ(rule.Update(5, 100), 5);
    EXPECT_EQ(rule.Update(100, 100), 100);
    ProgressRule empty;
    EXPECT_EQ(empty.Update(0, 0), 100);
}

}  // namespace
}  // namespace opt
