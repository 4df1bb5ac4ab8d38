%COSINE_POWER_TAIL_ARRAY  Integral of x^(-s)*cos(x) from a to infinity, elementwise.
%   C = COSINE_POWER_TAIL_ARRAY(S, EPS, A)
%   [C, ERR] = COSINE_POWER_TAIL_ARRAY(S, EPS, A)
%   [C, ERR] = COSINE_POWER_TAIL_ARRAY(S, EPS, A, THREADS)
%   [C, ERR] = COSINE_POWER_TAIL_ARRAY(S, EPS, A, OPTION)
%   [C, ERR] = COSINE_POWER_TAIL_ARRAY(S, EPS, A, THREADS, OPTION)
%
%   computes, for each element,
%
%       C = integral from A to Inf of x^(-S) * cos(x) dx
%
%   to the relative error EPS, and ERR, an estimate of its absolute error,
%   by the methods of the accurate entry of SINE_POWER_TAIL_ARRAY (the two
%   integrals are the real and imaginary parts of one integral of
%   x^(-S)*exp(i*x), which those methods compute): by region of (S, A), a
%   closed form, a series or a continued fraction with its own error bound
%   (below). For S = 1, C is -Ci(A), Ci the cosine integral. Each element
%   of C and ERR depends on the corresponding elements of S, EPS and A
%   alone: the same bits whatever the shapes and the number of threads.
%
%   OPTION, the last argument (after A, or after THREADS): 'accurate',
%   the one option, a char row or a string, in any case; the same as no
%   option (there is no plain rule for the cosine tail).
%
%   Asked for C alone, it warns when any element's ERR is not >= 0 (not
%   converged, or NaN), once per call, with how many elements of how many,
%   under the identifier cosine_power_tail:array:notConverged (silence it
%   with WARNING('off', 'cosine_power_tail:array:notConverged')). Asked for
%   [C, ERR], it does not warn: ERR says which elements failed.
%
%   S, EPS and A are real double arrays of compatible sizes: in each
%   dimension their sizes are equal or 1, and a size of 1 is expanded to
%   the others (as for S + EPS + A). C and ERR have the expanded size, any
%   number of dimensions; an empty size gives empty results of that size.
%   Sparse arguments are taken as the full arrays they stand for (the
%   results are full). Single, integer, logical, char, complex and other
%   arguments are refused: convert them with DOUBLE first.
%
%   Threads: an array of N elements is split over min(THREADS, usable
%   cores, floor(sqrt(N/300))) threads (at least 1, the calling thread
%   among them), as SINE_POWER_TAIL_ARRAY's default: arrays under 1200
%   elements are computed on the calling thread alone, where threads would
%   cost more than they save.
%   The usable cores are the CPUs this process may run on. THREADS: [], Inf
%   or no THREADS argument, all usable cores; 1, the calling thread only;
%   any positive whole number of class double, at most that many. All
%   threads end before the call returns. A running call
%   cannot be interrupted (Ctrl-C acts only when it returns): split a very
%   large table into several calls.
%
%   Cost, in the recorded benchmark run (bench/results/report.md): an
%   element costs about what an element of SINE_POWER_TAIL_ARRAY does,
%   1.02 times the accurate entry's time at EPS = 1e-10 and at 1e-15 on
%   the benchmark table (1e5 values, S uniform in [0.1, 3], A log-uniform
%   in [1e-2, 1e3]; bench/regions.cpp, its table of the cosine entry:
%   medians of 1001 interleaved rounds on one core of an AMD EPYC, load
%   average 1.1). A call with three scalars, in any form (with THREADS,
%   OPTION or both; asked for C or for [C, ERR]), takes 1.7 to 2.3 times a
%   call [I, ERR] = SINE_POWER_TAIL(S, EPS, A) of the same scalars, 10.6
%   to 12.3 against 5.2 to 6.2 microseconds (medians of 401 interleaved
%   rounds, at S = 1, EPS = 1e-15, A cycling through 0.5, 1, 2 and 10, and
%   at S = 1, EPS = 1e-10, A = 1; bench/octave/bench_one_element_in_octave.m,
%   Octave 7.3 on the same AMD EPYC at a load average of 1.0). An option
%   written in another case than 'accurate' costs more: it takes the
%   function's full checks.
%
%   The methods, each with its own error bound
%   (quadrature/sine_power_tail_regions.h chooses, for both tails):
%     A = 0           the closed form Gamma(1 - S) sin(pi S/2) (S < 1);
%     integer S <= 0  the finite sum of repeated integration by parts (the
%                     exact Abel value; S = 0: -sin A, S = -1:
%                     -A sin A - cos A);
%     small A         the power series of cos integrated term by term, the
%                     pole at odd S taken with its term: A <= 2 (2.5 for
%                     S < 0) at every EPS, further at a looser EPS;
%     large A         the series of repeated integration by parts, from where
%                     it reaches (A from about 28 to 55 for S from -2.5 to 6
%                     at EPS = 1e-15);
%     the middle band a continued fraction of the incomplete gamma function
%                     (for S < 0 at S - floor(S), then a recurrence in S);
%                     for S above 1e6, the rule at the exact points on
%                     x^(-S-1)*sin(x) and C = S*I(S+1, A) - A^(-S)*sin(A).
%   Worst error at EPS = 1e-15 relative to |exact| + max(|A|, 1)^(-S) on
%   the regions' reference rows each serves (bench/accuracy
%   --cosine-regions; Linux, glibc):
%     A = 0, closed form              1.5e-16
%     integer S <= 0, finite sum      1.3e-16
%     small-a series                  1.7e-15
%     large-a series                  3.3e-16
%     continued fraction              2.4e-15
%     with the recurrence (S < 0)     7.5e-16
%
%   A name in brackets below is the line of bench/accuracy --figures (in
%   the source tree; its recorded output is bench/results/data/figures.tsv)
%   that measures the figure before it.
%
%   The cosine entry's outcomes:
%   C is accurate to about 1e-15, and to about 1e-14 in the middle band:
%     at EPS = 1e-15, wherever the exact value is a double,
%     |C - exact| <= 2e-14*|exact| + 5e-14*max(|A|, 1)^(-S), and
%     |C - exact| <= 2e-15*(|exact| + max(|A|, 1)^(-S)) where |A| <= 2,
%     |A| >= 60 or S is an integer <= 0 (on every row of the regions'
%     reference table: S from -6 to 6, A from 0 and 1e-300 to 1e300); the
%     second term is the absolute limit near a zero of the integral.
%   The sign of ERR is the status: ERR >= 0 bounds the error
%     (|C - exact| <= 2*ERR) at every EPS from 1e-4 to 1e-20; ERR < 0 only
%     where the rule serves and did not converge, NaN with a NaN C. At a
%     loose EPS a series stops early, once its bound is below EPS/4 of |C|
%     (of max(|A|, 1)^(-S) where |C| is below a quarter of that):
%     ERR <= EPS*|C| then says that EPS was met, as it does at
%     EPS = 1e-12 on 96 % of the benchmark table [cosine.meets_eps].
%   Both results are NaN when EPS is negative, zero, NaN, Inf or below
%     about 2e-323, when S is NaN or -Inf, or when A is NaN, Inf or -Inf;
%     and, at every EPS, when A < 0 and S is not an integer (S = Inf
%     included, however small |A|), when A < 0 and S is an integer >= 1
%     (the pole x = 0 lies inside the interval), and at A = 0 with S >= 1
%     (the integral diverges; S = Inf included). A < 0 with an integer
%     S <= 0 gives (-1)^(1-S) C(S, |A|), the Abel value, by the closed form
%     (for even S and |A| <= 2.5 by the small-a series, where the sum
%     cancels).
%   S = Inf: C is 0 with ERR 0 (exact) for A >= 1, and Inf with ERR -Inf
%     for 0 < A < 1.
%   Where the exact value exceeds the largest double (tiny A with S > 1,
%     e.g. S = 3, A = 5e-155; huge A with S < 0, e.g. S = -2, A = 1e155),
%     C is +-Inf with the value's sign and ERR = -Inf; where it is a double
%     (S = 2, A = 1e-308: about 1e308), C is that double.
%   Each call makes at most two calls of the rule, each of at most 429313
%     integrand evaluations (858626 in all), and at most 3771 terms of its
%     series and steps of its continued fraction and recurrence.
%   For S <= 0 the integral does not converge; the value returned is its
%     Abel limit, the limit as d -> 0+ of the integral of
%     exp(-d*x)*x^(-S)*cos(x) (-sin(A) for S = 0). For S above 1e6 in the
%     middle band the value comes from the rule, as for the accurate entry.
%
%   The number of elements in the first dimension of the result, and in
%   the other dimensions together, is at most 2147483647; the arguments
%   have at most 64 dimensions.
%
%   Errors (identifier: message; the words in capitals vary):
%     cosine_power_tail:array:nargin    cosine_power_tail_array takes 3 to
%                                       5 arguments (S, EPS, A, THREADS,
%                                       'accurate'); it was given N.
%     cosine_power_tail:array:nargout   cosine_power_tail_array returns at
%                                       most 2 results (C, ERR); N were
%                                       asked for.
%     cosine_power_tail:array:notReal   X must be a real double array; it
%                                       is CLASS.  (X is S, EPS or A;
%                                       CLASS is int32, single, complex
%                                       double, ...)
%     cosine_power_tail:array:sizes     The sizes of S (RxC), EPS (RxC) and
%                                       A (RxC) are not compatible: in each
%                                       dimension they must be equal or 1.
%     cosine_power_tail:array:dimensions  X has N dimensions;
%                                       cosine_power_tail_array takes at
%                                       most 64.
%     cosine_power_tail:array:threads   THREADS must be [], Inf or a
%                                       positive whole number of class
%                                       double.
%     cosine_power_tail:array:option    The option 'TEXT' is not known; the
%                                       one option is 'accurate'. (A value
%                                       that is not text is named by its
%                                       kind: a number of class double, a
%                                       cell array, ...)
%     cosine_power_tail:array:tooLarge  The result would have more than
%                                       2147483647 rows or columns.
%     cosine_power_tail:array:outOfMemory  The results, two arrays of size
%                                       RxCx..., do not fit in memory; split
%                                       the call into smaller ones.
%     cosine_power_tail:array:notBuilt  The compiled module ... was not
%                                       found.
%   Other errors of the host (an interrupted call, ...) pass unchanged.
%
%   Example:
%     a = logspace(-2, 2, 5);
%     Ci = -cosine_power_tail_array(1, 1e-15, a)          % the cosine integral
%     [C, err] = cosine_power_tail_array([0.5; 1.5], 1e-12, [1 10 100], 4)  % 2-by-3
%     F = @(w) cosine_power_tail_array(0.5, 1e-12, w);    % fzero, plot, ...
%
%   The compiled part is the module private/cosine_power_tail_array_kernel
%   (.mex in Octave, .mexw64 for MATLAB on Windows) beside this file.
%
%   See also SINE_POWER_TAIL_ARRAY, SINE_POWER_TAIL.
function [integral, estimate, varargout] = cosine_power_tail_array(s, epsilon, a, threads, option, varargin)
  % The common path, as in sine_power_tail_array.m: the option spelled in
  % lower case is read here; S, EPS, A, THREADS ([] without one), the mode
  % 1 (the one entry) and the option go to the compiled part's short form,
  % which computes one element of one-element real double arrays and
  % returns two empty results for others. Anything else, an element that
  % did not converge and any error take the path of both array functions,
  % private/power_tail_array_checked.m.
  try
    switch nargin
      case 5
        switch option
          case 'accurate'
            [integral, estimate] = cosine_power_tail_array_kernel(s, epsilon, a, threads, 1, option);
          otherwise
            integral = [];  % no element computed: the full checks read the option
            estimate = [];
        end
      case 4
        switch threads
          case 'accurate'
            [integral, estimate] = cosine_power_tail_array_kernel(s, epsilon, a, [], 1, threads);
          otherwise
            [integral, estimate] = cosine_power_tail_array_kernel(s, epsilon, a, threads, 1);
        end
      case 3
        [integral, estimate] = cosine_power_tail_array_kernel(s, epsilon, a, [], 1);
      otherwise
        integral = [];
        estimate = [];
    end
    if estimate >= 0 && nargout < 3
      return;
    end
  catch
    integral = [];  % the full checks give the error
    estimate = [];
  end
  if nargin < 3
    given = {};
  elseif nargin == 3
    given = {s, epsilon, a};
  elseif nargin == 4
    given = {s, epsilon, a, threads};
  else
    given = [{s, epsilon, a, threads, option}, varargin];
  end
  [integral, estimate] = power_tail_array_checked(struct('name', 'cosine_power_tail', 'result', 'C', ...
      'options', {{'accurate'}}, 'modes', 1), nargin, nargout, integral, estimate, given{:});
end
