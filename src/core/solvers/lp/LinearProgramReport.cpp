// The linear program's solution report: a text report (.txt) for reading and
// the results window, and a comma-separated print file (.prn) for other
// programs, followed by the closing message and the results window.
#include "solvers/lp/LinearProgram.h"

namespace opt {

namespace {

// The activities, duals, slacks, objective and ranges of the text report share this mask, so a
// change here alters them together; the print file does not use it.
const char* const ValueMask = "#0.0##############";
const char* const SolutionTitle = "OPT - Solution";

// The report's view of a solution: the user's counts and numbering, with
// the auxiliary row and variable of a negative right-hand-side shift left out.
struct ReportShape {
    // Columns run structurals, slacks, surpluses, artificials. A row has either a slack or an
    // artificial, and a >= row a surplus besides, hence nt = n + m + g. With n = 3, l = 2, e = 1,
    // g = 1, m is 4 and nt is 8: slacks 4 to 5, surplus 6, artificials 7 to 8.
    int n, l, e, g, m, nt;
    int userVars, userRows, userEquals;
    int auxiliaryRow;  // 0 when there is none

    // Members are initialised in declaration order, so m and nt can use the counts before them.
    // RhsShifted is added to the user's counts, so it has to be -1 after a shift for the auxiliary
    // variable and row to drop out; that row is the last equality, l + e.
    ReportShape(const Store& store, const LinearProgramSolution& s)
        : n(s.VarCount), l(s.LessCount), e(s.EqualCount), g(s.GreaterCount),
          m(l + e + g), nt(n + m + g),
          userVars(n + store.RhsShifted), userRows(m + store.RhsShifted), userEquals(e + store.RhsShifted),
          auxiliaryRow(store.RhsShifted != 0 ? l + e : 0) {}

