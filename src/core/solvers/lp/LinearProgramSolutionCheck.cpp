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
    long double primal = 0;
    long double dual = 0;
    for (int j = 1; j <= user.Vars(); ++j) {
        check.ConstraintViolation = std::max(check.ConstraintViolation, -x(j));
        primal += static_cast<long double>(user.C(j)) * x(j);
        // Reduced cost c - A'y: >= 0 when minimising, <= 0 when maximising.
        double reduced = user.C(j);
        for (int i = 1; i <= user.Rows(); ++i) reduced -= user.A(i, j) * y(i);
        check.DualViolation = std::max(check.DualViolation, -sign * reduced);
        // The same in extended precision, against the magnitude of its terms.
        long double exact = user.C(j), size = std::fabs(user.C(j));
        for (int i = 1; i <= user.Rows(); ++i) {
            exact -= static_cast<long double>(user.A(i, j)) * y(i);
            size += std::fabs(static_cast<long double>(user.A(i, j)) * y(i));
        }
        if (-sign * exact > 0) check.DualResidual = std::max(check.DualResidual, static_cast<double>(-sign * exact / size));
    }
    for (int i = 1; i <= user.Rows(); ++i) {
        double activity = 0;
        for (int j = 1; j <= user.Vars(); ++j) activity += user.A(i, j) * x(j);
        const double excess = activity - user.B(i);
        long double exact = -static_cast<long double>(user.B(i)), size = std::fabs(user.B(i));
        for (int j = 1; j <= user.Vars(); ++j) {
            exact += static_cast<long double>(user.A(i, j)) * x(j);
            size += std::fabs(static_cast<long double>(user.A(i, j)) * x(j));
        }
        const long double beyond = user.Relation(i) < 0 ? exact : user.Relation(i) > 0 ? -exact : std::fabs(exact);
        if (beyond > 0) check.PrimalResidual = std::max(check.PrimalResidual, static_cast<double>(beyond / size));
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
        dual += static_cast<long double>(user.B(i)) * y(i);
    }
    check.DualityGap = static_cast<double>(std::fabs(primal - dual));
    return check;
}

}  // namespace opt
