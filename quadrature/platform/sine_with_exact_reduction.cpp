// The sine and cosine of the Windows module: every call of sin, cos and
// sincos in the Windows build is linked to __wrap_sin, __wrap_cos and
// __wrap_sincos here (the link options --wrap=sin, --wrap=cos and
// --wrap=sincos, see sine_with_exact_reduction.cmake), which reduce the
// argument themselves and leave mingw-w64's own sin and cos (__real_sin,
// __real_cos) only arguments of magnitude about pi/4 or less, where they
// are accurate. mingw-w64's sin, used directly, reduces with the
// x87 unit's 66-bit pi: its error grows with |x| and its values are wrong
// above 2^63.
//
// The reduction writes |x| = k*pi/2 + r with an integer k and |r| <= pi/4
// (a hair more where the rounding of k is off by one), r as a double-double
// r_hi + r_lo accurate to far below an ulp of r even when r is tiny (the
// double closest to a multiple of pi/2 leaves r of about 2^-61), so the
// result is sin(r) or cos(r) with the sign of the quadrant k mod 4:
//
// - |x| < 2^20 (kCodyWaiteLimit): k is the nearest integer to |x|*2/pi,
//   and r = |x| - k*P1 - k*P2 - k*P3 - k*P4 with pi/2 = P1 + P2 + P3 + P4
//   (to 2^-160). P1, P2 and P3 have at most 33 significant bits, so k*Pi is
//   exact for k < 2^20; |x| - k*P1 is exact (the two are within a factor
//   of two of each other); the next two subtractions are done exactly as
//   sums of two doubles (two_sum); only k*P4 and the sum of the small
//   leftovers are rounded, which costs about 2^-130 in absolute terms.
// - |x| >= 2^20: with |x| = m*2^e (m a 53-bit integer), |x|*2/pi modulo 4
//   needs only the binary digits of 2/pi from weight 2^-(e-1) on (the
//   earlier ones contribute multiples of 4). A window of 192 of them
//   (kTwoOverPiBits) times m, in 64-bit integer words, gives the fraction
//   of |x|*2/pi/4 to 2^-139: its first two bits are k mod 4, the rest the
//   fraction f of |x|*2/pi, taken in [-1/2, 1/2] (k rounded to nearest);
//   then r = f*pi/2 in double-double arithmetic.
//
// Then sin(r_hi + r_lo) = sin(r_hi) + r_lo*cos(r_hi) (and likewise for cos),
// the correction's factor from a short series (it moves the result by at
// most an ulp, so its own few-digit accuracy is plenty). The result is
// within 1 ulp of the correctly rounded sine: mingw-w64's rounding of
// sin(r_hi) and the rounding of the sum are the errors left.
//
// NaN and +-Inf give NaN; +-0 and |x| < 2^-26 give x itself (sin x rounds to
// x there); |x| <= pi/4 goes to mingw-w64's sin unreduced. Plain functions
// on doubles, no state. The constants are generated, with their derivation,
// by generate_sine_reduction_constants.py.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "sine_reduction_constants.h"

extern "C" double __real_sin(double);
extern "C" double __real_cos(double);
extern "C" double __wrap_sin(double x);
extern "C" double __wrap_cos(double x);
extern "C" void __wrap_sincos(double x, double *sine, double *cosine);

