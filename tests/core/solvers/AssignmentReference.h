// Independent checks for the assignment solver's tests:
// - LiteralAssignment: the passes written out the slow, direct way (every
//   search step rescans all tree rows, column shifts are folded into the cost
//   matrix), to compare the fast search's choices with on whole numbers;
// - BestAssignmentTotal: the least total over all permutations (small n).
#pragma once

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

namespace opt::test {

// During Run, assigned and rowsOf hold the same pairs, by row and by column, so both must change
// together. A column is free when its list is empty and overfull when it holds two or more rows.
struct LiteralAssignment {
    int n;
    std::vector<double> work;  // row-major
    std::vector<double> potential;
    std::vector<int> assigned;
    std::vector<std::vector<int>> rowsOf;
    std::int64_t passes = 0;

    LiteralAssignment(int size, std::vector<double> cost) : n(size), work(std::move(cost)) {}

    double& W(int i, int j) { return work[static_cast<std::size_t>(i * n + j)]; }

    void Run() {
        potential.assign(n, 0);
        assigned.assign(n, -1);
        rowsOf.assign(n, {});
        for (int i = 0; i < n; ++i) {
            double least = 1e128;
            // With <= the last of equal minima wins: a row of 1, 1, 1 starts in column 2.
            for (int j = 0; j < n; ++j)
                if (W(i, j) <= least) least = W(i, j), assigned[i] = j;
            potential[i] = least;
            rowsOf[assigned[i]].push_back(i);
        }
        for (;;) {
            // Counted before the test for an overfull column, so the closing pass that finds none
            // is included.
            ++passes;
            int q = -1;
            for (int j = 0; j < n && q < 0; ++j)
                if (rowsOf[j].size() >= 2) q = j;
            if (q < 0) return;
            std::vector<int> tree = rowsOf[q], labelledList{q}, reachedFrom(n, -1);
            std::vector<char> labelled(n, 0);
            std::vector<double> shift(n, 0);
            labelled[q] = 1;
            int freeColumn = -1;
            while (freeColumn < 0) {
                // The least reduced cost from a tree row to an unlabelled column; on ties the
                // latest tree row, then the last column, wins. Rows 0 5 3 9 and 0 6 2 4 share
                // column 0 with potentials 0: delta is 2, reaching column 2 from the second row.
                double delta = 1e128;
                int candidate = -1, from = -1;
                for (int i : tree)
                    for (int j = 0; j < n; ++j)
                        if (!labelled[j] && W(i, j) - potential[i] <= delta)
                            delta = W(i, j) - potential[i], candidate = j, from = i;
                // Shift and potential grow by the same delta, so assigned cells in the tree keep
                // reduced cost 0.
                for (int k : labelledList) shift[k] += delta;
                for (int i : tree) potential[i] += delta;
                labelled[candidate] = 1;
                shift[candidate] = 0;
                reachedFrom[candidate] = from;
                labelledList.push_back(candidate);
                if (rowsOf[candidate].empty())
                    freeColumn = candidate;
                else
                    tree.insert(tree.end(), rowsOf[candidate].begin(), rowsOf[candidate].end());
            }
            // Folding the shifts in can wait until here because the search reads only unlabelled
            // columns, whose shift is still 0.
            for (int k : labelledList)
                for (int i = 0; i < n; ++i) W(i, k) += shift[k];
            int r = reachedFrom[freeColumn], c = freeColumn;
            rowsOf[c] = {r};
            // Walks back from the free column. A column losing its single row takes the row it was
            // reached from; the first one with rows to spare, not necessarily q, ends the walk.
            for (;;) {
                const int o = assigned[r];
                assigned[r] = c;
                auto& list = rowsOf[o];
                if (list.size() == 1) {
                    list = {reachedFrom[o]};
                    r = reachedFrom[o];
                    c = o;
                    continue;
                }
                list.erase(std::find(list.begin(), list.end(), r));
                break;
            }
        }
    }
};

// The least total of cost(i, p(i)) over all permutations p; cost row-major.
inline double BestAssignmentTotal(int n, const std::vector<double>& cost) {
    std::vector<int> p(n);
    // next_permutation ends after the last order, so only a sorted start visits all n! of them.
    std::iota(p.begin(), p.end(), 0);
    double best = 1e300;
    do {
        double total = 0;
        for (int i = 0; i < n; ++i) total += cost[static_cast<std::size_t>(i * n + p[i])];
        best = std::min(best, total);
    } while (std::next_permutation(p.begin(), p.end()));
    return best;
}

}  // namespace opt::test
