// An independent optimum of a small linear program, by enumerating every
// vertex of its feasible region (x >= 0 makes the region pointed, so a
// feasible problem has one) and every extreme ray of its recession cone: a
// method that shares nothing with the simplex method. Exponential in the
// size, for problems of a few variables and rows only.
#pragma once

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "LpTestProblems.h"

namespace opt::test {

struct VertexOptimum {
    enum class Status { Optimal, Infeasible, Unbounded } status = Status::Infeasible;
    double value = 0;
    std::vector<double> x;
};

namespace vertex_detail {

// One linear relation g.x (rel) h: rel -1 <=, 0 =, +1 >=.
struct Relation {
    std::vector<double> g;
    double h;
    int rel;
};

// The solution of the square system whose rows are `rows`, or nothing when singular.
inline std::optional<std::vector<double>> SolveSquare(std::vector<std::vector<double>> a, std::vector<double> b) {
    const std::size_t n = b.size();
    for (std::size_t c = 0; c < n; ++c) {
        std::size_t p = c;
        for (std::size_t r = c + 1; r < n; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
        if (std::fabs(a[p][c]) < 1e-12) return std::nullopt;
        std::swap(a[p], a[c]);
        std::swap(b[p], b[c]);
        for (std::size_t r = 0; r < n; ++r) {
            if (r == c) continue;
            const double f = a[r][c] / a[c][c];
            for (std::size_t k = c; k < n; ++k) a[r][k] -= f * a[c][k];
            b[r] -= f * b[c];
        }
    }
    std::vector<double> x(n);
    for (std::size_t i = 0; i < n; ++i) x[i] = b[i] / a[i][i];
    return x;
}

inline bool Satisfies(const std::vector<Relation>& rels, const std::vector<double>& x) {
    for (const Relation& r : rels) {
        double v = 0;
        for (std::size_t j = 0; j < x.size(); ++j) v += r.g[j] * x[j];
        const double tol = 1e-9 * (1 + std::fabs(r.h));
        if ((r.rel <= 0 && v > r.h + tol) || (r.rel >= 0 && v < r.h - tol)) return false;
    }
    return true;
}

// The least c.x over the vertices of {rels} (every subset of n relations held
// with equality); nothing when there is no vertex.
inline std::optional<std::pair<double, std::vector<double>>> BestVertex(const std::vector<Relation>& rels,
                                                                         const std::vector<double>& c) {
    const std::size_t n = c.size();
    std::optional<std::pair<double, std::vector<double>>> best;
    std::vector<std::size_t> pick;
    std::function<void(std::size_t)> choose = [&](std::size_t from) {
        if (pick.size() == n) {
            std::vector<std::vector<double>> a;
            std::vector<double> b;
            for (std::size_t k : pick) {
                a.push_back(rels[k].g);
                b.push_back(rels[k].h);
            }
            const auto x = SolveSquare(a, b);
            if (!x || !Satisfies(rels, *x)) return;
            double v = 0;
            for (std::size_t j = 0; j < n; ++j) v += c[j] * (*x)[j];
            if (!best || v < best->first) best = std::make_pair(v, *x);
            return;
        }
        for (std::size_t k = from; k < rels.size(); ++k) {
            pick.push_back(k);
            choose(k + 1);
            pick.pop_back();
        }
    };
    choose(0);
    return best;
}

}  // namespace vertex_detail

// The optimum of `p` in its own sense.
inline VertexOptimum SolveByVertices(const LpProblem& p) {
    using vertex_detail::Relation;
    const int n = p.Vars();
    std::vector<double> c(p.cost);
    for (double& v : c) v *= p.sense;  // minimise
    std::vector<Relation> rels;
    for (int i = 1; i <= p.Rows(); ++i) rels.push_back({p.Row(i).a, p.Row(i).b, p.Relation(i)});
    for (int j = 0; j < n; ++j) {
        std::vector<double> e(static_cast<std::size_t>(n), 0.0);
        e[static_cast<std::size_t>(j)] = 1;
        rels.push_back({e, 0, 1});
    }
    VertexOptimum result;
    const auto best = vertex_detail::BestVertex(rels, c);
    if (!best) return result;
    // Unbounded when some extreme ray d (the homogeneous relations, d >= 0,
    // sum d = 1) improves the objective.
    std::vector<Relation> cone = rels;
    for (Relation& r : cone) r.h = 0;
    cone.push_back({std::vector<double>(static_cast<std::size_t>(n), 1.0), 1, 0});
    if (const auto ray = vertex_detail::BestVertex(cone, c); ray && ray->first < -1e-9) {
        result.status = VertexOptimum::Status::Unbounded;
        return result;
    }
    result.status = VertexOptimum::Status::Optimal;
    result.value = p.sense * best->first;
    result.x = best->second;
    return result;
}

}  // namespace opt::test