namespace {

using namespace sine_reduction;

struct DoubleDouble {
    double high;
    double low;
};

// high + low = a + b exactly, high the rounded sum.
DoubleDouble two_sum(double a, double b) {
    const double high = a + b;
    const double b_part = high - a;
    const double low = (a - (high - b_part)) + (b - b_part);
    return {high, low};
}

// The same when |a| >= |b| (or a == 0).
DoubleDouble fast_two_sum(double a, double b) {
    const double high = a + b;
    return {high, b - (high - a)};
}

// high + low = a * b exactly, by splitting each factor into two halves of
// 26 bits (no fused multiply-add: the build keeps products and sums apart).
DoubleDouble two_product(double a, double b) {
    const double splitter = 134217729.0;  // 2^27 + 1
    const double a_scaled = splitter * a;
    const double a_high = a_scaled - (a_scaled - a);
    const double a_low = a - a_high;
    const double b_scaled = splitter * b;
    const double b_high = b_scaled - (b_scaled - b);
    const double b_low = b - b_high;
    const double high = a * b;
    const double low = ((a_high * b_high - high) + a_high * b_low + a_low * b_high) + a_low * b_low;
    return {high, low};
}

std::uint64_t bits_of(double x) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

double from_bits(std::uint64_t bits) {
    double x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

// 2^n for a normal power, from its bits (no library call).
double power_of_two(int n) { return from_bits(static_cast<std::uint64_t>(1023 + n) << 52); }

// The 64 digits of 2/pi from 0-based position p on (position 0 has weight
// 2^-1); positions before 0 are the integer part's zeros, those past the
// table zeros (never read: the table covers the largest exponent).
std::uint64_t digits_of_two_over_pi(int p) {
    auto word = [](int i) -> std::uint64_t {
        return i >= 0 && i < kTwoOverPiWords ? kTwoOverPiBits[i] : 0;
    };
    if (p <= -64) return 0;
    if (p < 0) return word(0) >> -p;
    const int index = p >> 6;
    const int shift = p & 63;
    if (shift == 0) return word(index);
    return (word(index) << shift) | (word(index + 1) >> (64 - shift));
}

struct Reduced {
    DoubleDouble r;
    unsigned quadrant;  // k mod 4
};

Reduced reduce_moderate(double ax) {
    const double k_double = static_cast<double>(static_cast<std::int64_t>(ax * kTwoOverPi + 0.5));
    const double t = ax - k_double * kPiOver2Parts[0];
    const DoubleDouble first = two_sum(t, -(k_double * kPiOver2Parts[1]));
    const DoubleDouble second = two_sum(first.high, -(k_double * kPiOver2Parts[2]));
    const double rest = (first.low + second.low) - k_double * kPiOver2Parts[3];
    return {two_sum(second.high, rest), static_cast<unsigned>(static_cast<std::int64_t>(k_double) & 3)};
}

Reduced reduce_huge(double ax) {
    using u128 = unsigned __int128;
    const std::uint64_t bits = bits_of(ax);
    const int e = static_cast<int>(bits >> 52) - 1075;  // ax = m * 2^e
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);

    // The window of 192 digits from weight 2^-(e-1) (position e - 2) on.
    const int start = e - 2;
    const std::uint64_t w0 = digits_of_two_over_pi(start);
    const std::uint64_t w1 = digits_of_two_over_pi(start + 64);
    const std::uint64_t w2 = digits_of_two_over_pi(start + 128);

    // m * window modulo 1 (the window read as a fraction of 192 bits):
    // words f0 f1 f2, most significant first.
    const u128 p2 = static_cast<u128>(m) * w2;
    const u128 p1 = static_cast<u128>(m) * w1;
    const std::uint64_t p0_low = m * w0;  // its high word is whole units
    const std::uint64_t f2 = static_cast<std::uint64_t>(p2);
    const u128 middle = static_cast<u128>(static_cast<std::uint64_t>(p1)) + static_cast<std::uint64_t>(p2 >> 64);
    std::uint64_t f1 = static_cast<std::uint64_t>(middle);
    std::uint64_t f0 = p0_low + static_cast<std::uint64_t>(p1 >> 64) + static_cast<std::uint64_t>(middle >> 64);

    // Its first two bits are k mod 4; shift them out: the fraction of
    // ax*2/pi in 192 bits (the last two zero).
    unsigned quadrant = static_cast<unsigned>(f0 >> 62);
    f0 = (f0 << 2) | (f1 >> 62);
    f1 = (f1 << 2) | (f2 >> 62);
    std::uint64_t f2_shifted = f2 << 2;

    // A fraction of 1/2 or more belongs to the next k: take f - 1.
    bool negative = false;
    if (f0 >> 63) {
        negative = true;
        quadrant = (quadrant + 1) & 3;
        f0 = ~f0;
        f1 = ~f1;
        f2_shifted = ~f2_shifted;
        // + 1 over the three words
        if (++f2_shifted == 0 && ++f1 == 0) ++f0;
    }

    // Normalise: the leading one to the top of f0 (whole words first).
    int scale = 0;  // f = (f0 f1 f2 as a fraction) * 2^-scale
    while (f0 == 0 && scale < 128) {
        f0 = f1;
        f1 = f2_shifted;
        f2_shifted = 0;
        scale += 64;
    }
    if (f0 == 0) return {{0.0, 0.0}, quadrant};  // not reached for a double
    const int lead = __builtin_clzll(f0);
    if (lead > 0) {
        f0 = (f0 << lead) | (f1 >> (64 - lead));
        f1 = (f1 << lead) | (f2_shifted >> (64 - lead));
    }
    scale += lead;
    // f = (f0 * 2^-64 + f1 * 2^-128) * 2^-scale: its first 53 bits exactly,
    // the next 64 rounded.
    const double f_high = static_cast<double>(f0 >> 11) * power_of_two(-53 - scale);
    const double f_low =
        static_cast<double>((f0 << 53) | (f1 >> 11)) * power_of_two(-117 - scale);

    // r = f * pi/2 in double-double arithmetic.
    const DoubleDouble product = two_product(f_high, kPiOver2High);
    const double tail = product.low + (f_high * kPiOver2Low + f_low * kPiOver2High);
    DoubleDouble r = fast_two_sum(product.high, tail);
    if (negative) r = {-r.high, -r.low};
    return {r, quadrant};
}

// sin(k*pi/2 + r + r_low) for the quadrant k mod 4: sin(r), cos(r), -sin(r)
// or -cos(r), each corrected for r_low by its derivative.
double sine_of_reduced(const Reduced &reduced) {
    const double r = reduced.r.high;
    const double r_low = reduced.r.low;
    const double r2 = r * r;
    double value;
    if ((reduced.quadrant & 1) == 0) {
        // sin(r + r_low), cos(r) ~ 1 - r^2/2 + r^4/24
        value = __real_sin(r) + r_low * (1.0 - r2 * (0.5 - r2 * (1.0 / 24.0)));
    } else {
        // cos(r + r_low), sin(r) ~ r - r^3/6 + r^5/120
        value = __real_cos(r) - r_low * (r * (1.0 - r2 * (1.0 / 6.0 - r2 * (1.0 / 120.0))));
    }
    return (reduced.quadrant & 2) ? -value : value;
}

}  // namespace

