// Scales values by a power of two, each exactly as std::ldexp would (one
// rounding, only where the result is subnormal), but by one multiplication
// each when the power of two is itself a double: a library call per value
// costs several times the multiplication over a large matrix.
#pragma once

#include <cmath>
#include <vector>

namespace opt {

inline void ScaleByPowerOfTwo(std::vector<double>& values, int exponent) {
    // 2^exponent is a double (normal or subnormal) from 2^-1074 up to 2^1023.
    if (exponent < -1074 || exponent > 1023) {
        for (double& value : values) value = std::ldexp(value, exponent);
        return;
    }
    const double factor = std::ldexp(1.0, exponent);
    for (double& value : values) value *= factor;
}

}  // namespace opt
