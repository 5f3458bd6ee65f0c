// The coefficients a model file places in the store come back by columns,
// and the negative right-hand-side shift keeps that copy exactly what a scan
// of the shifted matrix would find, while moving the same cells as it moves
// without the copy. The form counted for the setup is the form read for the
// run only while the file is unchanged.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "datafiles/LpStandardForm.h"
#include "datafiles/MpsFile.h"
#include "problemfiles/MpsProblem.h"
#include "solvers/lp/ClpEngine.h"
#include "solvers/lp/LinearProgram.h"
#include "TempDir.h"

namespace opt {
namespace {

// Rows N, L, E and G with >= entries, negative right-hand sides in an L and a
// G row, an upper bound (a bound row) and a column with a zero entry.
const char* const Model = R"(NAME          PLACED
ROWS
 N  COST
 L  LIM1
 G  LIM2
 E  MYEQN
 G  LIM3
COLUMNS
    X1        COST         1.0   LIM1         1.0
    X1        LIM2         1.0   LIM3         2.0
    X2        COST         2.0   LIM1         1.0
    X2        MYEQN       -1.0
    X3        COST        -1.0   MYEQN        1.0
    X3        LIM3         0.0   LIM2         3.0
    X4        COST         1.5   LIM3        -4.0
RHS
    RHS       LIM1        -4.0   LIM2         1.0
    RHS       MYEQN        7.0   LIM3        -2.5
BOUNDS
 UP BND       X1           4.0
ENDATA
)";

SparseColumns Place(const LpStandardForm& form, Store& store) {
    store.Run.Kind = Kind::LinearProgram;
    store.Run.LessCount = static_cast<std::int16_t>(form.Less.size());
    store.Run.EqualCount = static_cast<std::int16_t>(form.Equal.size());
    store.Run.GreaterCount = static_cast<std::int16_t>(form.Greater.size());
    store.Run.VarCount = static_cast<std::int16_t>(form.Variables.size());
    store.Run.RowCount = static_cast<std::int16_t>(store.Run.LessCount + store.Run.EqualCount + store.Run.GreaterCount + 1);
    store.Run.ColCount = static_cast<std::int16_t>(store.Run.VarCount + 1);
    EXPECT_TRUE(store.AllocateProblem());
    return PlaceStandardForm(form, store, "placed.mps");
}

// The nonzeros of the constraint block of Data, as a scan finds them.
SparseColumns Scanned(const Store& store) {
    const int m = store.Run.LessCount + store.Run.EqualCount + store.Run.GreaterCount;
    SparseColumns columns;
    columns.Starts.push_back(0);
    for (int j = 1; j <= store.Run.VarCount; ++j) {
        for (int i = 1; i <= m; ++i)
            if (store.Data(i, j) != 0) {
                columns.Rows.push_back(i - 1);
                columns.Values.push_back(store.Data(i, j));
            }
        columns.Starts.push_back(static_cast<int>(columns.Rows.size()));
    }
    return columns;
}

void ExpectSame(const SparseColumns& expected, const SparseColumns& actual) {
    EXPECT_EQ(expected.Starts, actual.Starts);
    EXPECT_EQ(expected.Rows, actual.Rows);
    EXPECT_EQ(expected.Values, actual.Values);
}

void ExpectSameBits(const DataMatrix& expected, const DataMatrix& actual) {
    ASSERT_EQ(expected.Rows(), actual.Rows());
    ASSERT_EQ(expected.Cols(), actual.Cols());
    for (int c = 0; c < expected.Cols(); ++c)
        EXPECT_EQ(0, std::memcmp(expected.Column(c), actual.Column(c), sizeof(double) * static_cast<std::size_t>(expected.Rows())))
            << "column " << c;
}

TEST(PlacedColumns, AModelFilesCoefficientsAreKeptByColumnsAndFollowTheShift) {
    const LpStandardForm form = MpsStandardForm(ParseMps(Model, "placed.mps"), "placed.mps");
    Store withCopy, withoutCopy;
    SparseColumns copy = Place(form, withCopy);
    Place(form, withoutCopy);
    ExpectSame(Scanned(withCopy), copy);

    ASSERT_TRUE(ShiftNegativeRhs(withCopy, &copy));
    ASSERT_TRUE(ShiftNegativeRhs(withoutCopy));
    ASSERT_EQ(-1, withCopy.RhsShifted);
    ExpectSameBits(withoutCopy.Data, withCopy.Data);
    ExpectSame(Scanned(withCopy), copy);
}

TEST(PlacedColumns, EntriesARowGivesAVariableTwiceCountOnceWithTheirSum) {
    LpStandardForm form;
    form.Variables = {"x", "y"};
    form.Costs = {1, 1};
    form.Less.push_back({"twice", {{0, 1.5}, {0, 2.0}, {1, 1.0}}, 4});
    form.Greater.push_back({"cancelled", {{1, 3.0}, {1, -3.0}, {0, 1.0}}, 1});
    Store store;
    const SparseColumns copy = Place(form, store);
    EXPECT_EQ(3.5, store.Data(1, 1));
    ExpectSame(Scanned(store), copy);
}

TEST(PlacedColumns, TheSolverTakesTheCopyOrGathersTheColumns) {
    const LpStandardForm form = MpsStandardForm(ParseMps(Model, "placed.mps"), "placed.mps");
    Store store;
    const SparseColumns unshifted = Place(form, store);
    SparseColumns copy = unshifted;
    ASSERT_TRUE(ShiftNegativeRhs(store, &copy));
    const SparseColumns expected = Scanned(store);
    ExpectSame(expected, WorkingColumns(store, copy));
    // Without a copy for the program's columns they are gathered from the matrix.
    ExpectSame(expected, WorkingColumns(store, SparseColumns{}));
    ExpectSame(expected, WorkingColumns(store, unshifted));
}

// Sets a file's modification time, so that a rewrite within one clock tick
// can be told apart (or hidden) at will.
void SetModified(const std::string& name, long seconds) {
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(0, ::utimensat(AT_FDCWD, name.c_str(), times, 0));
}

std::string WithRhs(const char* from, const char* to) {
    std::string text = Model;
    const std::size_t at = text.find(from);
    EXPECT_NE(std::string::npos, at);
    return text.replace(at, std::string(from).size(), to);
}

TEST(PlacedColumns, AFileChangedAfterItsCountIsReadAgain) {
    const test::TempDir folder;
    const std::string name = folder.Write("model.mps", Model);
    SetModified(name, 1000000000);
    EXPECT_EQ(2, CountModelFile(name).Less);  // LIM1 and the bound row of X1
    EXPECT_EQ(-4.0, ReadModelFile(name).Less[0].Rhs);

    // Changed after the count (same size, a new time): the read sees the change.
    CountModelFile(name);
    folder.Write("model.mps", WithRhs("LIM1        -4.0", "LIM1        -5.0"));
    SetModified(name, 1000000001);
    EXPECT_EQ(-5.0, ReadModelFile(name).Less[0].Rhs);

    // A read takes the counted form once: the next read parses the file,
    // even one changed without a trace in its size or time.
    CountModelFile(name);
    EXPECT_EQ(-5.0, ReadModelFile(name).Less[0].Rhs);
    folder.Write("model.mps", WithRhs("LIM1        -4.0", "LIM1        -6.0"));
    SetModified(name, 1000000001);
    EXPECT_EQ(-6.0, ReadModelFile(name).Less[0].Rhs);
}

}  // namespace
}  // namespace opt
