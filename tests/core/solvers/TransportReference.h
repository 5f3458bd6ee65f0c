// Independent checks for the transportation solver's tests:
// - LiteralTransportSimplex: the pivot rules written out the slow, direct way
//   (matrix-minimum scans, repeated row-major dual sweeps, reduced costs
//   rounded to whole numbers, depth-first cycle search with used and visited
//   marks), to compare the fast solver's choices with on whole-number costs;
// - MinimumTransportCost: the least total cost by successive shortest paths,
//   a method that shares nothing with the simplex method.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace opt::test {

// Solves a small balanced problem the direct way, so that each choice can be compared with another
// solver's. Run builds a least-cost start with Initial, then repeats Duals, a full pricing scan
// and Pivot until no reduced cost rounds below zero; these steps share the basis marks, shipments
// and duals. MinimumTransportCost stands apart: it yields a total but no basis, to check the
// optimum itself.
class LiteralTransportSimplex {
public:
    int S, D;
    std::vector<double> cost;  // row-major, balanced problem
    // After Initial, S + D - 1 cells are marked and form a spanning tree of rows and columns. A
    // marked cell may ship 0, so ship alone does not show the basis.
    std::vector<char> basic;
    std::vector<double> ship;
    // On basic cells u[i] + v[j] equals the cost; after Run they belong to the final basis.
    std::vector<double> u, v;
    std::int64_t iterations = 0;
    // Every change of basis: entering row and column, leaving row and column.
    std::vector<std::array<int, 4>> changes;

    LiteralTransportSimplex(int sources, int sinks, std::vector<double> costs)
        : S(sources), D(sinks), cost(std::move(costs)), basic(cost.size(), 0), ship(cost.size(), 0.0) {}

    double C(int i, int j) const { return cost[static_cast<std::size_t>(i * D + j)]; }
    char& B(int i, int j) { return basic[static_cast<std::size_t>(i * D + j)]; }
    double& X(int i, int j) { return ship[static_cast<std::size_t>(i * D + j)]; }

    void Run(std::vector<double> supply, std::vector<double> demand) {
        Initial(supply, demand);
        for (;;) {
            Duals();
            int r0 = -1, c0 = -1;
            long best = 0;
            for (int i = 0; i < S; ++i)
                for (int j = 0; j < D; ++j) {
                    if (B(i, j)) continue;
                    // Rounding makes -0.4 count as 0, so on fractional costs the loop can stop
                    // short of the optimum. The strict comparison below keeps the first of equal
                    // cells in row-major order.
                    const long reduced = static_cast<long>(std::nearbyint(C(i, j) - u[i] - v[j]));
                    if (reduced < best) {
                        best = reduced;
                        r0 = i;
                        c0 = j;
                    }
                }
            if (r0 < 0) return;
            Pivot(r0, c0);
            ++iterations;
        }
    }

private:
    void Initial(std::vector<double>& supply, std::vector<double>& demand) {
        std::vector<char> rowOut(S, 0), colOut(D, 0);
        // Each pass closes one row or one column, so one line is left open at the end. Costs must
        // lie below 1e128, or no cell is found and r stays -1.
        for (int placed = 0; placed < S + D - 1; ++placed) {
            double least = 1e128;
            int r = -1, c = -1;
            for (int i = 0; i < S; ++i)
                for (int j = 0; j < D; ++j)
                    if (!rowOut[i] && !colOut[j] && C(i, j) < least) {
                        least = C(i, j);
                        r = i;
                        c = j;
                    }
            int open = 0;
            for (int i = 0; i < S; ++i) open += !rowOut[i];
            // On a tie the row closes if other rows are open; its column stays open with demand 0
            // and later gets a basic cell shipping 0. The last row stays open for the remaining
            // columns. With supplies {1, 1}, demands {1, 1} and costs {1.0, 1.3, 1.2, 1.9} the
            // cells (0,0), (1,0), (1,1) ship 1, 0, 1.
            if (supply[r] < demand[c] || (supply[r] == demand[c] && open > 1)) {
                X(r, c) = supply[r];
                demand[c] -= supply[r];
                supply[r] = 0;
                rowOut[r] = 1;
            } else {
                X(r, c) = demand[c];
                supply[r] -= demand[c];
                demand[c] = 0;
                colOut[c] = 1;
            }
            B(r, c) = 1;
        }
    }

    void Duals() {
        int reference = 0, most = -1;
        for (int i = 0; i < S; ++i) {
            int count = 0;
            for (int j = 0; j < D; ++j) count += B(i, j);
            // Of the rows with the most basic cells, >= picks the last; its dual is fixed at 0.
            if (count >= most) {
                most = count;
                reference = i;
            }
        }
        u.assign(S, 0);
        v.assign(D, 0);
        std::vector<char> uKnown(S, 0), vKnown(D, 0);
        uKnown[reference] = 1;
        int known = 1;
        for (int sweep = 0; sweep <= S + D && known < S + D; ++sweep)
            for (int i = 0; i < S; ++i)
                for (int j = 0; j < D; ++j) {
                    // A basic cell gives a new dual only when exactly one of its two sides is
                    // known; with neither known it waits for a later sweep.
                    if (!B(i, j) || uKnown[i] == vKnown[j]) continue;
                    if (uKnown[i])
                        v[j] = C(i, j) - u[i], vKnown[j] = 1;
                    else
                        u[i] = C(i, j) - v[j], uKnown[i] = 1;
                    ++known;
                }
    }

