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
%        1e-15 gives full double precision in about a hundred evaluations.
%   A    lower limit of integration.
%
%   ERR >= 0  the refinement converged; |INTEGRAL - exact| is about ERR.
%   ERR <  0  it stopped after its eight passes without converging; the
%             magnitude is its last convergence measure and INTEGRAL is the
%             last pass's value. -Inf means its sums overflowed.
%
%   Both results are NaN when EPS is negative, zero, NaN, Inf or below about
%   2e-323, when S is NaN, when A is Inf, or when A < 0 and S is not an
%   integer (x^(-S) is not real there). Where the integral diverges at 0
%   (A = 0 and S >= 2) the sums overflow: INTEGRAL is NaN or Inf and ERR is
%   NaN or -Inf. ERR >= 0 always comes with a finite INTEGRAL.
%
%   For S <= 0 the integral does not converge; the value returned is its
%   Abel limit, the limit as d -> 0+ of the integral of
%   exp(-d*x)*x^(-S)*sin(x) (cos(A) for S = 0).
%
%   For large A accuracy is limited by the rounding of the points A + x:
%   about 1e-12 relative at A = 1e3 and 3e-10 at A = 1e6.
%
%   Errors (identifier: message):
%     MyToolbox:arrayProduct:nrhs       3 inputs required.
%     MyToolbox:arrayProduct:nlhs       2 outputs required.
%     MyToolbox:arrayProduct:notScalar  Input multiplier must be a scalar.
%
%   Example:
%     [I, err] = sine_power_tail(1, 1e-15, 1)
%     % I = 0.624713256427714 (pi/2 - Si(1)), err about 6e-15
%
%   This file holds the help text; the function itself is the compiled
%   module sine_power_tail.mex (Octave) or sine_power_tail.mexw64 (MATLAB
%   on Windows) in the same folder.
function varargout = sine_power_tail(varargin)
  error('MyToolbox:sine_power_tail:notBuilt', ...
        'The compiled module sine_power_tail was not found beside this help file; build it with build_sine_power_tail.');
end
