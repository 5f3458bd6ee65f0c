/*
 * Turns a finished transportation solution into two renderings of the same content: aligned text
 * lines and print-file records. Both builders go through the routes, totals, surplus or shortage,
 * duals, optional sections and file names in the same order, and return a string without changing
 * the solution. WriteTransportReport wraps them as callbacks for the shared report writer, which
 * receives the list of written files to fill in; AnnounceTransportSolution takes that list
 * afterwards for the closing message.
 */
#include "solvers/network/TransportReport.h"

namespace opt {

namespace {

const char* const QuantityMask = "#0";
const char* const CostMask = "#0.0#";
const char* const DualMask = "#0.0###########";
// The shipping lines show only this much of each label.
constexpr std::size_t ShortLabel = 12;

const Label& SourceLabel(const Store& store, int i) { return store.RowLabels[static_cast<std::size_t>(i)]; }
const Label& SinkLabel(const Store& store, int j) { return store.ColumnLabels[static_cast<std::size_t>(j)]; }

// The per-source and per-sink vectors are read from index 1, so each needs at least one element
// more than its count of sources or sinks.
double At(const std::vector<double>& values, int index) { return values[static_cast<std::size_t>(index)]; }

}  // namespace

// Builds the whole text in memory; path and now serve only the closing output-file line. The Tab
// and alignment columns are shared by heading, routes and totals, so moving one means moving all
// of them, and those of PutUnusedRoutesText too.
std::string TransportTextReport(const Store& store, const TransportSolution& solution, const std::string& path,
                                const ClockTime& now) {
    ReportText text;
    text.Tab(4).Put("From source").Tab(20).Put("to sink").Tab(38).Put("Quantity to ship");
    text.Tab(60).Put("Freight").Tab(71).Put("Transport Cost").EndLine();
    for (const auto& route : solution.Routes) {
        text.PutPlain(route.Source).Put(ReportLabel(SourceLabel(store, route.Source).substr(0, ShortLabel)));
        text.Tab(20).PutPlain(route.Sink).Put(ReportLabel(SinkLabel(store, route.Sink).substr(0, ShortLabel)));
        text.PutRightAligned(FormatMasked(route.Quantity, QuantityMask), 51);
        text.PutAligned(FormatMasked(route.UnitCost, CostMask), 65);
        // The transport cost is worked out per line: 30 units at 2.5 show 75.
        text.PutAligned(FormatMasked(route.Quantity * route.UnitCost, CostMask), 83).EndLine();
    }
    // The totals come from the solution and are not summed from the lines above, so whoever fills
    // it must keep the two in agreement.
    text.Put("Total").PutRightAligned(FormatMasked(solution.TotalQuantity, QuantityMask), 51);
    text.PutAligned(FormatMasked(solution.TotalCost, CostMask), 83).EndLine();

    // At most one of the two sections below appears, since Case holds a single value; with Equal
    // neither does.
    if (solution.Case == TransportSolution::Balance::Surplus) {
        text.Line().Line("Surplus at:");
        for (int i = 1; i <= solution.Sources; ++i) {
            // Sources with nothing left over are passed over. Written as a negated test, it passes
            // over a NaN as well.
            if (!(At(solution.SourceSurplus, i) > 0)) continue;
            text.PutPlain(i).Put(ReportLabel(SourceLabel(store, i)));
            text.PutRightAligned(FormatMasked(At(solution.SourceSurplus, i), QuantityMask), 51).EndLine();
        }
    }
    if (solution.Case == TransportSolution::Balance::Shortage) {
        text.Line().Line("Shortage at:");
        for (int j = 1; j <= solution.Sinks; ++j) {
            if (!(At(solution.SinkShortage, j) > 0)) continue;
            // The tab puts sinks under the "to sink" heading, while surplus sources start at the
            // left edge.
            text.Tab(20).PutPlain(j).Put(ReportLabel(SinkLabel(store, j)));
            text.PutRightAligned(FormatMasked(At(solution.SinkShortage, j), QuantityMask), 51).EndLine();
        }
    }

    text.Line().Line("Dual variable values").Line("At source:");
    // Every source gets a line, even with a dual of 0; the labels are not cut here, as no second
    // label follows.
    for (int i = 1; i <= solution.Sources; ++i) {
        text.PutPlain(i).Put(ReportLabel(SourceLabel(store, i)));
        text.PutAligned(FormatMasked(At(solution.RowDual, i), DualMask), 39).EndLine();
    }
    text.Line("At sink:");
    for (int j = 1; j <= solution.Sinks; ++j) {
        text.PutPlain(j).Put(ReportLabel(SinkLabel(store, j)));
        text.PutAligned(FormatMasked(At(solution.ColumnDual, j), DualMask), 39).EndLine();
    }

    text.Line();
    // The optional sections are tested here because the functions called take them as present. The
    // blank line before them is written either way.
    if (solution.Unused) PutUnusedRoutesText(text, store, solution);
    if (solution.Check) PutSolutionCheckText(text, *solution.Check);
    PutInputFileLines(text, store.Run);
    text.Line();
    PutOutputFileLine(text, path, now);
    return text.Contents();
}

// Follows the section order of TransportTextReport, but as records of fields instead of columns; a
// section added to one report has to be added to the other by hand.
std::string TransportPrintFile(const Store& store, const TransportSolution& solution, const std::string& path,
                               const ClockTime& now) {
    ReportText lines;
    const auto record = [&](const PrintRecord& r) { lines.Line(r.Line()); };
    record(PrintRecord().Text("From source").Text("to sink").Text("Quantity to ship").Text("Freight").Text("Transport Cost"));
    for (const auto& route : solution.Routes)
        record(PrintRecord()
                   .Text(SourceLabel(store, route.Source))
                   .Text(SinkLabel(store, route.Sink))
                   .Number(route.Quantity)
                   .Number(route.UnitCost)
                   .Number(route.Quantity * route.UnitCost));
    // The blank texts stand in for the sink and freight fields, so the totals land in the third
    // and fifth fields, under quantity and transport cost.
    record(PrintRecord().Text("Total").Text("  ").Number(solution.TotalQuantity).Text(" ").Number(solution.TotalCost));

    if (solution.Case == TransportSolution::Balance::Surplus) {
        lines.Line();
        record(PrintRecord().Text("Surplus at:"));
        // The blank second field keeps the surplus in the third, where the route records carry
        // their quantity.
        for (int i = 1; i <= solution.Sources; ++i)
            if (At(solution.SourceSurplus, i) > 0)
                record(PrintRecord().Text(SourceLabel(store, i)).Text(" ").Number(At(solution.SourceSurplus, i)));
    }
    if (solution.Case == TransportSolution::Balance::Shortage) {
        lines.Line();
        record(PrintRecord().Text("Shortage at:"));
        for (int j = 1; j <= solution.Sinks; ++j)
            if (At(solution.SinkShortage, j) > 0)
                record(PrintRecord().Text(SinkLabel(store, j)).Number(At(solution.SinkShortage, j)));
    }

    lines.Line();
    record(PrintRecord().Text("Dual variable values"));
    record(PrintRecord().Text("At source:"));
    for (int i = 1; i <= solution.Sources; ++i)
        record(PrintRecord().Text(SourceLabel(store, i)).Number(At(solution.RowDual, i)));
    record(PrintRecord().Text("At sink:"));
    for (int j = 1; j <= solution.Sinks; ++j)
        record(PrintRecord().Text(SinkLabel(store, j)).Number(At(solution.ColumnDual, j)));

    lines.Line();
    // This section ends with its own blank line, so none is added here.
    if (solution.Unused) PutUnusedRoutesRecords(lines, store, solution);
    if (solution.Check) PutSolutionCheckRecords(lines, *solution.Check);
    record(PrintRecord().Text("Input file(s):"));
    PutInputFileRecords(lines, store.Run);
    lines.Line();
    record(PrintRecord().Text("Output file:").Text(path).Text(DateText(now) + "  " + TimeText(now)));
    return lines.Contents();
}

// The writer calls these lambdas with the path and time of the file at hand, so the contents can
// be built anew for each path. They capture by reference and are meant for use only during this
// call.
bool WriteTransportReport(Store& store, UserInterface& ui, const TransportSolution& solution,
                          WrittenReports& written) {
    const auto textReport = [&](const std::string& path, const ClockTime& now) {
        return TransportTextReport(store, solution, path, now);
    };
    const auto printFile = [&](const std::string& path, const ClockTime& now) {
        return TransportPrintFile(store, solution, path, now);
    };
    return WriteReportFiles(store, ui, textReport, printFile, false, written);
}

// Expects the `written` that WriteTransportReport was given, so it belongs after that call has
// succeeded.
void AnnounceTransportSolution(Store& store, UserInterface& ui, const WrittenReports& written) {
    AnnounceSolution(store, ui, written, "Transport Problem - Solution", "Transport problem solution in ");
}

}  // namespace opt
