#include "solvers/network/CellsByCost.h"

#include <algorithm>
#include <cmath>

namespace opt {

namespace {

// A batch aims at this many cells per open line, and at least BatchFloor.
constexpr std::size_t CellsPerLine = 4;
constexpr std::size_t BatchFloor = 256;
constexpr std::size_t SampleSize = 256;

}  // namespace

CellsByCost::CellsByCost(const std::vector<double>& cost, int rows, int columns)
    : cost_(cost), rows_(rows), columns_(columns) {}

bool CellsByCost::Next(const std::vector<unsigned char>& rowClosed, const std::vector<unsigned char>& columnClosed,
                       PackedCell& cell) {
    for (;;) {
        for (; next_ < batch_.size(); ++next_) {
            const PackedCell candidate = batch_[next_].Cell;
            if (rowClosed[static_cast<std::size_t>(PackedRow(candidate))] ||
                columnClosed[static_cast<std::size_t>(PackedColumn(candidate))])
                continue;
            cell = candidate;
            ++next_;
            return true;
        }
        if (!Refill(rowClosed, columnClosed)) return false;
    }
}

bool CellsByCost::Refill(const std::vector<unsigned char>& rowClosed, const std::vector<unsigned char>& columnClosed) {
    openRows_.clear();
    openColumns_.clear();
    for (int i = 0; i < rows_; ++i)
        if (!rowClosed[static_cast<std::size_t>(i)]) openRows_.push_back(i);
    for (int j = 0; j < columns_; ++j)
        if (!columnClosed[static_cast<std::size_t>(j)]) openColumns_.push_back(j);
    const std::size_t area = openRows_.size() * openColumns_.size();
    if (area == 0) return false;
    // Every open cell costs more than handedUpTo_ (the cells up to it were
    // collected before and handed out or passed over as closed). The batch
    // takes those up to `limit`: a cost of the sample at the rank that the
    // batch's share of the open cells gives, or all of them when they are few.
    const std::size_t wanted = std::max(BatchFloor, CellsPerLine * (openRows_.size() + openColumns_.size()));
    double limit = HUGE_VAL;
    if (area > 2 * wanted) {
        sample_.clear();
        for (std::size_t k = 0; k < SampleSize; ++k) {
            random_ = random_ * 6364136223846793005u + 1442695040888963407u;
            const auto row = static_cast<std::size_t>(openRows_[(random_ >> 33) % openRows_.size()]);
            const auto column = static_cast<std::size_t>(openColumns_[(random_ >> 12) % openColumns_.size()]);
            const double c = cost_[row * static_cast<std::size_t>(columns_) + column];
            if (!started_ || c > handedUpTo_) sample_.push_back(c);
        }
        const std::size_t rank = SampleSize * wanted / area;
        if (rank < sample_.size()) {
            std::nth_element(sample_.begin(), sample_.begin() + static_cast<std::ptrdiff_t>(rank), sample_.end());
            limit = sample_[rank];
        }
    }
    batch_.clear();
    next_ = 0;
    for (int i : openRows_) {
        const double* row = cost_.data() + static_cast<std::size_t>(i) * static_cast<std::size_t>(columns_);
        const PackedCell rowPart = static_cast<PackedCell>(i) << 16;
        for (int j : openColumns_) {
            const double c = row[j];
            if (c <= limit && (!started_ || c > handedUpTo_)) batch_.push_back({c, rowPart | static_cast<PackedCell>(j)});
        }
    }
    // By cost, equal costs (-0 and +0 among them) in row-major order.
    std::sort(batch_.begin(), batch_.end(), [](const Entry& a, const Entry& b) {
        return a.Cost < b.Cost || (a.Cost == b.Cost && a.Cell < b.Cell);
    });
    started_ = true;
    handedUpTo_ = limit;
    return !batch_.empty();
}

}  // namespace opt
