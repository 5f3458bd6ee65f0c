// The linear program as the revised simplex method poses it, read from the
// store as solved (after the negative right-hand-side shift): minimise the
// costs (the user's, negated when maximising) over the working columns
//   1 .. n            structural: variable j is column j
//   n+1 .. n+l        slack (+1) of <= row i: column n+i
//   n+l+1 .. n+l+g    surplus (-1) of >= row i: column n+i-e
//   n+l+g+1 .. NT     artificial (+1) of = or >= row i: column n+i+g
// with rows 1 .. m and right-hand sides b. Nothing is copied.
#pragma once

#include "store/Store.h"

namespace opt {

class WorkingProgram {
public:
    explicit WorkingProgram(const Store& store)
        : data_(store.Data), n_(store.Run.VarCount), l_(store.Run.LessCount), e_(store.Run.EqualCount),
          g_(store.Run.GreaterCount), m_(l_ + e_ + g_), nt_(n_ + m_ + g_), sign_(store.Run.Sense == 1 ? 1.0 : -1.0) {}

    int Structurals() const { return n_; }
    int Rows() const { return m_; }
    int LastColumn() const { return nt_; }
    bool IsArtificial(int j) const { return j > n_ + l_ + g_; }
    // The method's cost of column j (minimising).
    double Cost(int j) const { return j <= n_ ? sign_ * data_(m_ + 1, j) : 0.0; }
    double B(int i) const { return data_(i, n_ + 1); }
    // Entry (i, j) of a structural column.
    double A(int i, int j) const { return data_(i, j); }
    // The row of logical column j and the sign of its entry there.
    int LogicalRow(int j) const {
        if (j <= n_ + l_) return j - n_;
        if (j <= n_ + l_ + g_) return j - n_ + e_;
        return j - n_ - g_;
    }
    double LogicalSign(int j) const { return j > n_ + l_ && j <= n_ + l_ + g_ ? -1.0 : 1.0; }
    // f(i, a) for every nonzero entry a of working column j, by rows.
    template <typename F>
    void ForEachEntry(int j, F f) const {
        if (j > n_) {
            f(LogicalRow(j), LogicalSign(j));
            return;
        }
        const double* column = data_.Column(j);
        for (int i = 1; i <= m_; ++i)
            if (column[i] != 0) f(i, column[i]);
    }

private:
    const DataMatrix& data_;
    int n_, l_, e_, g_, m_, nt_;
    double sign_;
};

}  // namespace opt
