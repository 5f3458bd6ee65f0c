// Dense linear programs for the solver benchmarks, generated from a fixed
// seed: m constraints over n variables, rows of all three kinds (2/5 <=,
// 1/5 =, 2/5 >=), every coefficient nonzero. Each instance is feasible (a
// known positive point satisfies every row) and bounded (it minimises an
// objective with positive costs over non-negative variables).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "store/Store.h"

namespace opt::bench {

struct DenseInstance {
    int m = 0, n = 0;
    int less = 0, equal = 0, greater = 0;
    std::vector<double> a;     // row-major m x n
    std::vector<double> b;     // m
    std::vector<double> cost;  // n
};

// A small generator with the same sequence on every platform.
class SplitMix {
public:
    explicit SplitMix(std::uint64_t seed) : state_(seed) {}
    // Uniform in [0, 1).
    double Next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
    }

private:
    std::uint64_t state_;
};

inline DenseInstance MakeDenseInstance(int m, int n) {
    DenseInstance d;
    d.m = m;
    d.n = n;
    d.less = 2 * m / 5;
    d.equal = m / 5;
    d.greater = m - d.less - d.equal;
    SplitMix random(static_cast<std::uint64_t>(m) * 1000003u + static_cast<std::uint64_t>(n));
    std::vector<double> x0(static_cast<std::size_t>(n));
    for (double& v : x0) v = 0.1 + random.Next();
    d.a.resize(static_cast<std::size_t>(m) * static_cast<std::size_t>(n));
    d.b.resize(static_cast<std::size_t>(m));
    for (int i = 0; i < m; ++i) {
        double activity = 0;
        for (int j = 0; j < n; ++j) {
            double v = 2 * random.Next() - 1;
            if (v == 0) v = 0.5;
            d.a[static_cast<std::size_t>(i) * static_cast<std::size_t>(n) + static_cast<std::size_t>(j)] = v;
            activity += v * x0[static_cast<std::size_t>(j)];
        }
        const double gap = random.Next();
        d.b[static_cast<std::size_t>(i)] = i < d.less ? activity + gap : i < d.less + d.equal ? activity : activity - gap;
    }
    d.cost.resize(static_cast<std::size_t>(n));
    for (double& c : d.cost) c = 0.5 + random.Next();
    return d;
}

// Fills the store as GO and the reader would, with no report files.
inline bool LoadInstance(Store& store, const DenseInstance& d) {
    RunSettings& run = store.Run;
    run.Kind = 1;
    run.Sense = 1;
    run.LessCount = static_cast<std::int16_t>(d.less);
    run.EqualCount = static_cast<std::int16_t>(d.equal);
    run.GreaterCount = static_cast<std::int16_t>(d.greater);
    run.VarCount = static_cast<std::int16_t>(d.n);
    run.RowCount = static_cast<std::int16_t>(d.m + 1);
    run.ColCount = static_cast<std::int16_t>(d.n + 1);
    run.Tolerance = 0.000001;
    run.ToTextFile = false;
    run.ToPrintFile = false;
    run.ToScreen = false;
    store.StatusCode = 0;
    store.AbortRequest = false;
    if (!store.AllocateProblem()) return false;
    for (int j = 1; j <= d.n; ++j) {
        double* column = store.Data.Column(j);
        for (int i = 1; i <= d.m; ++i)
            column[i] = d.a[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(d.n) + static_cast<std::size_t>(j - 1)];
        column[d.m + 1] = d.cost[static_cast<std::size_t>(j - 1)];
    }
    for (int i = 1; i <= d.m; ++i) store.Data(i, d.n + 1) = d.b[static_cast<std::size_t>(i - 1)];
    return true;
}

// The instance in CPLEX LP format, as glpsol --lp reads it.
inline bool WriteCplexLp(const DenseInstance& d, const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    auto terms = [&](const double* values, int stride) {
        for (int j = 0; j < d.n; ++j) {
            const double v = values[static_cast<std::size_t>(j) * static_cast<std::size_t>(stride)];
            std::fprintf(f, " %c %.17g x%d", v < 0 ? '-' : '+', v < 0 ? -v : v, j + 1);
            if (j % 8 == 7) std::fputs("\n", f);
        }
    };
    std::fputs("Minimize\n obj:", f);
    terms(d.cost.data(), 1);
    std::fputs("\nSubject To\n", f);
    for (int i = 0; i < d.m; ++i) {
        std::fprintf(f, " c%d:", i + 1);
        terms(d.a.data() + static_cast<std::size_t>(i) * static_cast<std::size_t>(d.n), 1);
        const char* relation = i < d.less ? "<=" : i < d.less + d.equal ? "=" : ">=";
        std::fprintf(f, "\n %s %.17g\n", relation, d.b[static_cast<std::size_t>(i)]);
    }
    std::fputs("End\n", f);
    return std::fclose(f) == 0;
}

// The instance as plain numbers for other solvers' scripts: a line
// "m n less equal greater", then m lines of a row's n coefficients and its
// right-hand side, then one line of the n costs (minimised).
inline bool WriteDenseText(const DenseInstance& d, const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    std::fprintf(f, "%d %d %d %d %d\n", d.m, d.n, d.less, d.equal, d.greater);
    for (int i = 0; i < d.m; ++i) {
        for (int j = 0; j < d.n; ++j)
            std::fprintf(f, "%.17g ", d.a[static_cast<std::size_t>(i) * static_cast<std::size_t>(d.n) + static_cast<std::size_t>(j)]);
        std::fprintf(f, "%.17g\n", d.b[static_cast<std::size_t>(i)]);
    }
    for (int j = 0; j < d.n; ++j) std::fprintf(f, j + 1 < d.n ? "%.17g " : "%.17g\n", d.cost[static_cast<std::size_t>(j)]);
    return std::fclose(f) == 0;
}

}  // namespace opt::bench
