// SolveTransportation: checks the demands and supplies in the store, balances
// unequal totals with a zero-cost source or sink, runs the transportation
// simplex method with its progress in the setup window's caption, and hands
// the optimum to the report.
#include <algorithm>
#include <cmath>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "solvers/common/RunEnding.h"
#include "solvers/common/Solvers.h"
#include "solvers/network/TransportReport.h"
#include "solvers/network/TransportSimplex.h"
#include "solvers/parallel/HugePages.h"

namespace opt {

namespace {

const char* const SetupWindow = "SetupForm";
const char* const ProblemTitle = "OPT - Transport Problem";

// The problem as the simplex method sees it: quantities scaled by
// 2^-QuantityExponent (exact) so that their sums cannot overflow, and a
// balancing source or sink appended when the totals differ.
struct BalancedProblem {
    int Sources = 0;
    int Sinks = 0;
    TransportSolution::Balance Case = TransportSolution::Balance::Equal;
    int QuantityExponent = 0;
    std::vector<double> Supply;
    std::vector<double> Demand;
    // The real sources' supplies and sinks' demands as given, unscaled.
    std::vector<double> UserSupply;
    std::vector<double> UserDemand;
};

// Shows a refusal of the data and ends the run.
void Refuse(Store& store, UserInterface& ui, const std::string& text) {
    ui.Message(text, ProblemTitle, Icon::Critical);
    ui.SetBusy(false);
    store.StatusCode = -1;
    store.LastOutcome = RunOutcome::Refused;
}

// Takes the demands out of row S+1 and the supplies out of column D+1 of
// DataMatrix (leaving 0 there), demands first, each in increasing order. The
// first that is not a positive finite number is refused.
bool TakeQuantities(Store& store, UserInterface& ui, BalancedProblem& problem) {
    const int sources = store.Run.LessCount;
    const int sinks = store.Run.VarCount;
    problem.Demand.assign(static_cast<std::size_t>(sinks), 0.0);
    problem.Supply.assign(static_cast<std::size_t>(sources), 0.0);
    for (int j = 1; j <= sinks; ++j) {
        const double demand = store.Data(sources + 1, j);
        store.Data(sources + 1, j) = 0;
        if (!(demand > 0)) {
            Refuse(store, ui, "Inadmissible, non-positive demand at sink " + std::to_string(j));
            return false;
        }
        if (std::isinf(demand)) {
            Refuse(store, ui, "Inadmissible, infinite demand at sink " + std::to_string(j));
            return false;
        }
        problem.Demand[static_cast<std::size_t>(j - 1)] = demand;
    }
    for (int i = 1; i <= sources; ++i) {
        const double supply = store.Data(i, sinks + 1);
        store.Data(i, sinks + 1) = 0;
        if (!(supply > 0)) {
            Refuse(store, ui, "Inadmissible, non-positive supply at source " + std::to_string(i));
            return false;
        }
        if (std::isinf(supply)) {
            Refuse(store, ui, "Inadmissible, infinite supply at source " + std::to_string(i));
            return false;
        }
        problem.Supply[static_cast<std::size_t>(i - 1)] = supply;
    }
    return true;
}

// Scales the quantities and adds a balancing sink (supply exceeds demand) or
// source (demand exceeds supply) for the difference; the totals are compared
// exactly.
void Balance(BalancedProblem& problem) {
    problem.UserSupply = problem.Supply;
    problem.UserDemand = problem.Demand;
    double largest = 0;
    for (double s : problem.Supply) largest = std::max(largest, s);
    for (double d : problem.Demand) largest = std::max(largest, d);
    std::frexp(largest, &problem.QuantityExponent);
    double totalSupply = 0;
    double totalDemand = 0;
    for (double& s : problem.Supply) totalSupply += s = std::ldexp(s, -problem.QuantityExponent);
    for (double& d : problem.Demand) totalDemand += d = std::ldexp(d, -problem.QuantityExponent);
    if (totalSupply > totalDemand) {
        problem.Case = TransportSolution::Balance::Surplus;
        problem.Demand.push_back(totalSupply - totalDemand);
    } else if (totalDemand > totalSupply) {
        problem.Case = TransportSolution::Balance::Shortage;
        problem.Supply.push_back(totalDemand - totalSupply);
    }
    problem.Sources = static_cast<int>(problem.Supply.size());
    problem.Sinks = static_cast<int>(problem.Demand.size());
}

// Unit costs row by row; a balancing source or sink costs 0. DataMatrix is
// held column by column, so the copy goes in blocks of columns: each row of a
// block is then written as one short contiguous run. The copy is new memory,
// megabytes of it: huge pages spare most of its page faults.
std::vector<double> UnitCosts(const Store& store, const BalancedProblem& problem) {
    constexpr int Block = 32;
    const int sources = store.Run.LessCount;
    const int sinks = store.Run.VarCount;
    const std::size_t cells = static_cast<std::size_t>(problem.Sources) * static_cast<std::size_t>(problem.Sinks);
    std::vector<double> cost;
    ReserveWithHugePages(cost, cells);
    cost.resize(cells, 0.0);
    for (int first = 1; first <= sinks; first += Block) {
        const int last = std::min(sinks, first + Block - 1);
        for (int i = 1; i <= sources; ++i) {
            double* row = cost.data() + static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(problem.Sinks);
            for (int j = first; j <= last; ++j) row[j - 1] = store.Data(i, j);
        }
    }
    return cost;
}

// The first unit cost, row by row, that is not a finite number is refused.
bool CheckUnitCosts(Store& store, UserInterface& ui, const std::vector<double>& cost, int sinks) {
    const auto bad = std::find_if(cost.begin(), cost.end(), [](double c) { return !std::isfinite(c); });
    if (bad == cost.end()) return true;
    const auto at = static_cast<int>(bad - cost.begin());
    Refuse(store, ui, "Inadmissible, non-finite unit cost from source " + std::to_string(at / sinks + 1) +
                          " to sink " + std::to_string(at % sinks + 1));
    return false;
}

TransportSolution ExtractSolution(const Store& store, const BalancedProblem& problem,
                                  const TransportSimplex& simplex) {
    TransportSolution solution;
    const int sources = store.Run.LessCount;
    const int sinks = store.Run.VarCount;
    solution.Sources = sources;
    solution.Sinks = sinks;
    solution.Case = problem.Case;
    solution.RowDual.assign(static_cast<std::size_t>(sources) + 1, 0.0);
    solution.ColumnDual.assign(static_cast<std::size_t>(sinks) + 1, 0.0);
    solution.SourceSurplus.assign(static_cast<std::size_t>(sources) + 1, 0.0);
    solution.SinkShortage.assign(static_cast<std::size_t>(sinks) + 1, 0.0);
    const TransportBasis& basis = simplex.Basis();
    const auto quantity = [&](int i, int j) { return std::ldexp(simplex.Shipment(i, j), problem.QuantityExponent); };
    std::vector<int> row;
    for (int i = 0; i < sources; ++i) {
        const InlineLists::View sinksOf = basis.SinksOf(i);
        row.assign(sinksOf.begin(), sinksOf.end());
        std::sort(row.begin(), row.end());
        for (int j : row) {
            if (j >= sinks) {
                solution.SourceSurplus[static_cast<std::size_t>(i) + 1] = quantity(i, j);
                continue;
            }
            const TransportSolution::Route route{i + 1, j + 1, quantity(i, j), store.Data(i + 1, j + 1)};
            solution.Routes.push_back(route);
            solution.TotalQuantity += route.Quantity;
            solution.TotalCost += route.Quantity * route.UnitCost;
        }
        solution.RowDual[static_cast<std::size_t>(i) + 1] = simplex.RowDual(i);
    }
    if (problem.Case == TransportSolution::Balance::Shortage)
        for (int j : basis.SinksOf(sources)) solution.SinkShortage[static_cast<std::size_t>(j) + 1] = quantity(sources, j);
    for (int j = 0; j < sinks; ++j) solution.ColumnDual[static_cast<std::size_t>(j) + 1] = simplex.ColumnDual(j);
    solution.Supply.assign(1, 0.0);
    solution.Supply.insert(solution.Supply.end(), problem.UserSupply.begin(), problem.UserSupply.end());
    solution.Demand.assign(1, 0.0);
    solution.Demand.insert(solution.Demand.end(), problem.UserDemand.begin(), problem.UserDemand.end());
    if (store.Run.Ranges) {
        solution.Unused = UnusedRoutes(store, solution);
        solution.Check = CheckTransportation(store, solution);
    }
    return solution;
}

// Runs the simplex method on the balanced problem. At the optimum the
// solution is extracted and the report written; the working storage is
// released on return, before the closing message.
RunEnding RunSimplex(Store& store, UserInterface& ui, const BalancedProblem& problem, std::vector<double> cost,
                  WrittenReports& written) {
    TransportSimplex simplex(problem.Sources, problem.Sinks, std::move(cost));
    simplex.InitialSolution(problem.Supply, problem.Demand);
    ui.SetBusy(false);  // from here on the user may press Abort

    const auto afterChange = [&](std::int64_t iteration) {
        ui.SetCaption(SetupWindow, "Transportation problem    iteration  " + std::to_string(iteration));
        ui.ProcessEvents();
        return !store.AbortRequest;
    };
    const auto fault = [&] {
        return ui.Message("Fault 1", "Transport problem", Icon::Question, Buttons::RetryCancel) == Answer::Retry;
    };
    const TransportSimplex::Status status = simplex.Iterate(afterChange, fault);
    store.Iterations = simplex.Iterations();
    if (status == TransportSimplex::Status::Aborted) return RunEnding::Aborted;
    if (status == TransportSimplex::Status::Faulted) return RunEnding::Faulted;

    ui.SetBusy(true);
    // The balancing sink leaves the counts before the report.
    if (problem.Case == TransportSolution::Balance::Surplus)
        store.Run.VarCount = static_cast<std::int16_t>(store.Run.VarCount - 1);
    const TransportSolution solution = ExtractSolution(store, problem, simplex);
    ui.SetCaption(SetupWindow, "Writing results...");
    return WriteTransportReport(store, ui, solution, written) ? RunEnding::Solved : RunEnding::WritingAbandoned;
}

void Solve(Store& store, UserInterface& ui) {
    BalancedProblem problem;
    if (!TakeQuantities(store, ui, problem)) return;
    Balance(problem);
    std::vector<double> cost = UnitCosts(store, problem);
    if (!CheckUnitCosts(store, ui, cost, problem.Sinks)) return;
    const std::int16_t realSinks = store.Run.VarCount;
    // RunSettings counts the balancing sink while it exists.
    if (problem.Case == TransportSolution::Balance::Surplus) store.Run.VarCount = static_cast<std::int16_t>(realSinks + 1);
    WrittenReports written;
    const RunEnding ending = RunSimplex(store, ui, problem, std::move(cost), written);
    store.Run.VarCount = realSinks;
    FinishRun(store, ui, ending, [&] { AnnounceTransportSolution(store, ui, written); });
}

}  // namespace

void SolveTransportation(Store& store, UserInterface& ui) {
    store.LastOutcome = RunOutcome::None;
    store.Iterations = 0;
    ui.SetBusy(true);
    ui.SetCaption(SetupWindow, "Working ...");
    const std::int16_t sinks = store.Run.VarCount;
    try {
        Solve(store, ui);
    } catch (const std::bad_alloc&) {
        store.Run.VarCount = sinks;
        ui.Message(TooLargeMessage, "OPT - Size Error", Icon::Critical);
        ui.SetBusy(false);
        store.StatusCode = -1;
        store.LastOutcome = RunOutcome::Refused;
    }
}

}  // namespace opt
