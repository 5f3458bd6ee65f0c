/*
 * Extracts a drawable program from the store, or nothing when the run is of another kind, holds no
 * data or has not exactly two user variables. Rows and coefficients are read through the user's
 * view, whose numbering starts at 1.
 */
#include "graph/PlaneProgramOf.h"

#include "store/Store.h"
#include "store/UserLinearProgram.h"

namespace opt {

namespace {

// The set of blanks holds a space and a NUL; its length is given as 2 because a plain C string
// would end at the NUL.
std::string WithoutTrailingBlanks(const std::string& label) {
    const std::size_t end = label.find_last_not_of(std::string(" \0", 2));
    return end == std::string::npos ? std::string() : label.substr(0, end + 1);
}

}  // namespace

std::optional<PlaneProgram> PlaneProgramOf(const Store& store) {
    if (store.Run.Kind != Kind::LinearProgram || store.Data.Empty()) return std::nullopt;
    const UserLinearProgram user(store);
    if (user.Vars() != 2) return std::nullopt;
    PlaneProgram program;
    program.XLabel = WithoutTrailingBlanks(store.ColumnLabels[1]);
    program.YLabel = WithoutTrailingBlanks(store.ColumnLabels[2]);
    program.C1 = user.C(1);
    program.C2 = user.C(2);
    program.Sense = user.Sense();
    for (int i = 1; i <= user.Rows(); ++i) {
        PlaneConstraint c;
        c.Number = i;
        // Row labels are stored by the store's own row numbers, so the user's row is translated
        // first.
        c.Label = WithoutTrailingBlanks(store.RowLabels[static_cast<std::size_t>(user.StoreRow(i))]);
        c.A1 = user.A(i, 1);
        c.A2 = user.A(i, 2);
        c.Relation = user.Relation(i);
        c.B = user.B(i);
        program.Constraints.push_back(c);
    }
    return program;
}

}  // namespace opt
