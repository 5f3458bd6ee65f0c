// Which path solves a linear program, and how long the written rules may run:
// rules on the program's dimensions alone, set from measurements on the
// dense benchmark instances and the Netlib models (bench/compare-netlib.sh).
#include <algorithm>

#include "solvers/lp/LinearProgram.h"

namespace opt {

// Without progress: as many iterations as the program has rows and columns
// (and 1,000 more), far beyond the degenerate stretches the written rules
// cross on the way to an optimum. In all: ten times that, but no more than
// about 5 x 10^10 multiply-adds of iterations of O(m x (m + columns)) each
// (some seconds; on the largest Netlib models a few hundred iterations).
WrittenRulesBudget WrittenRulesBudgetOf(int rows, int columns) {
    const std::int64_t size = static_cast<std::int64_t>(rows) + columns;
    const std::int64_t perIteration = std::max<std::int64_t>(1, rows * size);
    const std::int64_t byWork = std::max<std::int64_t>(200, 50000000000 / perIteration);
    return {size + 1000, std::min(10 * size + 10000, byWork)};
}

// The written rules (Dantzig's rule on the dense inverse) take at most 0.07 s
// on the Netlib models of up to 60,000 rows x columns (brandy, scsd1, lotfi,
// grow7 and smaller), but 0.5 to 0.8 s on the next larger degenerate ones
// (capri: 96,000; boeing1, tuff, finnis), where CLP takes 0.01 to 0.1 s.
bool WrittenRulesDecide(int rows, int columns) {
    return static_cast<std::int64_t>(rows) * columns <= 60000;
}

// Measured in CPU seconds of the whole process against CLP's: CLP is faster on
// every Netlib model and on generated programs down to 200 x 200 (25 rows x
// 3,000 columns at half density: 0.06 s against 0.10 s; 400 x 400 at a
// quarter: 0.23 s against 0.78 s; even fully dense 400 x 400: 0.66 s against
// 1.03 s). Fully dense programs keep the dense path all the same: there its
// iterations, and so its captions and reports, are those users have seen;
// and programs too small for either to take measurable time keep it too.
bool EngineSolvesFirst(int rows, int columns, std::int64_t nonzeros) {
    const std::int64_t cells = static_cast<std::int64_t>(rows) * columns;
    return (rows >= 50 || cells >= 100000) && nonzeros * 4 < cells * 3;
}

}  // namespace opt
