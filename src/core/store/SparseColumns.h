// A matrix's nonzero entries by columns: column j (1 .. the column count)
// holds entries Starts[j-1] .. Starts[j]-1 of Rows (counted from 0, in
// increasing order) and Values.
#pragma once

#include <vector>

namespace opt {

struct SparseColumns {
    std::vector<int> Starts;
    std::vector<int> Rows;
    std::vector<double> Values;
};

}  // namespace opt