extern "C" double __wrap_sin(double x) {
    const double ax = x < 0 ? -x : x;
    if (!(ax <= 0x1.fffffffffffffp+1023)) return x - x;  // NaN, +-Inf: NaN
    if (ax < 0x1p-26) return x;                          // includes +-0
    if (ax <= 0x1.921fb54442d18p-1) return __real_sin(x);  // pi/4 rounded

    const Reduced reduced = ax < kCodyWaiteLimit ? reduce_moderate(ax) : reduce_huge(ax);
    const double value = sine_of_reduced(reduced);
    return x < 0 ? -value : value;
}

// cos(x) = cos(|x|) = cos(k*pi/2 + r) = sin((k + 1)*pi/2 + r): the sine of
// the next quadrant.
extern "C" double __wrap_cos(double x) {
    const double ax = x < 0 ? -x : x;
    if (!(ax <= 0x1.fffffffffffffp+1023)) return x - x;  // NaN, +-Inf: NaN
    if (ax < 0x1p-27) return 1.0;                        // cos x rounds to 1 there
    if (ax <= 0x1.921fb54442d18p-1) return __real_cos(x);  // pi/4 rounded

    Reduced reduced = ax < kCodyWaiteLimit ? reduce_moderate(ax) : reduce_huge(ax);
    reduced.quadrant = (reduced.quadrant + 1) & 3;
    return sine_of_reduced(reduced);
}

// The compiler makes one sincos call of a sin and a cos of the same
// argument: the same two values.
extern "C" void __wrap_sincos(double x, double *sine, double *cosine) {
    *sine = __wrap_sin(x);
    *cosine = __wrap_cos(x);
}
