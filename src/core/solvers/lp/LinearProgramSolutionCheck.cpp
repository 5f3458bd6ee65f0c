// The solution check of the linear-program report, from the user's own rows
// and costs and the reported values and duals.
#include <algorithm>
#include <cmath>

#include "solvers/common/SolutionCheck.h"
#include "solvers/lp/LinearProgram.h"
#include "store/UserLinearProgram.h"

namespace opt {

SolutionCheck CheckLinearProgram(const Store& store, const LinearProgramSolution& s) {
    const UserLinearProgram user(store);
    const double sign = user.Sense();
    const auto x = [&](int j) { return s.Value[static_cast<std::size_t>(j)]; };
    const auto y = [&](int i) { return s.Dual[static_cast<std::size_t>(user.StoreRow(i))]; };

    SolutionCheck check;
    double primal = 0;
    double dual = 0;
    for (int j = 1; j <= user.Vars(); ++j) {
        check.ConstraintViolation = std::max(check.ConstraintViolation, -x(j));
        primal += user.C(j) * x(j);
        // Reduced cost c - A'y: >= 0 when minimising, <= 0 when maximising.
        double reduced = user.C(j);
        for (int i = 1; i <= user.Rows(); ++i) reduced -= user.A(i, j) * y(i);
        check.DualViolation = std::max(check.DualViolation, -sign * reduced);
    }
    for (int i = 1; i <= user.Rows(); ++i) {
        double activity = 0;
        for (int j = 1; j <= user.Vars(); ++j) activity += user.A(i, j) * x(j);
        const double excess = activity - user.B(i);
        // A dual value is the optimum's rate of change per unit of the
        // right-hand side: a <= row can only help a minimum (y <= 0), a >= row
        // only hurt it (y >= 0); maximising reverses both.
        switch (user.Relation(i)) {
        case -1:
            check.ConstraintViolation = std::max(check.ConstraintViolation, excess);
            check.DualViolation = std::max(check.DualViolation, sign * y(i));
            break;
        case 0:
            check.ConstraintViolation = std::max(check.ConstraintViolation, std::fabs(excess));
            break;
        default:
            check.ConstraintViolation = std::max(check.ConstraintViolation, -excess);
            check.DualViolation = std::max(check.DualViolation, -sign * y(i));
            break;
        }
        dual += user.B(i) * y(i);
    }
    check.DualityGap = std::fabs(primal - dual);
    return check;
}

}  // namespace opt
