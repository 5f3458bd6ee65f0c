/*
 * Owns one block of C-allocated memory, grown in place of being rebuilt when a column is added;
 * the deleter calls free, so new[] must not supply it.
 */
#include "store/DataMatrix.h"

#include <cstdint>
#include <cstring>

namespace opt {

bool DataMatrix::Allocate(int rows, int cols) {
    Release();
    if (rows <= 0 || cols <= 0) return false;
    const std::size_t count = static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
    // Guards the byte count against wrapping round to a small size.
    if (count > SIZE_MAX / sizeof(double)) return false;
    values_.reset(static_cast<double*>(std::calloc(count, sizeof(double))));
    if (!values_) return false;
    rows_ = rows;
    cols_ = cols;
    return true;
}

bool DataMatrix::AppendColumn() {
    const std::size_t old = static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols_);
    const std::size_t count = old + static_cast<std::size_t>(rows_);
    void* grown = std::realloc(values_.get(), count * sizeof(double));
    // A failed realloc leaves the old block valid and still owned by values_.
    if (!grown) return false;
    // realloc has already disposed of the old block, so reset alone would free it twice.
    values_.release();
    values_.reset(static_cast<double*>(grown));
    std::memset(values_.get() + old, 0, static_cast<std::size_t>(rows_) * sizeof(double));
    ++cols_;
    return true;
}

void DataMatrix::Release() {
    values_.reset();
    rows_ = 0;
    cols_ = 0;
}

}  // namespace opt
