/*
 * Builds linear programs for the solver tests, loads them into a store, and judges the reported
 * solution without relying on the solver. A problem is written by hand or drawn at random,
 * LoadProblem turns it into the store's matrix, labels and settings, and after the run
 * ReadPrintFile recovers the values from the print file. OptimalityFaults then tests those values
 * against the original problem by linear programming duality, and ExpectOptimal turns each fault
 * into a test failure. Rows and variables are numbered from 1 throughout, with the rows in the
 * order <=, =, >=; the labels c1, c2 and x1, x2 carry these numbers through the report and back.
 */
#include "LpTestProblems.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>

#include "GoldenFile.h"

namespace opt::test {

// `i` must lie in 1 to Rows(); it is not checked. With 2 <=, 1 = and 1 >= rows, row 4 has k = 3
// and becomes greater[3 - 2 - 1], the first >= row.
const LpRow& LpProblem::Row(int i) const {
    const auto k = static_cast<std::size_t>(i - 1);
    if (k < less.size()) return less[k];
    if (k < less.size() + equal.size()) return equal[k - less.size()];
    return greater[k - less.size() - equal.size()];
}

// Returns -1 for <=, 0 for = and 1 for >=. It must split the numbers exactly as Row does, or a row
// would be judged by the wrong relation.
int LpProblem::Relation(int i) const {
    const auto k = static_cast<std::size_t>(i - 1);
    if (k < less.size()) return -1;
    if (k < less.size() + equal.size()) return 0;
    return 1;
}

// Every row is built around a positive point x0 that satisfies it, so the problem is feasible. It
// is bounded too: costs are positive when minimising and negative when maximising, so with x >= 0
// the objective cannot pass 0. The draws come from one seeded generator, so adding or reordering a
// draw changes all the later numbers.
LpProblem RandomFeasibleProblem(int m, int n, unsigned seed, bool maximise, int perRow) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    std::uniform_int_distribution<int> column(0, n - 1);
    std::vector<double> x0(static_cast<std::size_t>(n));
    for (double& v : x0) v = 0.1 + unit(random);
    LpProblem p;
    // Integer division leaves the remainder to the >= rows: m = 12 gives 4 <=, 2 = and 6 >= rows.
    const int less = 2 * m / 5;
    const int equal = m / 5;
    for (int i = 0; i < m; ++i) {
        LpRow row;
        if (perRow == 0) {
            for (int j = 0; j < n; ++j) row.a.push_back(2 * unit(random) - 1);
        } else {
            row.a.assign(static_cast<std::size_t>(n), 0.0);
            // The same column may be drawn twice and is then overwritten, so perRow is an upper
            // limit on the nonzero entries of a row.
            for (int k = 0; k < perRow; ++k) row.a[static_cast<std::size_t>(column(random))] = 2 * unit(random) - 1;
        }
        double activity = 0;
        for (int j = 0; j < n; ++j) activity += row.a[static_cast<std::size_t>(j)] * x0[static_cast<std::size_t>(j)];
        // Drawn for = rows as well, although they do not use it.
        const double gap = unit(random);
        if (i < less) {
            row.b = activity + gap;
            p.less.push_back(row);
        } else if (i < less + equal) {
            row.b = activity;
            p.equal.push_back(row);
        } else {
            row.b = activity - gap;
            p.greater.push_back(row);
        }
    }
    for (int j = 0; j < n; ++j) p.cost.push_back((maximise ? -1 : 1) * (0.5 + unit(random)));
    p.sense = maximise ? -1 : 1;
    return p;
}

