// Powers of a block of points by glibc's vector math library (libmvec),
// for the accurate entry's integrand (sine_power_exact_integrand.h).
// Internal: not installed.
//
// On x86-64 with glibc, where the processor has AVX2 and FMA (asked at run
// time: the 4-lane AVX2 variant of pow, _ZGVdN4vv_pow, needs both),
// vector_power_available() is true and vector_point_power takes four powers
// per call of that variant. Its values are within 1 unit in the last place of
// glibc's pow (at most 1 over 800000 random powers with exponents in
// [-4, 4], 0.26 on average), with the same special values (zero, negative,
// infinite and NaN bases, subnormals, overflow and underflow), so the
// accurate entry's values can differ in their last bits between processors
// with and without AVX2. Elsewhere (other processors or systems, the
// Windows build) vector_power_available() is false and vector_point_power
// takes std::pow point by point.
//
// The vector function is called explicitly from a function compiled for
// AVX2 and FMA (vector_power.cpp); nothing else is compiled for them, and
// no compiler option changes the arithmetic of any other code.
#ifndef QUADRATURE_VECTOR_POWER_H
#define QUADRATURE_VECTOR_POWER_H

namespace quadrature_detail {

// Whether vector_point_power uses the vector variant on this processor.
bool vector_power_available();

// y[i] = pow((a + x[i]) + P*tau[i], e) for i < count: the powers of the
// accurate integrand's points (sine_power_exact_integrand.h), the points
// rounded as there.
void vector_point_power(double a, double P, const double *x, const double *tau, double e, double *y,
                        int count);

}  // namespace quadrature_detail

#endif  // QUADRATURE_VECTOR_POWER_H
