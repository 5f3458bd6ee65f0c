// Badly scaled linear programs, the kind that mixes units: coefficients,
// right-hand sides and costs spread over 10^-8 .. 10^8, some rows passing
// within 10^-9 of a point that satisfies them. Each program comes from its
// seed alone, with one of three intents:
//   Bounded     costs a combination of the rows with the signs of a dual
//               solution, so an optimum exists (up to rounding of the costs);
//   Free        random costs: optimal or unbounded, as the program turns out;
//   Contrary    a row that contradicts another by a margin that may be tiny:
//               infeasible (or, within rounding, just feasible).
// The exact verdict is whatever a rational solver finds: the intent only
// spreads the programs over the three.
//
// The program is written to a CPLEX LP file with every number exact to the
// last bit, for glpsol --exact.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "lp_instances.h"

namespace opt::bench {

struct ScaledRow {
    std::vector<double> a;
    int relation = -1;  // -1 <=, 0 =, +1 >=
    double b = 0;
};

struct ScaledProgram {
    int sense = 1;  // +1 minimise, -1 maximise
    std::vector<double> cost;
    std::vector<ScaledRow> rows;  // in any order; the store wants <=, =, >=
    int Vars() const { return static_cast<int>(cost.size()); }
};

enum class ScaledIntent { Bounded, Free, Contrary };

// Sizes (rows and variables) from `smallest` to `largest`.
inline ScaledProgram MakeBadlyScaledProgram(std::uint64_t seed, int smallest, int largest, ScaledIntent intent) {
    SplitMix random(seed * 0x2545F4914F6CDD1DULL + 17);
    auto pick = [&](int low, int high) { return low + static_cast<int>(random.Next() * (high - low + 1)); };
    auto spread = [&](double low, double high) { return std::pow(10.0, low + (high - low) * random.Next()); };
    auto sign = [&] { return random.Next() < 0.5 ? 1.0 : -1.0; };
    const int n = pick(smallest, largest);
    const int m = pick(smallest, largest);
    ScaledProgram p;
    p.sense = random.Next() < 0.5 ? 1 : -1;
    std::vector<double> x0(static_cast<std::size_t>(n));
    for (double& v : x0) v = pick(0, 3) == 0 ? 0 : spread(-2, 2);
    // Each row around x0: = rows through it, the others with some room.
    const double density = 0.2 + 0.6 * random.Next();
    for (int i = 0; i < m; ++i) {
        ScaledRow r;
        const double kind = random.Next();
        r.relation = kind < 0.4 ? -1 : kind < 0.6 ? 0 : 1;
        double activity = 0, size = 0;
        for (int j = 0; j < n; ++j) {
            r.a.push_back(random.Next() < density ? sign() * spread(-8, 8) : 0.0);
            activity += r.a.back() * x0[static_cast<std::size_t>(j)];
            size += std::fabs(r.a.back() * x0[static_cast<std::size_t>(j)]);
        }
        const double room = (pick(0, 2) == 0 ? 1e-9 : random.Next()) * size;
        r.b = activity - r.relation * room;
        p.rows.push_back(r);
    }
    p.cost.assign(static_cast<std::size_t>(n), 0.0);
    if (intent == ScaledIntent::Bounded) {
        // c = A'y + s with y of a dual solution's signs (minimising: y <= 0
        // on <= rows, y >= 0 on >= rows) and s >= 0.
        for (const ScaledRow& r : p.rows) {
            if (random.Next() < 0.5) continue;
            const double y = (r.relation == 0 ? sign() : r.relation) * spread(-4, 4);
            for (int j = 0; j < n; ++j) p.cost[static_cast<std::size_t>(j)] += y * r.a[static_cast<std::size_t>(j)];
        }
        for (double& c : p.cost)
            if (random.Next() < 0.5) c += spread(-8, 8);
        if (p.sense < 0)
            for (double& c : p.cost) c = -c;
    } else {
        for (double& c : p.cost) c = random.Next() < 0.8 ? sign() * spread(-8, 8) : 0.0;
    }
    if (intent == ScaledIntent::Contrary) {
        // A row of the program turned round, past its own bound.
        const ScaledRow& base = p.rows[static_cast<std::size_t>(pick(0, m - 1))];
        ScaledRow r = base;
        double size = 0;
        for (double a : r.a) size += std::fabs(a);
        const double margin = (pick(0, 2) == 0 ? 1e-9 : random.Next()) * (std::fabs(base.b) + size);
        if (base.relation <= 0) {
            r.relation = 1;
            r.b = base.b + margin;
        } else {
            r.relation = -1;
            r.b = base.b - margin;
        }
        p.rows.insert(p.rows.begin() + pick(0, m), r);
    }
    return p;
}

// The exact decimal value of a double (every double has a finite one), so
// that a reader that takes decimals as exact rationals (QSopt_ex) reads the
// same program as one that rounds them to doubles (glpsol, Python's float):
// 17 digits name the double but their decimal is another number, which
// can turn a program on a knife's edge from bounded to unbounded.
inline std::string ExactDecimal(double value) {
    char digits[1200];
    std::snprintf(digits, sizeof digits, "%.1074f", value);
    std::string text = digits;
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

// The program in CPLEX LP format, every number exact (ExactDecimal).
inline void WriteCplexLp(const ScaledProgram& p, const std::string& path) {
    std::ofstream out(path);
    auto terms = [&](const std::vector<double>& a) {
        bool any = false;
        for (std::size_t j = 0; j < a.size(); ++j) {
            if (a[j] == 0) continue;
            out << (a[j] < 0 ? " - " : " + ") << ExactDecimal(std::fabs(a[j])) << " x" << j + 1 << "\n";
            any = true;
        }
        if (!any) out << " 0 x1\n";
    };
    out << (p.sense == 1 ? "Minimize" : "Maximize") << "\n obj:";
    terms(p.cost);
    out << "Subject To\n";
    for (std::size_t i = 0; i < p.rows.size(); ++i) {
        const ScaledRow& r = p.rows[i];
        out << " c" << i + 1 << ":";
        terms(r.a);
        out << " " << (r.relation < 0 ? "<=" : r.relation == 0 ? "=" : ">=") << " " << ExactDecimal(r.b) << "\n";
    }
    out << "End\n";
}

// What glpsol --exact finds for the program written to `lpPath`.
struct ExactAnswer {
    enum Verdict { Unknown, Optimal, Infeasible, Unbounded } verdict = Unknown;
    double objective = 0;
};

// Runs glpsol --exact (at most `seconds`), its files beside `lpPath`.
inline ExactAnswer SolveWithGlpsol(const std::string& lpPath, int seconds) {
    const std::string solution = lpPath + ".sol";
    const std::string command = "timeout " + std::to_string(seconds) + " glpsol --exact --lp '" + lpPath + "' -w '" +
                                solution + "' >'" + lpPath + ".log' 2>&1";
    ExactAnswer answer;
    std::remove(solution.c_str());
    if (std::system(command.c_str()) != 0) return answer;
    std::ifstream in(solution);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("s bas ", 0) != 0) continue;
        int rows = 0, columns = 0;
        char primal[8] = {}, dual[8] = {};
        if (std::sscanf(line.c_str() + 6, "%d %d %7s %7s %lf", &rows, &columns, primal, dual, &answer.objective) != 5)
            return answer;
        const std::string p = primal, d = dual;
        if (p == "f" && d == "f") answer.verdict = ExactAnswer::Optimal;
        else if (p == "n") answer.verdict = ExactAnswer::Infeasible;
        else if (p == "f" && d == "n") answer.verdict = ExactAnswer::Unbounded;
        return answer;
    }
    return answer;
}

