// The ranges sections of the linear program's text report and print file.
#include <cmath>

#include "solvers/lp/Sensitivity.h"

namespace opt {

namespace {

// Period columns of the four numbers of a text line, 24 apart like the
// dual and slack values; each heading starts just after its period.
constexpr int PeriodColumns[4] = {35, 59, 83, 107};

// Looks only at the sign, so callers test std::isinf first; a finite 3.5 would also come back as
// "Infinity".
std::string InfinityWord(double value) { return value > 0 ? "Infinity" : "-Infinity"; }

// `rest` is a reference to an array of exactly four, so a heading list of another length does not
// compile. With PeriodColumns as above the headings go to columns 36, 60, 84 and 108.
void PutHeadings(ReportText& text, const char* first, const char* const (&rest)[4]) {
    text.Put(first);
    for (int k = 0; k < 4; ++k) text.Tab(PeriodColumns[k] + 1).Put(rest[k]);
    text.EndLine();
}

void PutNumbers(ReportText& text, const double (&values)[4], const std::string& mask) {
    for (int k = 0; k < 4; ++k) {
        const double v = values[k];
        // An infinite end bypasses the mask and goes out as a word at the same column as the
        // numbers, so the line keeps its four entries.
        text.PutAligned(std::isinf(v) ? InfinityWord(v) : FormatMasked(v, mask), PeriodColumns[k]);
    }
    text.EndLine();
}

// Appends to the caller's record and returns that same record, so the call can be nested inside
// `record(...)`. Finite values are passed on unmasked, unlike in the text overload above.
PrintRecord& PutNumbers(PrintRecord& record, const double (&values)[4]) {
    for (const double v : values) {
        if (std::isinf(v)) record.Text(InfinityWord(v));
        else record.Number(v);
    }
    return record;
}

const char* const CostTitle = "RANGES OF OBJECTIVE COEFFICIENTS:";
const char* const RhsTitle = "RANGES OF RIGHT-HAND SIDES:";
const char* const CostHeadings[4] = {"Cost", "Reduced cost", "Lowest", "Highest"};
const char* const RhsHeadings[4] = {"Right-hand side", "Dual value", "Lowest", "Highest"};

}  // namespace

void PutRangesText(ReportText& text, const LinearProgramRanges& ranges, const std::string& mask) {
    text.Line(CostTitle);
    PutHeadings(text, "Variable", CostHeadings);
    for (const CostRange& r : ranges.Costs) {
        text.PutPlain(r.Number).Put(" ").Put(ReportLabel(r.Name));
        // The order of the four values must match CostHeadings, as nothing else ties a number to
        // its heading. A basic variable of cost 5 that may fall by 2 and rise without limit gives
        // 5, 0, 3 and "Infinity".
        PutNumbers(text, {r.Cost, r.ReducedCost, r.Lowest, r.Highest}, mask);
    }
    text.Line();

    text.Line(RhsTitle);
    PutHeadings(text, "Constraint", RhsHeadings);
    for (const RhsRange& r : ranges.Rhs) {
        text.PutPlain(r.Number).Put(ReportLabel(r.Name));
        PutNumbers(text, {r.Rhs, r.Dual, r.Lowest, r.Highest}, mask);
    }
    text.Line();
}

// Same sections and order as PutRangesText, but a record begins with the label alone, without the
// user's number and without passing through ReportLabel.
void PutRangesRecords(ReportText& lines, const LinearProgramRanges& ranges) {
    const auto record = [&](const PrintRecord& r) { lines.Line(r.Line()); };
    const auto headings = [](const char* first, const char* const (&rest)[4]) {
        PrintRecord r;
        r.Text(first);
        for (const char* heading : rest) r.Text(heading);
        return r;
    };
    record(PrintRecord().Text(CostTitle));
    record(headings("Variable", CostHeadings));
    for (const CostRange& r : ranges.Costs) {
        // A new record for each variable, since PutNumbers appends to whatever the record already
        // holds.
        PrintRecord fields;
        record(PutNumbers(fields.Text(r.Name), {r.Cost, r.ReducedCost, r.Lowest, r.Highest}));
    }
    lines.Line();

    record(PrintRecord().Text(RhsTitle));
    record(headings("Constraint", RhsHeadings));
    for (const RhsRange& r : ranges.Rhs) {
        PrintRecord fields;
        record(PutNumbers(fields.Text(r.Name), {r.Rhs, r.Dual, r.Lowest, r.Highest}));
    }
    lines.Line();
}

}  // namespace opt
