// A dense matrix of doubles addressed (row, column) from 0, stored column by
// column: the simplex pricing and the entering column read whole columns, so
// each column is one contiguous run of memory.
// Storage is zero-initialised by the allocator.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>

namespace opt {

class DataMatrix {
public:
    DataMatrix() = default;
    DataMatrix(const DataMatrix&) = delete;
    DataMatrix& operator=(const DataMatrix&) = delete;

    // Resizes to rows x cols, every element zero. Returns false (and leaves
    // the matrix empty) when the memory cannot be had.
    bool Allocate(int rows, int cols);
    // Adds one zero column on the right; false when memory runs out.
    bool AppendColumn();
    void Release();

    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    bool Empty() const { return !values_; }

    double& operator()(int r, int c) { return values_[Index(r, c)]; }
    double operator()(int r, int c) const { return values_[Index(r, c)]; }
    double* Column(int c) { return values_.get() + static_cast<std::size_t>(c) * static_cast<std::size_t>(rows_); }
    const double* Column(int c) const { return values_.get() + static_cast<std::size_t>(c) * static_cast<std::size_t>(rows_); }

private:
    std::size_t Index(int r, int c) const {
        return static_cast<std::size_t>(c) * static_cast<std::size_t>(rows_) + static_cast<std::size_t>(r);
    }
    int rows_ = 0;
    int cols_ = 0;
    struct Free {
        void operator()(double* p) const { std::free(p); }
    };
    // calloc: large blocks come as untouched zero pages, so allocating a big
    // matrix costs nothing until it is written.
    std::unique_ptr<double[], Free> values_;
};

}  // namespace opt
