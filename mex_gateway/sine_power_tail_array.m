%SINE_POWER_TAIL_ARRAY  Integral of x^(-s)*sin(x) from a to infinity, elementwise.
%   I = SINE_POWER_TAIL_ARRAY(S, EPS, A)
%   [I, ERR] = SINE_POWER_TAIL_ARRAY(S, EPS, A)
%   [I, ERR] = SINE_POWER_TAIL_ARRAY(S, EPS, A, THREADS)
%   [I, ERR] = SINE_POWER_TAIL_ARRAY(S, EPS, A, OPTION)
%   [I, ERR] = SINE_POWER_TAIL_ARRAY(S, EPS, A, THREADS, OPTION)
%
%   computes, for each element,
%
%       I = integral from A to Inf of x^(-S) * sin(x) dx
%
%   to the relative error EPS, and ERR, an estimate of its absolute error,
%   by the accurate entry (below): by region of (S, A), a closed form, a
%   series or a continued fraction with its own error bound (the
%   double-exponential rule of SINE_POWER_TAIL only where none serves). Each
%   element of I and ERR depends on the corresponding elements of S, EPS
%   and A alone: the same bits whatever the shapes and the number of
%   threads. See HELP SINE_POWER_TAIL for what the values mean (ERR < 0:
%   not converged; NaN for EPS <= 0, S NaN, A Inf, ...), and the accurate
%   entry's outcomes below for where they differ.
%
%   The accurate entry is the default since version 0.2.0. Up to 0.1.0
%   the default was the plain rule, which OPTION 'plain' still gives: the
%   results of a call without an option change with 0.2.0, in their last
%   digits at small A and far more at large A, where the plain rule loses
%   its digits to the rounding of its points or does not converge (the
%   table of worst errors below).
%
%   OPTION, the last argument (after A, or after THREADS): a char row or a
%   string, in any case.
%     'accurate'  the accurate entry: the same as no option.
%     'plain'     the plain rule: each element of I and ERR is bit for bit
%                 what [I, ERR] = SINE_POWER_TAIL(S, EPS, A) returns for
%                 the corresponding elements.
%
%   Asked for I alone, it warns when any element's ERR is not >= 0 (not
%   converged, or NaN), once per call, with how many elements of how many,
%   under the identifier sine_power_tail:array:notConverged (silence it
%   with WARNING('off', 'sine_power_tail:array:notConverged')). Asked for
%   [I, ERR], it does not warn: ERR says which elements failed.
%
%   S, EPS and A are real double arrays of compatible sizes: in each
%   dimension their sizes are equal or 1, and a size of 1 is expanded to
%   the others (as for S + EPS + A). I and ERR have the expanded size, any
%   number of dimensions; an empty size gives empty results of that size.
%   Sparse arguments are taken as the full arrays they stand for (the
%   results are full). Single, integer, logical, char, complex and other
%   arguments are refused: convert them with DOUBLE first (single and
%   integer values convert exactly).
%
%   Threads: an array of N elements is split over min(THREADS, usable
%   cores, floor(sqrt(N/K))) threads (at least 1, the calling thread among
%   them), K = 300 for the accurate entry and 32 with 'plain', whose
%   elements cost more: arrays under 1200 elements (128 with 'plain') are
%   computed on the calling thread alone, where threads would cost more
%   than they save.
%   The usable cores are the CPUs this process may run on (as nproc counts
%   them, e.g. 2 under taskset -c 0,1). THREADS: [], Inf or no THREADS
%   argument, all usable cores; 1, the calling thread only; any positive
%   whole number of class double, at most that many (more than the usable
%   cores gives the usable cores). All threads end before the call returns.
%   On a machine shared with others, pass THREADS to leave them cores.
%
%   Cost, in the recorded benchmark run (bench/results/report.md: its
%   sections on a table by sine_power_tail_array, on one-element calls and
%   its small tables' targets; Octave 7.3 on an AMD EPYC with 15 cores, at
%   a load average of 1.0 to 1.3 there): a table of 1e5 random elements
%   (S uniform in [0.1, 3], A log-uniform in [1e-2, 1e3]) takes 0.16
%   microseconds per element on one thread at EPS = 1e-10 and 0.24 at
%   1e-15, 24 and 20 times the rate of ARRAYFUN over SINE_POWER_TAIL, and
%   runs 4.1 and 5.7 times as fast on 15 threads. A small table stays on
%   the calling thread: 1000 elements take the same time with all cores
%   as with one thread (a ratio of 1.00 at both EPS), 3000 elements 0.79
%   times at EPS = 1e-10 (0.65 at 1e-15); with 'plain' 1000 elements take
%   0.41 times (0.36) and 3000 0.25 (0.21). A call with three scalars (as
%   the F of the example below makes for fzero), in any form (with THREADS,
%   OPTION or both; asked for I or for [I, ERR]), takes 1.7 to 2.7 times a
%   call [I, ERR] = SINE_POWER_TAIL(S, EPS, A) of the same scalars, 10.6 to
%   14.8 against 5.2 to 6.2 microseconds (medians of 401 interleaved
%   rounds, at S = 1, EPS = 1e-15, A cycling through 0.5, 1, 2 and 10, and
%   at S = 1, EPS = 1e-10, A = 1). An option written in another case than
%   'plain' or 'accurate' costs more: it takes the function's full checks.
%   A running call cannot be interrupted (Ctrl-C acts only when it
%   returns): split a very large table into several calls.
%
%   The accurate entry (the default) computes each element by the
%   cheapest of these methods that meets its promise, each with its own
%   error bound (quadrature/sine_power_tail_regions.h chooses):
%     A = 0           the closed form Gamma(1 - S) cos(pi S/2) (S < 2);
%     integer S <= 0  the finite sum of repeated integration by parts (the
%                     exact Abel value; S = -1: A cos A - sin A);
%     small A         the power series of sin integrated term by term, the
%                     pole at even S taken with its term: A <= 2 (2.5 for
%                     S < 0) at every EPS, further at a looser EPS;
%     large A         the series of repeated integration by parts, from where
%                     it reaches (A from about 28 to 55 for S from -2.5 to 6
%                     at EPS = 1e-15, 18 to 42 at 1e-10);
%     the middle band a continued fraction of the incomplete gamma function
%                     (for S < 0 at S - floor(S), then a recurrence in S);
%                     the rule at the exact points only for S above 1e6.
%   Worst error at EPS = 1e-15 relative to |exact| + max(|A|, 1)^(-S) on
%   the reference rows each serves, accurate / plain call on the same rows
%   (bench/accuracy --regions; Linux, glibc):
%     A = 0, closed form              1.9e-16 / NaN from S = 1.92
%     integer S <= 0, finite sum      3.1e-16 / 7.9e-12 (median)
%     small-a series                  1.6e-15 / not converged at tiny A
%     large-a series                  2.5e-16 / not converged from about A = 1e10
%     continued fraction              2.6e-15 / 3.1e-14
%     with the recurrence (S < 0)     2.9e-16 / 3.7e-8
%   On the benchmark table (1e5 values, S uniform in [0.1, 3], A
%   log-uniform in [1e-2, 1e3]) an element takes 0.079 of the plain call's
%   time at EPS = 1e-10 and 0.083 at 1e-15, no integrand evaluation (the
%   rule's node table serves its rare calls) (bench/regions.cpp in the
%   recorded benchmark run, the first rows of its section on the accurate
%   entry by regions: medians of 1001 interleaved rounds on one core of an
%   AMD EPYC, load average 1.1).
%
%   A name in brackets below is the line of bench/accuracy --figures (in
%   the source tree; its recorded output is bench/results/data/figures.tsv)
%   that measures the figure before it.
%
%   The accurate entry's outcomes:
%   I is accurate to about 1e-15, and to about 1e-14 in the middle band:
%     at EPS = 1e-15, wherever the exact value is a double,
%     |I - exact| <= 2e-14*|exact| + 5e-14*max(|A|, 1)^(-S), and
%     |I - exact| <= 2e-15*(|exact| + max(|A|, 1)^(-S)) where |A| <= 2,
%     |A| >= 60 or S is an integer <= 0 (on every reference row: S from -4
%     to 6, A from 0 and 1e-300 to 1e300); the second term is the absolute
%     limit near a zero of the integral.
%   The sign of ERR is the status, as for the plain call, and ERR >= 0
%     bounds the error (|I - exact| <= 2*ERR) at every EPS from 1e-4 to
%     1e-20. At a loose EPS a series stops early, once its bound is below
%     EPS/4 of |I| (of max(|A|, 1)^(-S) where |I| is below a quarter of
%     that): ERR <= EPS*|I| then says that EPS was met, as it does at
%     EPS = 1e-12 on 96 % of the benchmark table [accurate.meets_eps].
%   Both results are NaN when EPS is negative, zero, NaN, Inf or below
%     about 2e-323, when S is NaN or -Inf, or when A is NaN, Inf or -Inf;
%     and, at every EPS, when A < 0 and S is not an integer (S = Inf
%     included, however small |A|), when A < 0 and S is an integer >= 2
%     (the pole x = 0 lies inside the interval), and at A = 0 with S >= 2
%     (the integral diverges). A < 0 with S = 1 gives pi - I(1, |A|), with
%     that call's ERR plus the rounding of the difference; A < 0 with an
%     integer S <= 0 gives (-1)^S I(S, |A|), the Abel value, by the closed
%     form (for odd S and |A| <= 2.5 by the small-a series, where the sum
%     cancels).
%   S = Inf: I is 0 with ERR 0 (exact) for A >= 1, and Inf with ERR -Inf
%     for 0 <= A < 1 (as for the plain call).
%   Where the exact value exceeds the largest double (tiny A with S > 2,
%     e.g. S = 4, A = 1e-300; huge A with S < 0, e.g. S = -2, A = 1e155),
%     I is +-Inf with the value's sign and ERR = -Inf; where it is a double
%     (S = -2, A = 1.5e153: about 1.5e306), I is that double.
%   Each call makes at most two calls of the rule, each of at most 429313
%     integrand evaluations (858626 in all), and at most 3771 terms of its
%     series and steps of its continued fraction and recurrence.
%   S above 1e6 in the middle band, and the Abel limit for S <= 0: as for
%     the plain call.
%
%   The number of elements in the first dimension of the result, and in
%   the other dimensions together, is at most 2147483647; the arguments
%   have at most 64 dimensions.
%
%   Errors (identifier: message; the words in capitals vary):
%     sine_power_tail:array:nargin    sine_power_tail_array takes 3 to 5
%                                     arguments (S, EPS, A, THREADS,
%                                     'plain' or 'accurate'); it was
%                                     given N.
%     sine_power_tail:array:nargout   sine_power_tail_array returns at most
%                                     2 results (I, ERR); N were asked for.
%     sine_power_tail:array:notReal   X must be a real double array; it is
%                                     CLASS.  (X is S, EPS or A; CLASS is
%                                     int32, single, complex double, ...)
%     sine_power_tail:array:sizes     The sizes of S (RxC), EPS (RxC) and A
%                                     (RxC) are not compatible: in each
%                                     dimension they must be equal or 1.
%     sine_power_tail:array:dimensions  X has N dimensions;
%                                     sine_power_tail_array takes at most 64.
%     sine_power_tail:array:threads   THREADS must be [], Inf or a positive
%                                     whole number of class double.
%     sine_power_tail:array:option    The option 'TEXT' is not known; the
%                                     options are 'plain' and 'accurate'.
%                                     (A value that is not text is named by
%                                     its kind: a number of class double,
%                                     a cell array, ...)
%     sine_power_tail:array:tooLarge  The result would have more than
%                                     2147483647 rows or columns.
%     sine_power_tail:array:outOfMemory  The results, two arrays of size
%                                     RxCx..., do not fit in memory; split
%                                     the call into smaller ones.
%     sine_power_tail:array:notBuilt  The compiled module ... was not found.
%   Other errors of the host (an interrupted call, ...) pass unchanged.
%
%   Example:
%     s = linspace(0.5, 3, 6);
%     I = sine_power_tail_array(s, 1e-12, 1)          % 1-by-6
%     f = @(a) sine_power_tail_array(1, 1e-15, a);    % works with fzero,
%     a0 = fzero(@(a) f(a) - 0.5, 1)                  % plot, arrayfun ...
%     [I, err] = sine_power_tail_array(s', 1e-10, [1 10 100], 4)  % 6-by-3
%     [Ip, errp] = sine_power_tail_array(1, 1e-15, 1e6, 'plain')  % the bits
%                                       % of SINE_POWER_TAIL(1, 1e-15, 1e6)
%   In Octave, demo sine_power_tail_array plots I against A for a few S,
%   and the default against 'plain' at large A.
%
%   For the integral from A to Inf of x^(-S) * sin(W*x) dx with W > 0
%   (x = y/W): [I, ERR] = SINE_POWER_TAIL_ARRAY(S, EPS, W.*A), then
%   W.^(S-1) .* I with the error estimate W.^(S-1) .* ERR.
%
%   The compiled part is the module private/sine_power_tail_array_kernel
%   (.mex in Octave, .mexw64 for MATLAB on Windows) beside this file.
%
%   See also SINE_POWER_TAIL.
function [integral, estimate, varargout] = sine_power_tail_array(s, epsilon, a, threads, option, varargin)
  % The common path, with the fewest statements (in Octave each costs about
  % a tenth of the scalar entry's whole call). The options spelled in lower
  % case are read here; S, EPS, A, THREADS ([] without one), the mode of
  % the option (0 the plain rule, 1 the accurate entry) and the option go
  % to the compiled part's short form (two results). It checks that the
  % option is text (an Octave switch takes the numbers of its characters
  % for it too) and, for three one-element real double arrays, full or
  % sparse, checks THREADS and computes the element; for others it returns
  % two empty results. Anything else, an element that did not converge and
  % any error take the path of both array functions,
  % private/power_tail_array_checked.m: tables, the warning, and the full
  % checks, which give each error in its order.
  try
    switch nargin
      case 5
        switch option
          case 'accurate'
            [integral, estimate] = sine_power_tail_array_kernel(s, epsilon, a, threads, 1, option);
          case 'plain'
            [integral, estimate] = sine_power_tail_array_kernel(s, epsilon, a, threads, 0, option);
          otherwise
            integral = [];  % no element computed: the full checks read the option
            estimate = [];
        end
      case 4
        switch threads
          case 'accurate'
            [integral, estimate] = sine_power_tail_array_kernel(s, epsilon, a, [], 1, threads);
          case 'plain'
            [integral, estimate] = sine_power_tail_array_kernel(s, epsilon, a, [], 0, threads);
          otherwise
            [integral, estimate] = sine_power_tail_array_kernel(s, epsilon, a, threads, 1);
        end
      case 3
        [integral, estimate] = sine_power_tail_array_kernel(s, epsilon, a, [], 1);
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
  [integral, estimate] = power_tail_array_checked(struct('name', 'sine_power_tail', 'result', 'I', ...
      'options', {{'plain', 'accurate'}}, 'modes', [0 1]), nargin, nargout, integral, estimate, given{:});
end

%!demo
%! ## I(s, a) against a for a few s, by the default (the accurate entry),
%! ## then the default against 'plain' at large a, where the plain rule's
%! ## points a + x are rounded to the doubles near a.  Without a display
%! ## (octave-cli) each figure is printed to a PNG file in tempdir, which
%! ## is then deleted.
%! headless = ! have_window_system ();
%! visible = get (0, "defaultfigurevisible");
%! warnings = [];
%! unwind_protect
%!   if (headless)
%!     set (0, "defaultfigurevisible", "off");
%!     ## gnuplot is the toolkit octave-cli has; a PNG needs no Ghostscript
%!     warnings = [warning("off", "Octave:gnuplot-graphics"), warning("off", "print:nogs")];
%!   endif
%!   s = [0.25; 0.5; 1; 1.5];
%!   a = linspace (0, 20, 401);
%!   I = sine_power_tail_array (s, 1e-15, a);   # 4-by-401, by implicit expansion
%!   figures = figure ();
%!   plot (a, I);
%!   grid on;
%!   xlabel ("a");
%!   ylabel ("I(s, a)");
%!   title ("I(s, a) = integral from a to Inf of x^{-s} sin(x) dx");
%!   legend (arrayfun (@(x) sprintf ("s = %g", x), s, "UniformOutput", false));
%!
%!   A = logspace (2, 11, 361);
%!   [I, err] = sine_power_tail_array (1, 1e-15, A);
%!   [Ip, errp] = sine_power_tail_array (1, 1e-15, A, "plain");
%!   converged = errp >= 0;
%!   figures(end+1) = figure ();
%!   loglog (A(converged), abs (Ip(converged) - I(converged)) ./ abs (I(converged)), ".", ...
%!           A(converged), errp(converged) ./ abs (I(converged)), "o", ...
%!           A, max (err ./ abs (I), 1e-17), "-");
%!   grid on;
%!   ylim ([1e-17, 1e3]);
%!   xlabel ("a");
%!   ylabel ("relative to |I| (the default's I)");
%!   title ("s = 1, eps = 1e-15: 'plain' against the default");
%!   legend ("'plain', converged: its error", "'plain': its ERR", "default: its ERR", ...
%!           "location", "northwest");
%!   printf ("s = 1, eps = 1e-15: 'plain' converged at %d of %d values of a from 1e2 to 1e11,\n",
%!           nnz (converged), numel (A));
%!   printf ("differing from the default by up to %.1e of |I| (the default's ERR: up to %.1e).\n",
%!           max (abs (Ip(converged) - I(converged)) ./ abs (I(converged))), max (err ./ abs (I)));
%!   if (headless)
%!     for k = 1:numel (figures)
%!       file = [tempname() ".png"];
%!       if (strcmp (graphics_toolkit (figures(k)), "gnuplot"))
%!         print (figures(k), "-dpngcairo", file);
%!       else
%!         print (figures(k), "-dpng", file);
%!       endif
%!       found = dir (file);
%!       printf ("figure %d printed to %s (%d bytes), then deleted\n", k, file, found.bytes);
%!       delete (file);
%!       close (figures(k));
%!     endfor
%!   endif
%! unwind_protect_cleanup
%!   set (0, "defaultfigurevisible", visible);
%!   if (! isempty (warnings))
%!     warning (warnings);
%!   endif
%! end_unwind_protect
