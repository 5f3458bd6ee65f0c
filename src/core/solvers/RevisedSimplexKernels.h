// The dense loops of the revised simplex method, written so that the compiler
// turns them into vector instructions: unit strides, no aliasing between the
// operands, and independent partial sums in the dot product.
#pragma once

namespace opt::kernels {

// Sum of a[i] * b[i] for i = 0 .. count-1, in four interleaved partial sums.
inline double Dot(const double* __restrict a, const double* __restrict b, int count) {
    double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        s0 += a[i] * b[i];
        s1 += a[i + 1] * b[i + 1];
        s2 += a[i + 2] * b[i + 2];
        s3 += a[i + 3] * b[i + 3];
    }
    for (; i < count; ++i) s0 += a[i] * b[i];
    return (s0 + s2) + (s1 + s3);
}

// y[i] -= factor * x[i] for i = 0 .. count-1.
inline void SubtractMultiple(double* __restrict y, const double* __restrict x, double factor, int count) {
    for (int i = 0; i < count; ++i) y[i] -= factor * x[i];
}

// y[i] += factor * x[i] for i = 0 .. count-1.
inline void AddMultiple(double* __restrict y, const double* __restrict x, double factor, int count) {
    for (int i = 0; i < count; ++i) y[i] += factor * x[i];
}

// x[i] *= factor for i = 0 .. count-1.
inline void Scale(double* x, double factor, int count) {
    for (int i = 0; i < count; ++i) x[i] *= factor;
}

}  // namespace opt::kernels
