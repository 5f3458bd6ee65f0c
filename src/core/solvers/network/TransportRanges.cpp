// The reduced costs of the routes a transportation plan leaves unused, and
// their section of the report.
#include "solvers/network/TransportReport.h"

namespace opt {

namespace {

const char* const Title = "REDUCED COSTS OF UNUSED ROUTES:";
const char* const CostMask = "#0.0#";
// Far more decimals than CostMask, so that a small reduced cost does not read as zero.
const char* const ReducedMask = "#0.0###########";
// The text lines show only this much of each label, like the shipping lines.
constexpr std::size_t ShortLabel = 12;

// Sources and sinks count from 1 here and index the labels directly, without a shift.
const Label& SourceLabel(const Store& store, int i) { return store.RowLabels[static_cast<std::size_t>(i)]; }
const Label& SinkLabel(const Store& store, int j) { return store.ColumnLabels[static_cast<std::size_t>(j)]; }

}  // namespace

// Walks all cells in step with solution.Routes, which must be sorted by source and then sink. The
// iterator moves on only at a match, so one route out of order would hold it back and list later
// basic cells as unused.
std::vector<TransportSolution::UnusedRoute> UnusedRoutes(const Store& store, const TransportSolution& solution) {
    std::vector<TransportSolution::UnusedRoute> unused;
    // The basic routes come row by row in increasing sink order.
    auto basic = solution.Routes.begin();
    for (int i = 1; i <= solution.Sources; ++i) {
        for (int j = 1; j <= solution.Sinks; ++j) {
            if (basic != solution.Routes.end() && basic->Source == i && basic->Sink == j) {
                ++basic;
                continue;
            }
            const double cost = store.Data(i, j);
            // Unit cost 9 with row dual 2 and column dual 4 leaves 3.
            const double reduced = cost - solution.RowDual[static_cast<std::size_t>(i)] -
                                   solution.ColumnDual[static_cast<std::size_t>(j)];
            unused.push_back({i, j, cost, reduced});
        }
    }
    return unused;
}

// Reads *solution.Unused without a test, so the caller must have checked that the list is present.
// An empty list still prints the title and headings.
void PutUnusedRoutesText(ReportText& text, const Store& store, const TransportSolution& solution) {
    text.Line(Title);
    text.Tab(4).Put("From source").Tab(20).Put("to sink").Tab(60).Put("Freight").Tab(71).Put("Reduced cost").EndLine();
    for (const auto& route : *solution.Unused) {
        // The label is cut before ReportLabel gets it, and the next Tab starts the sink's column.
        text.PutPlain(route.Source).Put(ReportLabel(SourceLabel(store, route.Source).substr(0, ShortLabel)));
        text.Tab(20).PutPlain(route.Sink).Put(ReportLabel(SinkLabel(store, route.Sink).substr(0, ShortLabel)));
        text.PutAligned(FormatMasked(route.UnitCost, CostMask), 65);
        text.PutAligned(FormatMasked(route.ReducedCost, ReducedMask), 83).EndLine();
    }
    text.Line();
}

// The same precondition on solution.Unused holds here. Unlike the text lines, the records take the
// labels uncut and the numbers without a mask.
void PutUnusedRoutesRecords(ReportText& lines, const Store& store, const TransportSolution& solution) {
    const auto record = [&](const PrintRecord& r) { lines.Line(r.Line()); };
    record(PrintRecord().Text(Title));
    record(PrintRecord().Text("From source").Text("to sink").Text("Freight").Text("Reduced cost"));
    for (const auto& route : *solution.Unused)
        record(PrintRecord()
                   .Text(SourceLabel(store, route.Source))
                   .Text(SinkLabel(store, route.Sink))
                   .Number(route.UnitCost)
                   .Number(route.ReducedCost));
    lines.Line();
}

}  // namespace opt
