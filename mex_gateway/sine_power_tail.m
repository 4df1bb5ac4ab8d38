%SINE_POWER_TAIL  Integral of x^(-s)*sin(x) from a to infinity.
%   [INTEGRAL, ERR] = SINE_POWER_TAIL(S, EPS, A) computes
%
%       INTEGRAL = integral from A to Inf of x^(-S) * sin(x) dx
%
%   to the relative error EPS by the double-exponential rule for
%   Fourier-type integrals, and ERR, an estimate of its absolute error.
%   S, EPS and A must be real double scalars, and both results must be
%   asked for.
%
%   S    exponent of the integrand.
%   EPS  requested relative error, a positive number such as 1e-10;
%        1e-15 asks for about full double precision (118 to 178 integrand
%        evaluations on the benchmark cases, 2.3 to 3.4 microseconds per
%        call in C++, 5.3 to 6.3 in Octave: the eps = 1e-15 tables of
%        bench/results/report.md, the recorded benchmark run, on an AMD
%        EPYC at a load average of 0.95 to 1.17); the Limits below say where
%        it gets less.
%   A    lower limit of integration.
%
%   For the integral from A to Inf of x^(-S) * sin(W*x) dx with W > 0
%   (x = y/W): [I, E] = SINE_POWER_TAIL(S, EPS, W*A), then W^(S-1)*I with
%   the error estimate W^(S-1)*E.
%
%   A name in brackets below is the line of bench/accuracy --figures (in
%   the source tree; its recorded output is bench/results/data/figures.tsv)
%   that measures the figures before it, against mpmath values and closed
%   forms, in the Linux build (glibc's math).
%
%   The sign of ERR is the status of the call:
%   ERR >= 0  the refinement converged: ERR estimates the absolute error,
%             and |INTEGRAL - exact| is within about ERR. It includes the
%             rounding of the points A + x and of the sums, and the slow
%             convergence where the singular point x = 0 lies just below a
%             tiny A > 0.
%   ERR <  0  it stopped after its eight passes without converging; the
%             magnitude is its last convergence measure and INTEGRAL is the
%             last pass's value. -Inf means its sums or its bound
%             overflowed.
%   ERR NaN   the sums overflowed or became NaN; INTEGRAL is then NaN or
%             Inf, not a usable value.
%   ERR >= 0 is always finite, and always comes with a finite INTEGRAL.
%   Both results are NaN when EPS is negative, zero, NaN, Inf or below
%   about 2e-323, when S is NaN or -Inf, or when A is Inf or -Inf; and,
%   at every EPS, when A < 0 and S is not an integer (x^(-S) is not real
%   there; S = Inf included), when A < 0 and S is an integer of 2 or more
%   (x^(-S)*sin(x) behaves like x^(1-S) at 0: the integral diverges for
%   odd S and exists only as a principal value for even S), and when
%   A = 0 and S >= 2 (the integral diverges). For S = Inf, x^(-S) is 0
%   beyond 1 and Inf below it: INTEGRAL is 0 with ERR 0 (exact) for
%   A >= 1, and Inf with ERR -Inf (beyond the largest double) for
%   0 <= A < 1. For A < 0 and S = 1 the value is pi - I(1, |A|) (sin(x)/x
%   is even), from one rule call at |A|; for A < 0 and an integer S <= 0
%   the integrand is smooth at 0 and the rule runs from A. At A = 0 the
%   sums overflow already for S a little below 2, where the nodes come so
%   close to 0 that x^(-S) overflows: from S = 1.892 at EPS = 1e-15 (1.887
%   at 1e-16, 1.955 at 1e-4; lower at smaller EPS, 1.812 at 1e-30 and
%   1.499 at 1e-100) [plain.zero_a]. Both results are then NaN (at EPS
%   below about 1e-154, for the larger S, INTEGRAL is Inf and ERR -Inf); a
%   larger EPS avoids it.
%
%   EPS is aimed at the integral of |x^(-S)*sin(x)|, not at |INTEGRAL|:
%   where |INTEGRAL| is much smaller (S near 0, or A near a zero of the
%   integral) the relative error can exceed EPS while ERR stays honest,
%   e.g. about 50*EPS for S = 0, A = 1, EPS = 1e-15, and a relative
%   error of about 190 at S = 0, A = 3*pi/2, where the integral, cos(A),
%   is about -1.8e-16 and INTEGRAL 3.5e-14 (ERR, 1.4e-13, covers it)
%   [plain.cancelling].
%
%   Limits, measured against mpmath values and closed forms:
%   EPS below about 1e-15 asks for more than double precision; ERR may
%     then understate the error, mostly at A below 1, by factors that grow
%     with the number of points tried: the largest found at EPS = 1e-16
%     to 1e-20, at 20 random A in [1e-3, 1e3] for each S = -2, -1.96,
%     ..., 4, are 7.7 for S >= 1, 60 for 0 < S < 1 and 430 for S <= 0,
%     and at S = 0 over 1e5 random A, 110 [plain.below_eps].
%   S < 0 at EPS = 1e-14 and 1e-15: the far terms grow like x^(-S), and
%     the rounding of the points A + x then weighs in the far sum: ERR
%     includes it where the far sum's extrapolation cannot close it, but
%     may still understate the error by up to about 4 times for A from 0
%     to 10 (the largest ratios over A = 0, 0.01, ..., 10 at both EPS, by
%     the closed forms, at S = -1, -2, -3, -4: 2.8, 4.1, 1.8, 2.3; over 20
%     random A in [1e-3, 1e3] at each S = -0.96, -0.92, ..., -0.04, 4.3 at
%     EPS = 1e-15 and 0.37 at 1e-14), and at rare A by up to about 16
%     times for S <= -1 (the largest over 20000 random A in [0, 100] at
%     EPS = 1e-15: 3.7, 4.7, 6.4, 15; at 1e-14: 0.65, 4.0, 3.0, 8.4)
%     [plain.negative_s].
%   Large A: the points A + x are rounded to the doubles near A, which
%     limits the relative accuracy, whatever EPS asks for, to about 1e-12
%     at A = 1e3, 3e-10 at A = 1e6 and 1.2e-7 at A = 1e8 (the worst over
%     S = -0.5, -0.25, ..., 4); ERR includes this. At EPS = 1e-15 the call
%     converges at every A up to about 2.4e9, at some A (as the points
%     happen to round) up to about 1.6e10, and at none beyond (1.3e11 and
%     8.4e11 at EPS = 1e-12, 8.9e12 and 5.6e17 at 1e-8, 1.4e15 and 1.1e18
%     at 1e-4, on a grid of 40 A per decade); at EPS = 1e-4 and A = 1e15
%     its relative errors reach 0.023, which ERR covers [plain.large_a].
%   Tiny A > 0 with 1 < S < 2: the singular point x = 0 lies closer below
%     A than the rule resolves, and its passes agree before its value is
%     accurate: INTEGRAL may be good to only about 4e-9 relative at
%     EPS = 1e-15 (S = 1.85, A = 1e-50); ERR includes this [plain.tiny_a].
%   Very large S at A = 1: from S of about 1e5, ERR understates the error
%     at EPS = 1e-15, by 130 times at S = 1e5 up to 2e4 times at S = 1e8
%     (relative errors from 1e-12 to 4e-10); from S of about 1e8, INTEGRAL
%     can be 0 with ERR = 0, every node's x^(-S) having underflowed
%     (EPS >= 1e-4 at S = 1e8, up to EPS >= 1e-11 at S = 1e15)
%     [plain.large_s].
%   For about 15 digits at every A (14 in a middle band of A; near a zero
%     of the integral, an error of order 1e-14*max(|A|, 1)^(-S)), at tiny
%     A and below EPS = 1e-15, and for A = 0 with S up to 2:
%     sine_power_tail_array(S, EPS, A), whose default is the accurate
%     entry (below) since version 0.2.0.
%
%   For S <= 0 the integral does not converge; the value returned is its
%   Abel limit, the limit as d -> 0+ of the integral of
%   exp(-d*x)*x^(-S)*sin(x) (cos(A) for S = 0).
%
%   Arrays: sine_power_tail_array(S, EPS, A) computes them elementwise,
%   by default (since version 0.2.0) by the accurate entry of the last of
%   the Limits above: help sine_power_tail_array describes it. Up to 0.1.0
%   its default gave this function's values, which
%   sine_power_tail_array(S, EPS, A, 'plain') still gives, bit for bit.
%
%   Errors (identifier: message):
%     MyToolbox:arrayProduct:nrhs       3 inputs required.
%     MyToolbox:arrayProduct:nlhs       2 outputs required.
%     MyToolbox:arrayProduct:notScalar  Input multiplier must be a scalar.
%     sine_power_tail:notBuilt          The compiled module ... was not found.
%   (The first three identifiers and messages stay as they have always
%   been, though they name another function: existing callers catch them.)
%
%   Example:
%     [I, err] = sine_power_tail(1, 1e-15, 1)
%     % I = 0.6247 and err = 6.3890e-15 as Octave prints them (format long:
%     % I = 0.624713256427714, 2 units in the last place above the double
%     % nearest pi/2 - Si(1) = 0.62471325642771360...) [plain.worked_example]
%
%   This file holds the help text; the function itself is the compiled
%   module sine_power_tail.mex (Octave) or sine_power_tail.mexw64 (MATLAB
%   on Windows) in the same folder.
function varargout = sine_power_tail(varargin)
  error('sine_power_tail:notBuilt', ...
        'The compiled module sine_power_tail was not found beside this help file; build it with build_sine_power_tail.');
end