// Draws small integer problems in which many constraints meet at one point, the case where ratio
// ties and zero basic variables arise. The generator belongs to the caller and moves on, so
// repeated calls give different problems. Feasibility is not guaranteed, so a caller must allow
// for an infeasible outcome.
LpProblem DegenerateProblem(std::mt19937& random) {
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const int n = pick(2, 6);
    LpProblem p;
    p.sense = pick(0, 1) ? 1 : -1;
    std::vector<double> x0(static_cast<std::size_t>(n));
    for (double& v : x0) v = pick(0, 2) == 0 ? pick(1, 3) : 0;
    // About one problem in ten takes its right-hand sides at random instead of from x0, so its
    // rows may contradict each other.
    const bool arbitrary = pick(0, 9) == 0;
    auto row = [&](int relation) {
        LpRow r;
        double activity = 0;
        for (int j = 0; j < n; ++j) {
            r.a.push_back(pick(0, 2) == 0 ? 0 : pick(-2, 2));
            activity += r.a.back() * x0[static_cast<std::size_t>(j)];
        }
        // The gap is zero in most rows, which makes them hold with equality at x0; this is where
        // the degeneracy comes from.
        const int gap = pick(0, 2) == 0 ? pick(0, 2) : 0;
        // The gap always loosens the row: with activity 3 and gap 2 a <= row gets 5, a >= row gets
        // 3 - 2 = 1, and an = row keeps 3.
        r.b = arbitrary ? pick(-3, 4) : activity + (relation < 0 ? gap : -relation * gap);
        return r;
    };
    // Capping the sum of the non-negative variables keeps every problem bounded, whatever the
    // signs of its costs. The cap is drawn without regard to x0, which may exceed it.
    p.less.push_back(LpRow{std::vector<double>(static_cast<std::size_t>(n), 1.0), static_cast<double>(pick(3, 10))});
    for (int k = pick(0, 3); k > 0; --k) p.less.push_back(row(-1));
    for (int k = pick(1, 3); k > 0; --k) {
        p.equal.push_back(row(0));
        if (pick(0, 3) == 0) {
            // A doubled copy adds no new restriction but makes the = rows linearly dependent, so
            // an artificial variable can have to stay basic at zero.
            LpRow twice = p.equal.back();
            for (double& a : twice.a) a *= 2;
            twice.b *= 2;
            p.equal.push_back(twice);
        }
    }
    for (int k = pick(0, 3); k > 0; --k) p.greater.push_back(row(1));
    for (int j = 0; j < n; ++j) p.cost.push_back(pick(-3, 3));
    return p;
}

// Lays the problem out as the solver reads it: constraints in rows 1 to m, the right-hand side in
// column n + 1 and the costs in row m + 1, with their signs unchanged because Sense carries the
// direction. Tests that want other settings or labels must change them after this call. The ASSERT
// checks end only this function, so the caller continues after a failure.
void LoadProblem(Store& store, const LpProblem& p, const std::string& outputBase) {
    RunSettings& run = store.Run;
    run.Kind = 1;
    run.Sense = static_cast<std::int16_t>(p.sense);
    run.LessCount = static_cast<std::int16_t>(p.less.size());
    run.EqualCount = static_cast<std::int16_t>(p.equal.size());
    run.GreaterCount = static_cast<std::int16_t>(p.greater.size());
    run.VarCount = static_cast<std::int16_t>(p.Vars());
    run.RowCount = static_cast<std::int16_t>(p.Rows() + 1);
    run.ColCount = static_cast<std::int16_t>(p.Vars() + 1);
    run.Tolerance = p.tolerance;
    run.InputFiles = {"problem.txt", "", "", ""};
    run.LastInput = 0;
    run.OutputPath = outputBase + ".out";
    run.ReportPath = outputBase + ".txt";
    run.ToTextFile = true;
    run.ToPrintFile = true;
    run.ToScreen = false;
    ASSERT_TRUE(store.AllocateProblem());
    const int n = p.Vars();
    const int m = p.Rows();
    for (int i = 1; i <= m; ++i) {
        const LpRow& row = p.Row(i);
        // A hand-written row of the wrong length would otherwise be read past its end in the loop
        // below.
        ASSERT_EQ(static_cast<int>(row.a.size()), n);
        for (int j = 1; j <= n; ++j) store.Data(i, j) = row.a[static_cast<std::size_t>(j - 1)];
        store.Data(i, n + 1) = row.b;
        store.RowLabels[static_cast<std::size_t>(i)] = MakeLabel("c" + std::to_string(i));
    }
    for (int j = 1; j <= n; ++j) {
        store.Data(m + 1, j) = p.cost[static_cast<std::size_t>(j - 1)];
        store.ColumnLabels[static_cast<std::size_t>(j)] = MakeLabel("x" + std::to_string(j));
    }
    store.RowLabels[static_cast<std::size_t>(m + 1)] = MakeLabel("objective");
}

