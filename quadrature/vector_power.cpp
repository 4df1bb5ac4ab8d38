// vector_power (vector_power.h): glibc's 4-lane AVX2 pow on x86-64 Linux,
// std::pow elsewhere. Only vector_power_four below is compiled for AVX2 and
// FMA, and it runs only where the processor reports both.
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

// x[i] = pow(x[i], y), four at a time; a last group of fewer than four is
// filled up with copies of its first base, whose results are dropped.
__attribute__((target("avx2,fma"))) void vector_power_four(double *x, double y, int count) {
    const __m256d exponent = _mm256_set1_pd(y);
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        _mm256_storeu_pd(x + i, _ZGVdN4vv_pow(_mm256_loadu_pd(x + i), exponent));
    }
    if (i < count) {
        double lanes[4];
        for (int k = 0; k < 4; ++k) lanes[k] = x[i + (i + k < count ? k : 0)];
        _mm256_storeu_pd(lanes, _ZGVdN4vv_pow(_mm256_loadu_pd(lanes), exponent));
        for (int k = 0; i + k < count; ++k) x[i + k] = lanes[k];
    }
}

}  // namespace
#endif

bool vector_power_available() {
#if defined(QUADRATURE_VECTOR_POWER)
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
#else
    return false;
#endif
}

void vector_power(double *x, double y, int count) {
#if defined(QUADRATURE_VECTOR_POWER)
    if (vector_power_available()) {
        vector_power_four(x, y, count);
        return;
    }
#endif
    for (int i = 0; i < count; ++i) x[i] = std::pow(x[i], y);
}

}  // namespace quadrature_detail
