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
%        1e-15 asks for full double precision (118 to 178 integrand
%        evaluations on the benchmark cases, 3.7 to 5.8 microseconds per
%        call in the recorded benchmark run on an AMD EPYC at a load
%        average of 0.8 to 1.3).
%   A    lower limit of integration.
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
%   1.499 at 1e-100). Both results are then NaN (at EPS below about
%   1e-154, for the larger S, INTEGRAL is Inf and ERR -Inf); a larger EPS
%   avoids it.
%
%   EPS is aimed at the integral of |x^(-S)*sin(x)|, not at |INTEGRAL|:
%   where |INTEGRAL| is much smaller (S near 0, or A near a zero of the
%   integral) the relative error can exceed EPS while ERR stays honest,
%   e.g. about 50*EPS for S = 0, A = 1, EPS = 1e-15, and a relative
%   error of about 190 at S = 0, A = 3*pi/2, where the integral, cos(A),
%   is about -1.8e-16 and INTEGRAL 3.5e-14 (ERR, 1.4e-13, covers it).
%
%   Limits, measured against 50-digit values:
%   EPS below about 1e-15 asks for more than double precision; ERR may
%     then understate the error, by up to about 10 times for S >= 1, 80
%     times for 0 < S < 1 and 260 times for S <= 0.
%   S <= -1 at EPS = 1e-14 and 1e-15: the far terms grow like x^(-S), and
%     the rounding of the points A + x then weighs in the far sum: ERR
%     includes it where the far sum's extrapolation cannot close it, but
%     may still understate the error by up to about 4 times for A from 0
%     to 10 (the largest ratios over A = 0, 0.01, ..., 10, by the closed
%     forms, at S = -1, -2, -3, -4: 2.8, 4.1, 2.0, 2.3), and at rare A by
%     up to about 16 times (the largest over 20000 random A in [0, 100]
%     at EPS = 1e-15: 13, 4.8, 6.4, 16; at 1e-14: 0.7, 4.0, 3.7, 8.1).
%   Large A: the points A + x are rounded to the doubles near A, which
%     limits the relative accuracy to about 1e-12 at A = 1e3 and 3e-10 at
%     A = 1e6, whatever EPS asks for; ERR includes this. ERR is negative
%     from A of about 1e10 at EPS = 1e-15 (3e11 at 1e-12, 3e13 at 1e-8);
%     at EPS = 1e-4 the call still converges at A = 1e15, with relative
%     errors up to 0.6 that ERR reports.
%   Tiny A > 0 with 1 < S < 2: the singular point x = 0 lies closer below
%     A than the rule resolves, and its passes agree before its value is
%     accurate: INTEGRAL may be good to only about 4e-9 relative at
%     EPS = 1e-15 (S = 1.85, A = 1e-50); ERR includes this.
%   Very large S at A = 1: from S of about 1e5, ERR understates the error
%     at EPS = 1e-15, by 130 times at S = 1e5 up to 2e4 times at S = 1e8
%     (relative errors from 1e-12 to 4e-10); from S of about 1e8, INTEGRAL
%     can be 0 with ERR = 0, every node's x^(-S) having underflowed
%     (EPS >= 1e-4 at S = 1e8, up to EPS >= 1e-10 at S = 1e15).
%   For about 14 digits at large A, tiny A or small EPS, and for A = 0
%     with S up to 2: sine_power_tail_array(S, EPS, A, 'accurate').
%
%   For S <= 0 the integral does not converge; the value returned is its
%   Abel limit, the limit as d -> 0+ of the integral of
%   exp(-d*x)*x^(-S)*sin(x) (cos(A) for S = 0).
%
%   Arrays: sine_power_tail_array(S, EPS, A) computes them elementwise,
%   and its default is the accurate entry of the last of the Limits above
%   since version 0.2.0. Up to 0.1.0 its default gave this function's
%   values, which sine_power_tail_array(S, EPS, A, 'plain') still gives,
%   bit for bit.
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
%     % I = 0.624713256427714 (pi/2 - Si(1)), err about 6e-15
%
%   This file holds the help text; the function itself is the compiled
%   module sine_power_tail.mex (Octave) or sine_power_tail.mexw64 (MATLAB
%   on Windows) in the same folder.
function varargout = sine_power_tail(varargin)
  error('sine_power_tail:notBuilt', ...
        'The compiled module sine_power_tail was not found beside this help file; build it with build_sine_power_tail.');
end
