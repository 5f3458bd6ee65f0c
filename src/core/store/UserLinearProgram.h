// The linear program as the user gave it, read from the store whether or not
// the negative right-hand-side shift has rewritten it: the user's variables,
// rows (in the order <=, =, >=), right-hand sides and costs.
#pragma once

#include "store/Store.h"

namespace opt {

class UserLinearProgram {
public:
    explicit UserLinearProgram(const Store& store)
        : data_(store.Data), sense_(store.Run.Sense), shifted_(store.RhsShifted != 0),
          workingVars_(store.Run.VarCount), vars_(workingVars_ + store.RhsShifted),
          less_(store.Run.LessCount), equal_(store.Run.EqualCount + store.RhsShifted),
          rows_(less_ + equal_ + store.Run.GreaterCount),
          objectiveRow_(store.Run.LessCount + store.Run.EqualCount + store.Run.GreaterCount + 1) {}

    int Vars() const { return vars_; }
    int Rows() const { return rows_; }
    // +1 minimise, -1 maximise.
    int Sense() const { return sense_; }
    // Row i (1 .. Rows): -1 for <=, 0 for =, +1 for >=.
    int Relation(int i) const { return i <= less_ ? -1 : i <= less_ + equal_ ? 0 : 1; }
    // The store's row of the user's row i (the shift's own row is skipped).
    int StoreRow(int i) const { return shifted_ && i > less_ + equal_ ? i + 1 : i; }
    double A(int i, int j) const { return data_(StoreRow(i), j); }
    double B(int i) const {
        const int r = StoreRow(i);
        // A shifted row holds |b| as the coefficient of the shift's variable.
        return data_(r, workingVars_ + 1) - (shifted_ ? data_(r, workingVars_) : 0.0);
    }
    double C(int j) const { return data_(objectiveRow_, j); }

private:
    const DataMatrix& data_;
    int sense_;
    bool shifted_;
    int workingVars_, vars_, less_, equal_, rows_, objectiveRow_;
};

}  // namespace opt