    void Pivot(int r0, int c0) {
        struct Cell {
            int i, j;
        };
        // Cells at even positions of the path gain the step, cells at odd positions lose it.
        std::vector<Cell> path{{r0, c0}};
        std::vector<char> rowUsed(S, 0), colUsed(D, 0), visited(basic.size(), 0);
        rowUsed[r0] = 1;
        for (;;) {
            const Cell last = path.back();
            const bool rowMove = path.size() % 2 == 1;
            bool moved = false;
            if (rowMove) {
                for (int j = 0; j < D && !moved; ++j)
                    if (B(last.i, j) && !visited[last.i * D + j] && !colUsed[j]) {
                        visited[last.i * D + j] = colUsed[j] = 1;
                        path.push_back({last.i, j});
                        moved = true;
                    }
                // A row move that reaches column c0 closes the cycle, as the entering cell lies in
                // that column.
                if (moved && path.back().j == c0) break;
            } else {
                for (int i = 0; i < S && !moved; ++i)
                    if (B(i, last.j) && !visited[i * D + last.j] && !rowUsed[i]) {
                        visited[i * D + last.j] = rowUsed[i] = 1;
                        path.push_back({i, last.j});
                        moved = true;
                    }
            }
            // At a dead end the marks stay, so the branch is not tried again; the shorter path
            // also switches the direction of the next move.
            if (!moved) path.pop_back();
        }
        double step = 1e128;
        std::size_t leaving = 0;
        // Only losing cells limit the step. The first smallest one in cycle order leaves; others
        // that drop to 0 stay basic.
        for (std::size_t k = 1; k < path.size(); k += 2)
            if (X(path[k].i, path[k].j) < step) {
                step = X(path[k].i, path[k].j);
                leaving = k;
            }
        for (std::size_t k = 0; k < path.size(); ++k) X(path[k].i, path[k].j) += (k % 2 == 0 ? step : -step);
        B(r0, c0) = 1;
        B(path[leaving].i, path[leaving].j) = 0;
        changes.push_back({r0, c0, path[leaving].i, path[leaving].j});
    }
};

// The least cost of a balanced transportation problem, by successive shortest
// paths (Bellman-Ford) in the residual network source -> sources -> sinks -> target.
inline double MinimumTransportCost(int S, int D, const std::vector<double>& cost, const std::vector<double>& supply,
                                   const std::vector<double>& demand) {
    struct Arc {
        int to;
        double capacity, cost;
    };
    const int nodes = S + D + 2, source = S + D, target = S + D + 1;
    std::vector<Arc> arcs;
    std::vector<std::vector<int>> out(nodes);
    // Arcs are added in pairs, so arc k ^ 1 is the reverse of arc k.
    const auto add = [&](int a, int b, double capacity, double c) {
        out[a].push_back(static_cast<int>(arcs.size()));
        arcs.push_back({b, capacity, c});
        out[b].push_back(static_cast<int>(arcs.size()));
        arcs.push_back({a, 0, -c});
    };
    double total = 0;
    for (int i = 0; i < S; ++i) add(source, i, supply[i], 0), total += supply[i];
    for (int j = 0; j < D; ++j) add(S + j, target, demand[j], 0);
    for (int i = 0; i < S; ++i)
        for (int j = 0; j < D; ++j) add(i, S + j, std::numeric_limits<double>::infinity(), cost[i * D + j]);
    const double eps = 1e-12 * (1 + total);
    double flow = 0, result = 0;
    // Total demand must reach total supply, otherwise target becomes unreachable and via[target]
    // stays -1.
    while (flow < total - eps) {
        std::vector<double> distance(nodes, std::numeric_limits<double>::infinity());
        std::vector<int> via(nodes, -1);
        distance[source] = 0;
        // Bellman-Ford copes with the negative costs of reverse arcs; the 1e-12 margin keeps
        // rounding noise from counting as a shorter path.
        for (int round = 0; round < nodes; ++round)
            for (int a = 0; a < nodes; ++a) {
                if (distance[a] == std::numeric_limits<double>::infinity()) continue;
                for (int k : out[a])
                    if (arcs[k].capacity > eps && distance[a] + arcs[k].cost < distance[arcs[k].to] - 1e-12) {
                        distance[arcs[k].to] = distance[a] + arcs[k].cost;
                        via[arcs[k].to] = k;
                    }
            }
        double push = total - flow;
        // The reverse arc's head is the tail of the arc into node, which walks the path backwards.
        for (int node = target; node != source; node = arcs[via[node] ^ 1].to)
            push = std::min(push, arcs[via[node]].capacity);
        for (int node = target; node != source; node = arcs[via[node] ^ 1].to) {
            arcs[via[node]].capacity -= push;
            arcs[via[node] ^ 1].capacity += push;
            result += push * arcs[via[node]].cost;
        }
        flow += push;
    }
    return result;
}

}  // namespace opt::test