    // The user's number of constraint row i.
    int UserRow(int i) const { return auxiliaryRow != 0 && i > auxiliaryRow ? i - 1 : i; }
};

// Any Sense other than 1 reads as Max. Both reports append "imum" to complete the word.
std::string ObjectiveWord(const Store& store) { return store.Run.Sense == 1 ? "Min" : "Max"; }


}  // namespace

// Builds the whole text in memory and returns it, leaving the writing to the caller. The slacks
// are read from column 0 of store.Data, not from the solution, so the store must still hold the
// values belonging to this solution.
std::string LinearProgramTextReport(const Store& store, const LinearProgramSolution& s, const std::string& path,
                                    const ClockTime& now) {
    const ReportShape shape(store, s);
    ReportText text;
    text.Put("Elapsed time is: ").PutPlain(s.ElapsedSeconds, Digits::Single).Put(" seconds").EndLine();
    text.Put("Your Variables 1 through").PutPlain(shape.userVars).EndLine();
    // Logical columns are numbered on from n, not from userVars, and a kind without columns gets
    // no line.
    if (shape.l > 0)
        text.Put("Slack     ").PutPlain(shape.n + 1).Put("through").PutPlain(shape.n + shape.l).EndLine();
    if (shape.g > 0)
        text.Put("Surplus   ").PutPlain(shape.n + shape.l + 1).Put("through").PutPlain(shape.n + shape.l + shape.g).EndLine();
    // Fewer <= rows than rows in all means there is an equality or >= row, the kinds that have
    // artificials.
    if (shape.l < shape.m)
        text.Put("Artificial").PutPlain(shape.n + shape.l + shape.g + 1).Put("through").PutPlain(shape.nt).EndLine();
    text.PutPlain(shape.userRows).Put("Constraints:").PutPlain(shape.l).Put("<=, ").PutPlain(shape.userEquals)
        .Put("=, ").PutPlain(shape.g).Put(">=").EndLine();
    text.Line();

    text.Line("PRIMAL VARIABLES:");
    text.Put("Activity").Tab(36).Put("Value").EndLine();
    for (int j = 1; j <= shape.userVars; ++j) {
        // The list is limited to basic variables; one that is basic at zero is still printed.
        if (!s.Basic[static_cast<std::size_t>(j)]) continue;
        text.PutPlain(j).Put(" ").Put(ReportLabel(store.ColumnLabels[static_cast<std::size_t>(j)]));
        text.PutAligned(FormatMasked(s.Value[static_cast<std::size_t>(j)], ValueMask), 35).EndLine();
    }
    text.Line();

    text.Line("DUAL AND SLACK VARIABLE VALUES:");
    text.Put("Constraint").Tab(36).Put("Dual value").Tab(60).Put("Slack value").EndLine();
    for (int i = 1; i <= shape.m; ++i) {
        // Without a shift auxiliaryRow is 0, which matches no row since i starts at 1.
        if (i == shape.auxiliaryRow) continue;
        // With l = 2 and e = 1 the auxiliary row is 3, so rows 4 and 5 print as 3 and 4.
        text.PutPlain(shape.UserRow(i)).Put(ReportLabel(store.RowLabels[static_cast<std::size_t>(i)]));
        const double dual = s.Dual[static_cast<std::size_t>(i)];
        const double slack = store.Data(i, 0);
        // A zero is left blank here, while the print file writes both numbers in each row's
        // record, so its fields keep their places.
        if (dual != 0) text.PutAligned(FormatMasked(dual, ValueMask), 35);
        if (slack != 0) text.PutAligned(FormatMasked(slack, ValueMask), 59);
        text.EndLine();
    }
    text.Line();
    // Both sections are optional and are dereferenced only when the solution carries them.
    if (s.Ranges) PutRangesText(text, *s.Ranges, ValueMask);
    if (s.Check) PutSolutionCheckText(text, *s.Check);

    text.Put(ObjectiveWord(store)).Put("imum value of the objective function: ").Put(FormatMasked(s.Objective, ValueMask)).EndLine();
    text.Line();
    text.Put("Error tolerance:").PutPlain(store.Run.Tolerance).EndLine();
    text.Line();
    PutInputFileLines(text, store.Run);
    text.Line();
    PutOutputFileLine(text, path, now);
    return text.Contents();
}

// Follows the section order of the text report, so a section added to one belongs at the same
// place in the other. The elapsed time appears in the text report alone.
std::string LinearProgramPrintFile(const Store& store, const LinearProgramSolution& s, const std::string& path,
                                   const ClockTime& now) {
    const ReportShape shape(store, s);
    ReportText text;
    auto record = [&](const PrintRecord& r) { text.Line(r.Line()); };
    auto range = [&](const char* name, int first, int last) {
        record(PrintRecord().Text(name).Number(first).Text("through").Number(last));
    };
    range("Your Variables", 1, shape.userVars);
    if (shape.l > 0) range("Slack", shape.n + 1, shape.n + shape.l);
    if (shape.g > 0) range("Surplus", shape.n + shape.l + 1, shape.n + shape.l + shape.g);
    if (shape.l < shape.m) range("Artificial", shape.n + shape.l + shape.g + 1, shape.nt);
    record(PrintRecord().Number(shape.userRows).Text("Constraints:").Number(shape.l).Text("<=")
               .Number(shape.userEquals).Text("=").Number(shape.g).Text(">="));
    text.Line();

    record(PrintRecord().Text("PRIMAL VARIABLES:"));
    record(PrintRecord().Text("Activity").Text("Value"));
    for (int j = 1; j <= shape.userVars; ++j) {
        if (!s.Basic[static_cast<std::size_t>(j)]) continue;
        record(PrintRecord().Text(store.ColumnLabels[static_cast<std::size_t>(j)]).Number(s.Value[static_cast<std::size_t>(j)]));
    }
    text.Line();

    record(PrintRecord().Text("DUAL AND SLACK VARIABLE VALUES:"));
    record(PrintRecord().Text("Constraint").Text("Dual value").Text("Slack value"));
    for (int i = 1; i <= shape.m; ++i) {
        if (i == shape.auxiliaryRow) continue;
        // The label alone identifies the row; the number from UserRow is not written.
        record(PrintRecord().Text(store.RowLabels[static_cast<std::size_t>(i)])
                   .Number(s.Dual[static_cast<std::size_t>(i)]).Number(store.Data(i, 0)));
    }
    text.Line();
    if (s.Ranges) PutRangesRecords(text, *s.Ranges);
    if (s.Check) PutSolutionCheckRecords(text, *s.Check);

    record(PrintRecord().Text(ObjectiveWord(store) + "imum value of the objective function:").Number(s.Objective));
    text.Line();
    record(PrintRecord().Text("Error tolerance:").Number(store.Run.Tolerance));
    text.Line();
    record(PrintRecord().Text("Input file(s):"));
    PutInputFileRecords(text, store.Run);
    text.Line();
    record(PrintRecord().Text("Output file: ").Text(path).Text(DateText(now) + "  " + TimeText(now)));
    return text.Contents();
}

// The two builders go in as callbacks because the path and time they print are supplied by
// WriteReportFiles. When it reports failure nothing is announced, and the caller gets false.
bool WriteLinearProgramReport(Store& store, UserInterface& ui, const LinearProgramSolution& solution) {
    WrittenReports written;
    const bool done = WriteReportFiles(
        store, ui,
        [&](const std::string& path, const ClockTime& now) { return LinearProgramTextReport(store, solution, path, now); },
        [&](const std::string& path, const ClockTime& now) { return LinearProgramPrintFile(store, solution, path, now); },
        false, written);
    if (done) AnnounceSolution(store, ui, written, SolutionTitle, "OPT solution in ");
    return done;
}

}  // namespace opt
