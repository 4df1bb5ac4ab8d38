// vector_point_power (vector_power.h): glibc's 4-lane AVX2 pow on x86-64
// Linux, std::pow elsewhere. Only vector_point_power_four below is compiled
// for AVX2 and FMA, and it runs only where the processor reports both.
#include "vector_power.h"

#include <cmath>

#if defined(__x86_64__) && defined(__GLIBC__) && !defined(_WIN32)
#define QUADRATURE_VECTOR_POWER 1
#include <immintrin.h>

// glibc's vector pow, 4 lanes, AVX2 (the vector function ABI's name for
// pow(double, double) with two vector arguments).
extern "C" __attribute__((target("avx2,fma"))) __m256d _ZGVdN4vv_pow(__m256d, __m256d);
#endif

namespace quadrature_detail {

#if defined(QUADRATURE_VECTOR_POWER)
namespace {

// y[i] = pow((a + x[i]) + P*tau[i], e), four at a time, the points rounded
// as on the scalar path (an addition, a product, an addition: the build
// contracts nothing into fused multiply-adds). A last group of fewer than
// four is filled up with copies of its first point, whose powers are
// dropped.
__attribute__((target("avx2,fma"))) void vector_point_power_four(double a, double P, const double *x,
                                                                 const double *tau, double e,
                                                                 double *y, int count) {
    const __m256d exponent = _mm256_set1_pd(e);
    const __m256d va = _mm256_set1_pd(a), vP = _mm256_set1_pd(P);
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m256d point = _mm256_add_pd(_mm256_add_pd(va, _mm256_loadu_pd(x + i)),
                                            _mm256_mul_pd(vP, _mm256_loadu_pd(tau + i)));
        _mm256_storeu_pd(y + i, _ZGVdN4vv_pow(point, exponent));
    }
    if (i < count) {
        double lanes[4];
        for (int k = 0; k < 4; ++k) {
            const int j = i + (i + k < count ? k : 0);
            lanes[k] = (a + x[j]) + P * tau[j];
        }
        _mm256_storeu_pd(lanes, _ZGVdN4vv_pow(_mm256_loadu_pd(lanes), exponent));
        for (int k = 0; i + k < count; ++k) y[i + k] = lanes[k];
    }
}

}  // namespace
#endif

void vector_point_power(double a, double P, const double *x, const double *tau, double e, double *y,
                        int count) {
#if defined(QUADRATURE_VECTOR_POWER)
    if (vector_power_available()) {
        vector_point_power_four(a, P, x, tau, e, y, count);
        return;
    }
#endif
    for (int i = 0; i < count; ++i) y[i] = std::pow((a + x[i]) + P * tau[i], e);
}

bool vector_power_available() {
#if defined(QUADRATURE_VECTOR_POWER)
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
#else
    return false;
#endif
}

}  // namespace quadrature_detail
