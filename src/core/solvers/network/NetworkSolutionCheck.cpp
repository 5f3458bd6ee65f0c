// The solution check of the transportation and assignment reports, from the
// store's unit costs or values and the user's supplies and demands.
#include <algorithm>
#include <cmath>
#include <vector>

#include "solvers/common/SolutionCheck.h"
#include "solvers/network/AssignmentReport.h"
#include "solvers/network/TransportReport.h"

namespace opt {

namespace {

double At(const std::vector<double>& values, int index) { return values[static_cast<std::size_t>(index)]; }

// How far `total` breaks "total = limit" (or "total <= limit" when `atMost`).
double Violation(double total, double limit, bool atMost) {
    // With `atMost` an unused remainder is no violation: total 8 against limit 10 gives 0, where
    // the equality gives 2.
    return atMost ? std::max(0.0, total - limit) : std::fabs(total - limit);
}

}  // namespace

// Recomputes the cost from the routes and tests the duals against the unit costs, so the figures
// rest on the store's data and not on the solver's running totals.
SolutionCheck CheckTransportation(const Store& store, const TransportSolution& s) {
    const bool surplus = s.Case == TransportSolution::Balance::Surplus;
    const bool shortage = s.Case == TransportSolution::Balance::Shortage;
    SolutionCheck check;

    // Sources and sinks count from 1; entry 0 stays unused.
    std::vector<double> shipped(static_cast<std::size_t>(s.Sources) + 1, 0.0);
    std::vector<double> received(static_cast<std::size_t>(s.Sinks) + 1, 0.0);
    double cost = 0;
    for (const auto& route : s.Routes) {
        // A negative shipment breaks its sign condition by its size: -3 counts as 3.
        check.ConstraintViolation = std::max(check.ConstraintViolation, -route.Quantity);
        shipped[static_cast<std::size_t>(route.Source)] += route.Quantity;
        received[static_cast<std::size_t>(route.Sink)] += route.Quantity;
        cost += store.Data(route.Source, route.Sink) * route.Quantity;
    }
    // Only the side with the excess may fall short of its limit; the other side must be met
    // exactly.
    for (int i = 1; i <= s.Sources; ++i)
        check.ConstraintViolation = std::max(check.ConstraintViolation, Violation(At(shipped, i), At(s.Supply, i), surplus));
    for (int j = 1; j <= s.Sinks; ++j)
        check.ConstraintViolation = std::max(check.ConstraintViolation, Violation(At(received, j), At(s.Demand, j), shortage));

    // The constant that brings the spare side's largest dual to 0.
    double shift = 0;
    // Entry 0 is skipped, and there must be at least one source. Taking the shift from every u and
    // adding it to every v leaves each u + v unchanged, but changes the dual total when supplies
    // and demands differ in sum. Row duals 5 and 3 give shift 5 and become 0 and -2: none is
    // positive, as "at most" constraints of a minimisation require.
    if (surplus) shift = *std::max_element(s.RowDual.begin() + 1, s.RowDual.end());
    if (shortage) shift = -*std::max_element(s.ColumnDual.begin() + 1, s.ColumnDual.end());
    const auto u = [&](int i) { return At(s.RowDual, i) - shift; };
    const auto v = [&](int j) { return At(s.ColumnDual, j) + shift; };

    double dual = 0;
    for (int i = 1; i <= s.Sources; ++i) {
        dual += At(s.Supply, i) * u(i);
        for (int j = 1; j <= s.Sinks; ++j)
            check.DualViolation = std::max(check.DualViolation, u(i) + v(j) - store.Data(i, j));
    }
    for (int j = 1; j <= s.Sinks; ++j) dual += At(s.Demand, j) * v(j);
    // At an optimum the two totals agree, up to rounding.
    check.DualityGap = std::fabs(cost - dual);
    return check;
}

// `s.Duals` must be set before the call, since it is read without a test; RunSearch fills it
// first.
SolutionCheck CheckAssignment(const Store& store, const AssignmentSolution& s) {
    const int n = s.Size;
    SolutionCheck check;
    std::vector<int> rowsInColumn(static_cast<std::size_t>(n) + 1, 0);
    double total = 0;
    for (int i = 1; i <= n; ++i) {
        const int j = s.Column[static_cast<std::size_t>(i)];
        ++rowsInColumn[static_cast<std::size_t>(j)];
        total += store.Data(i, j);
    }
    // Each row names one column, so only columns can fail: one with no row or with two is off by
    // 1.
    for (int j = 1; j <= n; ++j)
        check.ConstraintViolation =
            std::max(check.ConstraintViolation, std::fabs(rowsInColumn[static_cast<std::size_t>(j)] - 1.0));

    const auto u = [&](int i) { return At(s.Duals->Row, i); };
    const auto v = [&](int j) { return At(s.Duals->Column, j); };
    double dual = 0;
    for (int i = 1; i <= n; ++i) {
        // Every supply and demand is 1 and the matrix is square, so one index sums both sets of
        // duals unweighted.
        dual += u(i) + v(i);
        // u + v <= value when minimising, >= when maximising.
        for (int j = 1; j <= n; ++j)
            check.DualViolation = std::max(check.DualViolation, s.Sense * (u(i) + v(j) - store.Data(i, j)));
    }
    check.DualityGap = std::fabs(total - dual);
    return check;
}

}  // namespace opt
