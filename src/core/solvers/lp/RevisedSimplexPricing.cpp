// Pricing: the reduced costs of a pass over the columns of the current phase
// and the entering column the rule chooses from them, and the Devex
// reference weights. Both cost O(m * n) and split by columns (ColumnBlocks.h).
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "solvers/lp/RevisedSimplex.h"
#include "solvers/lp/RevisedSimplexKernels.h"

namespace opt {

template <typename Emit>
void RevisedSimplex::RowTimesNonbasic(const double* row, int first, int end, Emit emit) const {
    int group[4];
    int filled = 0;
    const double* columns[4];
    double sums[4];
    const int structuralEnd = std::min(end, n_ + 1);
    for (int j = first; j < structuralEnd; ++j) {
        if (isBasic_[static_cast<std::size_t>(j)]) continue;
        columns[filled] = data_.Column(j) + 1;
        group[filled++] = j;
        if (filled < 4) continue;
        kernels::Dot4(columns, row + 1, m_, sums);
        for (int t = 0; t < 4; ++t) emit(group[t], sums[t]);
        filled = 0;
    }
    // Dot4 gives each sum bit for bit as Dot does, so how the columns fall
    // into groups of four changes nothing.
    for (int t = 0; t < filled; ++t) emit(group[t], kernels::Dot(row + 1, columns[t], m_));
    for (int j = std::max(first, n_ + 1); j < end; ++j)
        if (!isBasic_[static_cast<std::size_t>(j)]) emit(j, RowTimesColumn(row, j));
}

int RevisedSimplex::Price() {
    const double* multipliers = Row(phaseOne_ ? m_ + 2 : m_ + 1);
    const std::vector<double>& cost = cost_[phaseOne_ ? 1 : 0];

    // Per block of columns: the phase cost plus the multipliers times the
    // column (0 for a basic column), then the rule's choice in the block.
    auto priceBlock = [&](int first, int end) {
        for (int j = first; j < end; ++j)
            if (isBasic_[static_cast<std::size_t>(j)]) reduced_[static_cast<std::size_t>(j)] = 0;
        RowTimesNonbasic(multipliers, first, end, [&](int j, double product) {
            reduced_[static_cast<std::size_t>(j)] = cost[static_cast<std::size_t>(j)] + product;
        });
        return rule_ == Rule::Devex ? DevexChoice(first, end) : EnteringChoice(first, end);
    };
    // A later block's choice beats an earlier one only when strictly better;
    // under the lowest-index rule never.
    auto better = [this](double later, double earlier) {
        if (rule_ == Rule::Devex) return later > earlier;
        return rule_ == Rule::Dantzig && later < earlier;
    };
    const std::size_t work = static_cast<std::size_t>(n_) * static_cast<std::size_t>(m_);
    const ColumnChoice choice = blocks_.Choose(1, lastPriced_ + 1, work, priceBlock, better);
    if (rule_ == Rule::Devex || choice.column != 0 || !relative_) return choice.column;

    // Looking closer: the most negative reduced cost clear of its rounding.
    double best = -epsilon_;
    int entering = 0;
    for (int j = 1; j <= lastPriced_; ++j) {
        const auto jj = static_cast<std::size_t>(j);
        const double d = reduced_[jj];
        if (!(d < 0) || isBasic_[jj]) continue;
        if (entering != 0 && !(d < best)) continue;
        if (!ClearOfRounding(d, std::fabs(cost[jj]) + RowTimesColumnMagnitude(multipliers, j))) continue;
        if (rule_ == Rule::LowestIndex) return j;
        best = d;
        entering = j;
    }
    return entering;
}

ColumnChoice RevisedSimplex::EnteringChoice(int first, int end) const {
    // The most negative below -Epsilon; of equal values the lowest column.
    // The lowest-index rule takes the first below -Epsilon.
    ColumnChoice choice{0, -epsilon_};
    for (int j = first; j < end; ++j) {
        const double d = reduced_[static_cast<std::size_t>(j)];
        if (d < choice.value) {
            choice = {j, d};
            if (rule_ == Rule::LowestIndex) break;
        }
    }
    return choice;
}

void RevisedSimplex::SetRule(Rule rule) {
    if (rule == Rule::Devex && rule_ != Rule::Devex) std::fill(devex_.begin(), devex_.end(), 1.0);
    rule_ = rule;
}

ColumnChoice RevisedSimplex::DevexChoice(int first, int end) const {
    ColumnChoice choice{0, 0};
    for (int j = first; j < end; ++j) {
        const auto jj = static_cast<std::size_t>(j);
        const double d = reduced_[jj];
        if (!(d < -epsilon_)) continue;
        const double score = d * d / devex_[jj];
        if (score > choice.value) choice = {j, score};
    }
    return choice;
}

void RevisedSimplex::UpdateDevexWeights(int r, int q) {
    Settle();
    const double* row = Row(r);
    const double alpha = pivot_[static_cast<std::size_t>(r)];
    const double weight = devex_[static_cast<std::size_t>(q)];
    const double ratio = weight / (alpha * alpha);
    // The pivot row over the non-basic columns.
    const std::size_t work = static_cast<std::size_t>(n_) * static_cast<std::size_t>(m_);
    blocks_.ForEach(1, lastPriced_ + 1, work, [&](int first, int end) {
        RowTimesNonbasic(row, first, end, [&](int j, double entry) {
            const auto jj = static_cast<std::size_t>(j);
            devex_[jj] = std::max(devex_[jj], entry * entry * ratio);
        });
    });
    devex_[static_cast<std::size_t>(basis_[static_cast<std::size_t>(r)])] = std::max(ratio, 1.0);
}

}  // namespace opt