// Runs QSopt_ex's exact solver (esolver, at most `seconds`) on the LP file,
// its solution beside it. The optimal value is read from the exact fraction
// the solver writes.
inline ExactAnswer SolveWithQsoptEx(const std::string& lpPath, int seconds) {
    const std::string solution = lpPath + ".qs";
    const std::string command = "timeout " + std::to_string(seconds) + " esolver -L -O '" + solution + "' '" + lpPath +
                                "' >/dev/null 2>&1";
    ExactAnswer answer;
    std::remove(solution.c_str());
    if (std::system(command.c_str()) != 0) return answer;
    std::ifstream in(solution);
    std::string line;
    while (std::getline(in, line)) {
        if (line == "status = OPTIMAL") answer.verdict = ExactAnswer::Optimal;
        if (line == "status = INFEASIBLE") answer.verdict = ExactAnswer::Infeasible;
        if (line == "status = UNBOUNDED") answer.verdict = ExactAnswer::Unbounded;
        const std::size_t value = line.find("Value = ");
        if (value == std::string::npos) continue;
        const std::string fraction = line.substr(value + 8);
        const std::size_t slash = fraction.find('/');
        long double number = std::strtold(fraction.c_str(), nullptr);
        if (slash != std::string::npos) number /= std::strtold(fraction.c_str() + slash + 1, nullptr);
        answer.objective = static_cast<double>(number);
    }
    if (answer.verdict != ExactAnswer::Optimal) answer.objective = 0;
    return answer;
}

}  // namespace opt::bench
