// The dense loops of the revised simplex method. Each is compiled twice, for
// AVX2 and for the baseline instruction set, and the processor picks one when
// the program loads. Both versions add in the same order, so they give the
// same results bit for bit; no multiply-add is ever fused.
#pragma once

namespace opt::kernels {

// Sum of a[i] * b[i] for i = 0 .. count-1, in eight interleaved partial sums.
double Dot(const double* a, const double* b, int count);

// out[k] = Dot(rows[k], x, count) for k = 0 .. 3, each equal bit for bit to
// the single Dot, with x read once for all four.
void Dot4(const double* const rows[4], const double* x, int count, double out[4]);

// y[i] -= factor * x[i] for i = 0 .. count-1; y and x do not overlap.
void SubtractMultiple(double* y, const double* x, double factor, int count);

// y[i] += factor * x[i] for i = 0 .. count-1; y and x do not overlap.
void AddMultiple(double* y, const double* x, double factor, int count);

// x[i] *= factor for i = 0 .. count-1.
void Scale(double* x, double factor, int count);

}  // namespace opt::kernels
