/*
 * Lays out a solved assignment twice, as a text table and as records for a print file, each
 * closing with the total and the input and output files. WriteAssignmentReport hands both layouts
 * as callbacks to the shared report writer, which supplies the path and the time. The announcement
 * comes afterwards and works from the same WrittenReports.
 */
#include "solvers/AssignmentReport.h"

namespace opt {

namespace {

const char* const ValueMask = "#0.0###############";

// The solver minimises values times Sense, so -1 marks a maximisation; any other value reads as
// Minimum.
std::string TotalWord(const AssignmentSolution& solution) { return solution.Sense == -1 ? "Maximum" : "Minimum"; }

}  // namespace

std::string AssignmentTextReport(const Store& store, const AssignmentSolution& solution, const std::string& path,
                                 const ClockTime& now) {
    ReportText text;
    text.Tab(5).Put("Assign").Tab(30).Put("to").Tab(55).Put("Value").EndLine();
    // Rows and columns count from 1 and entry 0 is filler. With Column[2] = 3, the second line
    // pairs row 2's label with column 3's.
    for (int i = 1; i <= solution.Size; ++i) {
        const int j = solution.Column[static_cast<std::size_t>(i)];
        text.PutPlain(i).Put(" ").Put(ReportLabel(store.RowLabels[static_cast<std::size_t>(i)]));
        text.Tab(25).PutPlain(j).Put(" ").Put(ReportLabel(store.ColumnLabels[static_cast<std::size_t>(j)]));
        text.PutAligned(FormatMasked(solution.Value[static_cast<std::size_t>(i)], ValueMask), 60).EndLine();
    }
    text.Put(TotalWord(solution)).PutAligned(FormatMasked(solution.Total, ValueMask), 60).EndLine();
    text.Line();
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
        // Unlike the text table, labels go in without their numbers or ReportLabel, and values
        // without the mask.
        record(PrintRecord()
                   .Text(store.RowLabels[static_cast<std::size_t>(i)])
                   .Text(store.ColumnLabels[static_cast<std::size_t>(j)])
                   .Number(solution.Value[static_cast<std::size_t>(i)]));
    }
    record(PrintRecord().Text(TotalWord(solution)).Number(solution.Total));
    record(PrintRecord().Text("Input file(s):"));
    PutInputFileRecords(lines, store.Run);
    lines.Line();
    record(PrintRecord().Text("Output file:").Text(path).Text(DateText(now) + "  " + TimeText(now)));
    return lines.Contents();
}

bool WriteAssignmentReport(Store& store, UserInterface& ui, const AssignmentSolution& solution,
                           WrittenReports& written) {
    // Both lambdas capture by reference, so they may run only while the store and solution live.
    const auto textReport = [&](const std::string& path, const ClockTime& now) {
        return AssignmentTextReport(store, solution, path, now);
    };
    const auto printFile = [&](const std::string& path, const ClockTime& now) {
        return AssignmentPrintFile(store, solution, path, now);
    };
    // The closing message names the last file written, followed by CR.
    return WriteReportFiles(store, ui, textReport, printFile, true, written);
}

// Needs no solution, so the solver can release its working storage before this message.
void AnnounceAssignmentSolution(Store& store, UserInterface& ui, const WrittenReports& written) {
    AnnounceSolution(store, ui, written, "Assignment Problem - Solution", "Assignment problem solution in ");
}

}  // namespace opt
