#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>

#include "solvers/network/PowerOfTwoScale.h"

namespace opt {
namespace {

TEST(ScaleByPowerOfTwo, GivesExactlyWhatLdexpGives) {
    // Normal and subnormal values and results, overflow, signs and zeros,
    // with exponents inside and outside the range of doubles' powers of two.
    const std::vector<double> values = {0.0,     -0.0,     1.0,       -3.75,      0.1,        DBL_MAX, -DBL_MAX,
                                        DBL_MIN, -DBL_MIN, 4.9e-324, 1.5e-310, 123456789.0, 0.999999, 7.0 / 3};
    for (const int exponent : {0, 1, -1, 52, -60, 1023, -1022, -1023, -1074, -1075, 1024, 1100, -1100, 2000, -2100}) {
        std::vector<double> scaled = values;
        ScaleByPowerOfTwo(scaled, exponent);
        for (std::size_t k = 0; k < values.size(); ++k) {
            const double expected = std::ldexp(values[k], exponent);
            SCOPED_TRACE(std::to_string(values[k]) + " x 2^" + std::to_string(exponent));
            EXPECT_EQ(std::memcmp(&scaled[k], &expected, sizeof expected), 0) << scaled[k] << " vs " << expected;
        }
    }
}

}  // namespace
}  // namespace opt