// Splits before it strips quotes, so a quoted field must not contain a comma. Quotes and then
// trailing blanks are removed: "x1              ",1.25 becomes x1 and 1.25. An empty line gives
// one empty field.
std::vector<std::string> PrintFileFields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const auto comma = line.find(',', start);
        std::string field = line.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (field.size() >= 2 && field.front() == '"' && field.back() == '"') field = field.substr(1, field.size() - 2);
        while (!field.empty() && field.back() == ' ') field.pop_back();
        fields.push_back(field);
        if (comma == std::string::npos) return fields;
        start = comma + 1;
    }
}

namespace {

double Number(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The whole text must be consumed, so a number with anything after it fails the test; forms
    // such as .25 and 1E-06 are accepted.
    EXPECT_TRUE(end && *end == '\0' && !text.empty()) << "not a number: " << text;
    return value;
}

}  // namespace

// Recognises lines by their field count and the start of the first field, so it needs the labels
// that LoadProblem gives. A variable that is not listed keeps the value 0 with `listed` false,
// while a missing constraint or objective line fails the test.
LpReported ReadPrintFile(const std::string& path, const LpProblem& p) {
    LpReported s;
    const auto n = static_cast<std::size_t>(p.Vars());
    const auto m = static_cast<std::size_t>(p.Rows());
    s.x.assign(n + 1, 0.0);
    s.listed.assign(n + 1, false);
    s.dual.assign(m + 1, 0.0);
    s.slack.assign(m + 1, 0.0);
    std::vector<bool> rowSeen(m + 1, false);
    bool objectiveSeen = false;
    for (const std::string& line : ReadLines(path)) {
        const auto f = PrintFileFields(line);
        if (f.size() == 2 && f[0].size() > 1 && f[0][0] == 'x') {
            const auto j = static_cast<std::size_t>(std::stoi(f[0].substr(1)));
            EXPECT_TRUE(j >= 1 && j <= n && !s.listed[j]) << line;
            // EXPECT does not stop the function, so a number out of range must be skipped here
            // before it is used as an index.
            if (j < 1 || j > n) continue;
            s.listed[j] = true;
            s.x[j] = Number(f[1]);
        } else if (f.size() == 3 && f[0].size() > 1 && f[0][0] == 'c') {
            const auto i = static_cast<std::size_t>(std::stoi(f[0].substr(1)));
            EXPECT_TRUE(i >= 1 && i <= m && !rowSeen[i]) << line;
            if (i < 1 || i > m) continue;
            rowSeen[i] = true;
            s.dual[i] = Number(f[1]);
            s.slack[i] = Number(f[2]);
        } else if (f.size() == 2 && f[0].find("imum value of the objective function:") == 3) {
            s.minimum = f[0].compare(0, 3, "Min") == 0;
            s.objective = Number(f[1]);
            objectiveSeen = true;
        }
    }
    for (std::size_t i = 1; i <= m; ++i) EXPECT_TRUE(rowSeen[i]) << "constraint " << i << " not listed";
    EXPECT_TRUE(objectiveSeen);
    return s;
}

