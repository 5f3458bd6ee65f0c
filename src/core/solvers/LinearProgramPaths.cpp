// Which path solves a linear program, and how long the written rules may run:
// rules on the program's dimensions alone, set from measurements on the
// dense benchmark instances and the Netlib models (bench/compare-netlib.sh).
#include "solvers/LinearProgram.h"

namespace opt {

WrittenRulesBudget WrittenRulesBudgetOf(int rows, int columns) {
    const std::int64_t size = static_cast<std::int64_t>(rows) + columns;
    return {size + 1000, 10 * size + 10000};
}

bool WrittenRulesDecide(int rows, int columns) {
    return static_cast<std::int64_t>(rows) * columns <= 20000;
}

bool EngineSolvesFirst(int rows, int columns, std::int64_t nonzeros) {
    const std::int64_t cells = static_cast<std::int64_t>(rows) * columns;
    return rows >= 50 && nonzeros * 5 < cells;
}

}  // namespace opt
