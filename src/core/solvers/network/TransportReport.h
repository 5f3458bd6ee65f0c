// The transportation solution report: the shipping plan, its cost, any
// surplus or shortage and the dual values, as a text report (.txt) and/or a
// print file (.prn) under the output name, then the closing message and a
// results window.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "solvers/common/ReportLines.h"
#include "solvers/common/SolutionCheck.h"
#include "store/Store.h"
#include "store/UserInterface.h"

namespace opt {

// What the transportation solver hands to its report, for the real sources
// 1 .. Sources and real sinks 1 .. Sinks (a balancing source or sink is never
// listed). Per-source and per-sink values are indexed from 1; index 0 is not used.
struct TransportSolution {
    enum class Balance { Equal, Surplus, Shortage };

    struct Route {
        int Source = 0;
        int Sink = 0;
        double Quantity = 0;
        double UnitCost = 0;
    };

    // A route that ships nothing, with the amount by which its unit cost
    // must fall before the plan would use it: its reduced cost.
    struct UnusedRoute {
        int Source = 0;
        int Sink = 0;
        double UnitCost = 0;
        double ReducedCost = 0;
    };

    int Sources = 0;
    int Sinks = 0;
    // Total supply exceeded total demand (Surplus), or the reverse (Shortage).
    Balance Case = Balance::Equal;
    // The basic cells between real sources and sinks, row by row (cells
    // shipping 0 included).
    std::vector<Route> Routes;
    std::vector<double> RowDual;
    std::vector<double> ColumnDual;
    std::vector<double> SourceSurplus;
    std::vector<double> SinkShortage;
    double TotalQuantity = 0;
    double TotalCost = 0;
    // The supplies and demands as the user gave them.
    std::vector<double> Supply;
    std::vector<double> Demand;
    // With the ranges option: the routes not in the basis, row by row, and
    // the solution check, which the reports add after the dual values.
    std::optional<std::vector<UnusedRoute>> Unused;
    std::optional<SolutionCheck> Check;
};

// Every route between a real source and a real sink that is not basic, with
// its reduced cost (unit cost minus the source's and the sink's dual values).
std::vector<TransportSolution::UnusedRoute> UnusedRoutes(const Store& store, const TransportSolution& solution);

// The report section "REDUCED COSTS OF UNUSED ROUTES:" followed by a blank
// line: in the text report one line per route in the columns of the shipping
// lines, in the print file a heading record and one record per route.
void PutUnusedRoutesText(ReportText& text, const Store& store, const TransportSolution& solution);
void PutUnusedRoutesRecords(ReportText& lines, const Store& store, const TransportSolution& solution);

// The two files' contents.
std::string TransportTextReport(const Store& store, const TransportSolution& solution, const std::string& path,
                                const ClockTime& now);
std::string TransportPrintFile(const Store& store, const TransportSolution& solution, const std::string& path,
                               const ClockTime& now);

// Writes the text report and/or the print file as RunSettings asks, through
// the writers' protocol. Returns false when the user gave up after a write
// error (StatusCode -1).
bool WriteTransportReport(Store& store, UserInterface& ui, const TransportSolution& solution,
                          WrittenReports& written);

// The closing message naming the files written, the results window when
// ToScreen is set, and StatusCode 0.
void AnnounceTransportSolution(Store& store, UserInterface& ui, const WrittenReports& written);

}  // namespace opt
