#include "solvers/lp/RevisedSimplexKernels.h"

// Function multi-versioning needs GCC or Clang on an x86-64 ELF target. Under
// ThreadSanitizer the baseline version alone: the loader runs the version
// resolvers before the sanitizer's runtime has started, and they crash.
#if defined(__x86_64__) && defined(__ELF__) && (defined(__GNUC__) || defined(__clang__)) && \
    !defined(__SANITIZE_THREAD__)
#define OPT_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define OPT_VECTOR_CLONES
#endif

namespace opt::kernels {

namespace {

// Four doubles; the compiler maps it onto one AVX2 register or two SSE2 ones.
// It may sit anywhere a double may and may alias doubles, so a column can be
// read through it in place. Vectors travel by reference only: passing them by
// value would depend on whether AVX is enabled.
typedef double Quad __attribute__((vector_size(32), aligned(8), may_alias));

__attribute__((always_inline)) inline const Quad& Load(const double* p) {
    return *reinterpret_cast<const Quad*>(p);
}

__attribute__((always_inline)) inline double Total(const Quad& low, const Quad& high) {
    const Quad s = low + high;
    return (s[0] + s[2]) + (s[1] + s[3]);
}

}  // namespace

OPT_VECTOR_CLONES
double Dot(const double* a, const double* b, int count) {
    Quad low = {0, 0, 0, 0};
    Quad high = low;
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        low += Load(a + i) * Load(b + i);
        high += Load(a + i + 4) * Load(b + i + 4);
    }
    double tail = 0;
    for (; i < count; ++i) tail += a[i] * b[i];
    return Total(low, high) + tail;
}

OPT_VECTOR_CLONES
void Dot4(const double* const rows[4], const double* x, int count, double out[4]) {
    const double* r0 = rows[0];
    const double* r1 = rows[1];
    const double* r2 = rows[2];
    const double* r3 = rows[3];
    Quad a0 = {0, 0, 0, 0};
    Quad a1 = a0, b0 = a0, b1 = a0, c0 = a0, c1 = a0, d0 = a0, d1 = a0;
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const Quad x0 = Load(x + i);
        const Quad x1 = Load(x + i + 4);
        a0 += Load(r0 + i) * x0;
        a1 += Load(r0 + i + 4) * x1;
        b0 += Load(r1 + i) * x0;
        b1 += Load(r1 + i + 4) * x1;
        c0 += Load(r2 + i) * x0;
        c1 += Load(r2 + i + 4) * x1;
        d0 += Load(r3 + i) * x0;
        d1 += Load(r3 + i + 4) * x1;
    }
    double t0 = 0, t1 = 0, t2 = 0, t3 = 0;
    for (; i < count; ++i) {
        t0 += r0[i] * x[i];
        t1 += r1[i] * x[i];
        t2 += r2[i] * x[i];
        t3 += r3[i] * x[i];
    }
    out[0] = Total(a0, a1) + t0;
    out[1] = Total(b0, b1) + t1;
    out[2] = Total(c0, c1) + t2;
    out[3] = Total(d0, d1) + t3;
}

OPT_VECTOR_CLONES
void SubtractMultiple(double* __restrict y, const double* __restrict x, double factor, int count) {
    for (int i = 0; i < count; ++i) y[i] -= factor * x[i];
}

OPT_VECTOR_CLONES
void AddMultiple(double* __restrict y, const double* __restrict x, double factor, int count) {
    for (int i = 0; i < count; ++i) y[i] += factor * x[i];
}

OPT_VECTOR_CLONES
void Scale(double* x, double factor, int count) {
    for (int i = 0; i < count; ++i) x[i] *= factor;
}

}  // namespace opt::kernels