std::vector<std::string> OptimalityFaults(const LpProblem& p, const LpReported& s, double tolerance) {
    const int n = p.Vars();
    const int m = p.Rows();
    double scale = 1;
    for (int i = 1; i <= m; ++i) {
        scale = std::max(scale, std::fabs(p.Row(i).b));
        for (double a : p.Row(i).a) scale = std::max(scale, std::fabs(a));
    }
    for (double c : p.cost) scale = std::max(scale, std::fabs(c));
    // The tolerance grows with the largest number in the problem and is never scaled below 1. One
    // huge right-hand side therefore loosens every check, and a test with such data needs exact
    // comparisons of its own.
    const double tol = tolerance * scale;

    std::vector<std::string> faults;
    auto check = [&](bool holds, const std::string& what, double value) {
        if (!holds) faults.push_back(what + " (" + std::to_string(value) + ")");
    };
    check(s.minimum == (p.sense == 1), "objective word", s.minimum);
    for (int j = 1; j <= n; ++j) check(s.x[static_cast<std::size_t>(j)] >= -tol, "x" + std::to_string(j) + " < 0", s.x[static_cast<std::size_t>(j)]);

    double objective = 0;
    for (int j = 1; j <= n; ++j) objective += p.cost[static_cast<std::size_t>(j - 1)] * s.x[static_cast<std::size_t>(j)];
    check(std::fabs(s.objective - objective) <= tol, "objective differs from c.x", s.objective - objective);

    // Duals are rates of change of the optimum per unit of right-hand side:
    // when minimising, <= rows have y <= 0 and >= rows y >= 0, and c - A'y >= 0;
    // maximising reverses every sign.
    const double sign = p.sense == 1 ? 1.0 : -1.0;
    // Collects b.y row by row for the last check.
    double dualObjective = 0;
    for (int i = 1; i <= m; ++i) {
        const LpRow& row = p.Row(i);
        double activity = 0;
        for (int j = 1; j <= n; ++j) activity += row.a[static_cast<std::size_t>(j - 1)] * s.x[static_cast<std::size_t>(j)];
        const double y = s.dual[static_cast<std::size_t>(i)];
        const double slack = s.slack[static_cast<std::size_t>(i)];
        const std::string name = "row " + std::to_string(i);
        switch (p.Relation(i)) {
        case -1:
            check(activity <= row.b + tol, name + " broken", activity - row.b);
            check(std::fabs(slack - (row.b - activity)) <= tol, "slack of " + name, slack - (row.b - activity));
            check(sign * y <= tol, "dual sign of " + name, y);
            break;
        case 0:
            check(std::fabs(activity - row.b) <= tol, name + " broken", activity - row.b);
            // Compared exactly, since an = row has no slack column and must be reported as a plain
            // 0.
            check(slack == 0, "slack of = " + name, slack);
            break;
        default:
            check(activity >= row.b - tol, name + " broken", activity - row.b);
            check(std::fabs(slack - (activity - row.b)) <= tol, "surplus of " + name, slack - (activity - row.b));
            check(sign * y >= -tol, "dual sign of " + name, y);
            break;
        }
        dualObjective += row.b * y;
    }
    for (int j = 1; j <= n; ++j) {
        // The cost of x_j less the worth of what it uses of each row. In the example above x2
        // gives 5 - 2 * 1.5 - 2 * 1 = 0, as it must for a variable above zero.
        double reduced = p.cost[static_cast<std::size_t>(j - 1)];
        for (int i = 1; i <= m; ++i) reduced -= p.Row(i).a[static_cast<std::size_t>(j - 1)] * s.dual[static_cast<std::size_t>(i)];
        check(sign * reduced >= -tol, "reduced cost of x" + std::to_string(j), reduced);
    }
    check(std::fabs(dualObjective - s.objective) <= tol, "objective differs from the dual bound b.y", dualObjective - s.objective);
    return faults;
}

// Reports every fault as a separate non-fatal failure, so one run shows all that is wrong with a
// solution.
void ExpectOptimal(const LpProblem& p, const LpReported& s, double tolerance) {
    for (const std::string& fault : OptimalityFaults(p, s, tolerance)) ADD_FAILURE() << fault;
}

}  // namespace opt::test
