% Tests of sine_power_tail for its Octave package. make_octave_package.sh
% appends them to the package's sine_power_tail.m, after the function, where
% `pkg test sine_power_tail` and `test sine_power_tail` find them. In this
% tree, with a built module on the path:
%   test packaging/octave/tests/sine_power_tail.tst
%
% An installed package cannot read the tree's reference table, so the
% values are written here: I(1, 0) = Si(Inf) = pi/2 in closed form, and
% I(1, 1) = pi/2 - Si(1) = 0.624713256427713604289968377817 from mpmath
% (Si(1) = 0.946083070367183014941353313823), the reference table's row
% {1, 1} (harness/reference/sine_power_tail_values.inc).

%!test
%! ## Closed form: the integral of sin(x)/x from 0 to Inf is pi/2.
%! [I, err] = sine_power_tail (1, 1e-15, 0);
%! assert (I, pi / 2, -2e-15);
%! assert (err >= 0 && err < 1e-13);

%!test
%! ## The help text's example, pi/2 - Si(1): converged (err >= 0).
%! [I, err] = sine_power_tail (1, 1e-15, 1);
%! assert (I, 0.624713256427713604289968377817, -2e-15);
%! assert (err >= 0 && err < 1e-13);

%!test
%! ## An invalid eps: NaN in both results.
%! [I, err] = sine_power_tail (1, -1, 1);
%! assert (isnan (I) && isnan (err));

%!error id=MyToolbox:arrayProduct:nrhs [I, err] = sine_power_tail (1, 1e-15);
%!error id=MyToolbox:arrayProduct:nlhs I = sine_power_tail (1, 1e-15, 1);
%!error id=MyToolbox:arrayProduct:notScalar [I, err] = sine_power_tail ([1 2], 1e-15, 1);
