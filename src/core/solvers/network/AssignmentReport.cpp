/*
 * Turns a solved assignment into two renderings of the same content: aligned text for reading and
 * field records for the print file. Both builders walk the rows from 1 to Size, find each row's
 * column through the solution, and follow with the total, the optional duals and solution check,
 * and the input and output file names. They only read the store and the solution and return a
 * string. Writing is left to WriteReportFiles, which receives the builders as callbacks.
 */
#include "solvers/network/AssignmentReport.h"

namespace opt {

namespace {

// Shared by the values, the total and the duals of the text report, so they all show the same
// precision; the print file passes its numbers on without a mask.
const char* const ValueMask = "#0.0###############";

// Only -1 gives "Maximum"; every other value, including the default 1, gives "Minimum".
std::string TotalWord(const AssignmentSolution& solution) { return solution.Sense == -1 ? "Maximum" : "Minimum"; }

const char* const DualTitle = "Dual variable values";

// "Dual variable values", "At row:" with a line per row, "At column:" with a
// line per column, then a blank line; values aligned with the assignment's.
void PutDualText(ReportText& text, const Store& store, const AssignmentSolution& solution) {
    // One lambda serves rows and columns because the problem is square: both lists run from 1 to
    // Size. Index 0 is skipped, so labels and duals each need at least Size + 1 entries.
    const auto lines = [&](const char* heading, const std::vector<Label>& labels, const std::vector<double>& duals) {
        text.Line(heading);
        for (int k = 1; k <= solution.Size; ++k) {
            text.PutPlain(k).Put(" ").Put(ReportLabel(labels[static_cast<std::size_t>(k)]));
            text.PutAligned(FormatMasked(duals[static_cast<std::size_t>(k)], ValueMask), 60).EndLine();
        }
    };
    text.Line(DualTitle);
    // Duals is dereferenced without a test here, so callers check that it is set before calling.
    lines("At row:", store.RowLabels, solution.Duals->Row);
    lines("At column:", store.ColumnLabels, solution.Duals->Column);
    text.Line();
}

// Same order as PutDualText, but each record holds just the label and the unmasked number, without
// the index. Duals must be set here too.
void PutDualRecords(ReportText& text, const Store& store, const AssignmentSolution& solution) {
    const auto records = [&](const char* heading, const std::vector<Label>& labels, const std::vector<double>& duals) {
        text.Line(PrintRecord().Text(heading).Line());
        for (int k = 1; k <= solution.Size; ++k)
            text.Line(PrintRecord().Text(labels[static_cast<std::size_t>(k)]).Number(duals[static_cast<std::size_t>(k)]).Line());
    };
    text.Line(PrintRecord().Text(DualTitle).Line());
    records("At row:", store.RowLabels, solution.Duals->Row);
    records("At column:", store.ColumnLabels, solution.Duals->Column);
    text.Line();
}

}  // namespace

std::string AssignmentTextReport(const Store& store, const AssignmentSolution& solution, const std::string& path,
                                 const ClockTime& now) {
    ReportText text;
    text.Tab(5).Put("Assign").Tab(30).Put("to").Tab(55).Put("Value").EndLine();
    for (int i = 1; i <= solution.Size; ++i) {
        // Column numbers count from 1 and index ColumnLabels directly, while Value is indexed by
        // the row. If Column[2] is 3, the second line shows row 2, column 3 with ColumnLabels[3],
        // and Value[2].
        const int j = solution.Column[static_cast<std::size_t>(i)];
        text.PutPlain(i).Put(" ").Put(ReportLabel(store.RowLabels[static_cast<std::size_t>(i)]));
        text.Tab(25).PutPlain(j).Put(" ").Put(ReportLabel(store.ColumnLabels[static_cast<std::size_t>(j)]));
        text.PutAligned(FormatMasked(solution.Value[static_cast<std::size_t>(i)], ValueMask), 60).EndLine();
    }
    // Aligned at 60 like the values above and the duals below, so the total lines up with the
    // figures it sums up.
    text.Put(TotalWord(solution)).PutAligned(FormatMasked(solution.Total, ValueMask), 60).EndLine();
    text.Line();
    // The duals and the check are separate optionals, each tested on its own, so either section
    // can appear without the other.
    if (solution.Duals) PutDualText(text, store, solution);
    if (solution.Check) PutSolutionCheckText(text, *solution.Check);
    PutInputFileLines(text, store.Run);
    text.Line();
    PutOutputFileLine(text, path, now);
    return text.Contents();
}

std::string AssignmentPrintFile(const Store& store, const AssignmentSolution& solution, const std::string& path,
                                const ClockTime& now) {
    ReportText lines;
    const auto record = [&](const PrintRecord& r) { lines.Line(r.Line()); };
    record(PrintRecord().Text("Assign").Text("to").Text("Value"));
    for (int i = 1; i <= solution.Size; ++i) {
        const int j = solution.Column[static_cast<std::size_t>(i)];
        record(PrintRecord()
                   .Text(store.RowLabels[static_cast<std::size_t>(i)])
                   .Text(store.ColumnLabels[static_cast<std::size_t>(j)])
                   .Number(solution.Value[static_cast<std::size_t>(i)]));
    }
    record(PrintRecord().Text(TotalWord(solution)).Number(solution.Total));
    // The separating blank line is inside the test, so without duals nothing is put between the
    // total and what follows. The text report puts its blank line there in either case.
    if (solution.Duals) {
        lines.Line();
        PutDualRecords(lines, store, solution);
    }
    if (solution.Check) PutSolutionCheckRecords(lines, *solution.Check);
    record(PrintRecord().Text("Input file(s):"));
    PutInputFileRecords(lines, store.Run);
    lines.Line();
    // Date and time are joined by two spaces into a single field, so this record has three fields:
    // the heading, the path and the time stamp.
    record(PrintRecord().Text("Output file:").Text(path).Text(DateText(now) + "  " + TimeText(now)));
    return lines.Contents();
}

bool WriteAssignmentReport(Store& store, UserInterface& ui, const AssignmentSolution& solution,
                           WrittenReports& written) {
    // Both lambdas capture by reference, so they are valid only while this call runs. The path and
    // the time come in as arguments, so each file's content can name the file it is written to.
    const auto textReport = [&](const std::string& path, const ClockTime& now) {
        return AssignmentTextReport(store, solution, path, now);
    };
    const auto printFile = [&](const std::string& path, const ClockTime& now) {
        return AssignmentPrintFile(store, solution, path, now);
    };
    // The closing message names the last file written, followed by CR.
    return WriteReportFiles(store, ui, textReport, printFile, true, written);
}

// Call after WriteAssignmentReport with the same `written`, because the closing message names the
// files recorded there.
void AnnounceAssignmentSolution(Store& store, UserInterface& ui, const WrittenReports& written) {
    AnnounceSolution(store, ui, written, "Assignment Problem - Solution", "Assignment problem solution in ");
}

}  // namespace opt
