#include "solvers/lp/Sensitivity.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "solvers/lp/LinearProgram.h"
#include "solvers/lp/RevisedSimplex.h"
#include "store/UserLinearProgram.h"

namespace opt {

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

// The problem as the method solved it: minimising, with the working columns
// of RevisedSimplex (structural, slack, surplus, artificial).
class WorkingProblem {
public:
    WorkingProblem(const Store& store, const RevisedSimplex& lp)
        : data_(store.Data), n_(lp.Structurals()), l_(lp.LessRows()), e_(lp.EqualRows()), g_(lp.GreaterRows()),
          m_(lp.Rows()), sign_(store.Run.Sense == 1 ? 1.0 : -1.0) {}

    // Columns that may enter the basis: every one but the artificials.
    int LastEnterable() const { return n_ + l_ + g_; }
    double Cost(int k) const { return k <= n_ ? sign_ * data_(m_ + 1, k) : 0.0; }
    // v (rows 1 .. m) times working column k.
    double Times(const std::vector<double>& v, int k) const {
        if (k <= n_) {
            const double* column = data_.Column(k);
            double sum = 0;
            for (int i = 1; i <= m_; ++i) sum += v[static_cast<std::size_t>(i)] * column[i];
            return sum;
        }
        if (k <= n_ + l_) return v[static_cast<std::size_t>(k - n_)];
        if (k <= n_ + l_ + g_) return -v[static_cast<std::size_t>(k - n_ + e_)];
        return v[static_cast<std::size_t>(k - n_ - g_)];
    }

private:
    const DataMatrix& data_;
    int n_, l_, e_, g_, m_;
    double sign_;
};

// Row r of the basis inverse, entries 1 .. m.
std::vector<double> InverseRow(const RevisedSimplex& lp, int r) {
    std::vector<double> row(static_cast<std::size_t>(lp.Rows()) + 1, 0.0);
    for (int i = 1; i <= lp.Rows(); ++i) row[static_cast<std::size_t>(i)] = lp.Table(r, i);
    return row;
}

// How far the cost of the variable basic in row r can move (in the method's
// minimising terms) before some non-basic column prices out below zero.
void BasicCostLimits(const RevisedSimplex& lp, const WorkingProblem& working, const std::vector<double>& reduced,
                     int r, double& lowest, double& highest) {
    const std::vector<double> row = InverseRow(lp, r);
    lowest = -Infinity;
    highest = Infinity;
    for (int k = 1; k <= working.LastEnterable(); ++k) {
        if (lp.IsBasic(k)) continue;
        const double alpha = working.Times(row, k);
        const double d = std::max(reduced[static_cast<std::size_t>(k)], 0.0);
        if (alpha > lp.Epsilon()) highest = std::min(highest, d / alpha);
        else if (alpha < -lp.Epsilon()) lowest = std::max(lowest, d / alpha);
    }
}

// How far the right-hand side of working row i can move before a basic
// variable leaves its bound (an artificial basic in a redundant row must stay 0).
void RhsLimits(const RevisedSimplex& lp, int i, double& lowest, double& highest) {
    lowest = -Infinity;
    highest = Infinity;
    for (int r = 1; r <= lp.Rows(); ++r) {
        const double beta = lp.Table(r, i);
        if (std::fabs(beta) <= lp.Epsilon()) continue;
        if (lp.IsArtificial(lp.BasisColumn(r))) {
            lowest = std::max(lowest, 0.0);
            highest = std::min(highest, 0.0);
            continue;
        }
        const double value = std::max(lp.Table(r, 0), 0.0);
        if (beta > 0) lowest = std::max(lowest, -value / beta);
        else highest = std::min(highest, -value / beta);
    }
}

}  // namespace

LinearProgramRanges ComputeRanges(const Store& store, const RevisedSimplex& lp, const LinearProgramSolution& s) {
    const UserLinearProgram user(store);
    const WorkingProblem working(store, lp);
    const int m = lp.Rows();
    const double sign = user.Sense();

    // Simplex multipliers c_B B^-1, summed over the basis columns in column
    // order (so that they depend only on which columns are basic), and the
    // reduced costs of the enterable columns.
    std::vector<double> y(static_cast<std::size_t>(m) + 1, 0.0);
    std::vector<int> basicRow(static_cast<std::size_t>(lp.LastColumn()) + 1, 0);
    for (int r = 1; r <= m; ++r) basicRow[static_cast<std::size_t>(lp.BasisColumn(r))] = r;
    for (int k = 1; k <= lp.LastColumn(); ++k) {
        const int r = basicRow[static_cast<std::size_t>(k)];
        const double cost = working.Cost(k);
        if (r == 0 || cost == 0) continue;
        for (int i = 1; i <= m; ++i) y[static_cast<std::size_t>(i)] += cost * lp.Table(r, i);
    }
    std::vector<double> reduced(static_cast<std::size_t>(lp.LastColumn()) + 1, 0.0);
    for (int k = 1; k <= working.LastEnterable(); ++k)
        if (!lp.IsBasic(k)) reduced[static_cast<std::size_t>(k)] = working.Cost(k) - working.Times(y, k);

    LinearProgramRanges ranges;
    for (int j = 1; j <= user.Vars(); ++j) {
        CostRange range;
        range.Number = j;
        range.Name = store.ColumnLabels[static_cast<std::size_t>(j)];
        range.Cost = user.C(j);
        double lowest;
        double highest;
        if (const int r = basicRow[static_cast<std::size_t>(j)]; r != 0) {
            BasicCostLimits(lp, working, reduced, r, lowest, highest);
        } else {
            range.ReducedCost = sign * reduced[static_cast<std::size_t>(j)];
            lowest = -std::max(reduced[static_cast<std::size_t>(j)], 0.0);
            highest = Infinity;
        }
        // A maximisation's costs are the method's with their signs changed.
        range.Lowest = range.Cost + (sign > 0 ? lowest : -highest);
        range.Highest = range.Cost + (sign > 0 ? highest : -lowest);
        ranges.Costs.push_back(range);
    }
    for (int u = 1; u <= user.Rows(); ++u) {
        const int i = user.StoreRow(u);
        RhsRange range;
        range.Number = u;
        range.Name = store.RowLabels[static_cast<std::size_t>(i)];
        range.Rhs = user.B(u);
        range.Dual = s.Dual[static_cast<std::size_t>(i)];
        double lowest;
        double highest;
        RhsLimits(lp, i, lowest, highest);
        range.Lowest = range.Rhs + lowest;
        range.Highest = range.Rhs + highest;
        ranges.Rhs.push_back(range);
    }
    return ranges;
}

}  // namespace opt
