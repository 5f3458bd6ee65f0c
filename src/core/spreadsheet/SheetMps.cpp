/*
 * Checks whether a sheet's size fits a linear program of given constraint counts, and turns its
 * cells into free MPS or LP text. Both texts take one path: the cells are copied into a temporary
 * problem store, that store becomes a standard form, and the writer of the format renders it. The
 * text functions do not repeat the layout check, so a caller runs it first.
 */
#include "spreadsheet/SheetMps.h"

#include <new>

#include "datafiles/DecimalText.h"
#include "datafiles/LpFile.h"
#include "datafiles/LpStandardForm.h"
#include "datafiles/MpsFile.h"
#include "problemfiles/MpsProblem.h"

namespace opt {

std::string SheetLpLayoutError(const SheetLpCounts& counts, int lastRow, int lastColumn) {
    const int constraints = counts.Less + counts.Equal + counts.Greater;
    // Each count is tested by itself because a negative one can hide in the sum: 3, -1 and 2 still
    // add up to 4.
    if (counts.Less < 0 || counts.Equal < 0 || counts.Greater < 0 || constraints < 1)
        return "A linear program needs at least one constraint.";
    // lastRow is an index with the headings in row 0, so 2 + 1 + 1 constraints fill rows 1 to 4
    // and the objective makes lastRow 5.
    if (lastRow != constraints + 1)
        return "A linear program of" + SignedNumberText(counts.Less) + " less-than," + SignedNumberText(counts.Equal) +
               " equal-to and" + SignedNumberText(counts.Greater) + " greater-than constraints needs" +
               SignedNumberText(constraints + 1) + " rows below the headings (the constraints, then the objective); the sheet has" +
               SignedNumberText(lastRow) + ".";
    if (lastColumn < 2)
        return "A linear program needs at least two columns right of the row names: the variables, then the right-hand sides.";
    return "";
}

namespace {

LpStandardForm SheetStandardForm(const SheetLpCounts& counts, int lastRow, int lastColumn,
                                 const std::function<const std::string&(int row, int column)>& cell) {
    // The problem store of a run of these counts, filled as the problem reader fills it.
    Store store;
    RunSettings& run = store.Run;
    run.Kind = Kind::LinearProgram;
    run.LessCount = static_cast<std::int16_t>(counts.Less);
    run.EqualCount = static_cast<std::int16_t>(counts.Equal);
    run.GreaterCount = static_cast<std::int16_t>(counts.Greater);
    // The right-hand sides take the last column: with lastColumn 4 there are 3 variables, in
    // columns 1 to 3.
    run.VarCount = static_cast<std::int16_t>(lastColumn - 1);
    run.RowCount = static_cast<std::int16_t>(lastRow);
    run.ColCount = static_cast<std::int16_t>(lastColumn);
    run.Sense = counts.Maximise ? -1 : 1;
    // AllocateProblem takes no sizes, so the counts above must be in the store before it runs.
    if (!store.AllocateProblem()) throw std::bad_alloc();
    for (int c = 0; c <= lastColumn; ++c) store.ColumnLabels[static_cast<std::size_t>(c)] = MakeLabel(TrimBlanks(cell(0, c)));
    for (int r = 1; r <= lastRow; ++r) {
        store.RowLabels[static_cast<std::size_t>(r)] = MakeLabel(TrimBlanks(cell(r, 0)));
        for (int c = 1; c <= lastColumn; ++c) store.Data(r, c) = LeadingNumber(cell(r, c));
    }
    return StoreStandardForm(store);
}

}  // namespace

std::string SheetMpsText(const SheetLpCounts& counts, int lastRow, int lastColumn,
                         const std::function<const std::string&(int row, int column)>& cell) {
    return FreeMpsText(MpsModelOf(SheetStandardForm(counts, lastRow, lastColumn, cell)));
}

std::string SheetLpText(const SheetLpCounts& counts, int lastRow, int lastColumn,
                        const std::function<const std::string&(int row, int column)>& cell) {
    return LpText(SheetStandardForm(counts, lastRow, lastColumn, cell));
}

}  // namespace opt
