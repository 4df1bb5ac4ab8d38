% Tests of sine_power_tail_array for its Octave package. make_octave_package.sh
% appends them to the package's sine_power_tail_array.m, after the function,
% where `pkg test sine_power_tail` and `test sine_power_tail_array` find
% them. In this tree, with the built modules on the path:
%   test packaging/octave/tests/sine_power_tail_array.tst
%
% With 'plain' the expected elements are sine_power_tail's, bit for bit
% (the function's promise); without an option, the accurate entry's, which
% 'accurate' gives too. An installed package cannot read the tree's
% reference table, so its values are written here: I(1, a) = pi/2 - Si(a)
% at a = 1e6 and 1e12 from mpmath, the reference table's rows {1, 1000000}
% and {1, 1e12} (harness/reference/sine_power_tail_values.inc), where the
% plain rule is off by about 3e-10 relative and does not converge.

%!test
%! ## Without an option, the accurate entry: about 14 digits at large a.
%! [I, err] = sine_power_tail_array (1, 1e-15, [1e6, 1e12]);
%! assert (I, [9.36751777537769113490497622885e-7, 7.91446301852279031351387741724e-13], -1e-13);
%! assert (all (err >= 0));
%! [Ia, erra] = sine_power_tail_array (1, 1e-15, [1e6, 1e12], 'ACCURATE');
%! assert (num2hex ([Ia, erra]), num2hex ([I, err]));
%! ## One element, in each form: the same bits.
%! [I1, err1] = sine_power_tail_array (1, 1e-15, 1e6);
%! [I2, err2] = sine_power_tail_array (1, 1e-15, 1e6, 2, 'accurate');
%! [I3, err3] = sine_power_tail_array (1, 1e-15, 1e6, 'accurate');
%! [I4, err4] = sine_power_tail_array (1, 1e-15, 1e6, 2);
%! assert (num2hex ([I1, err1; I2, err2; I3, err3; I4, err4]), num2hex (repmat ([I(1), err(1)], 4, 1)));

%!test
%! ## 'plain', a row with a column: 3-by-4, each element sine_power_tail's.
%! s = [0.5 1 2.5 -1];
%! a = [0; 1e6; -2];
%! [I, err] = sine_power_tail_array (s, 1e-12, a, 'plain');
%! assert (size (I), [3 4]);
%! assert (size (err), [3 4]);
%! for i = 1:3
%!   for j = 1:4
%!     [Iij, eij] = sine_power_tail (s(j), 1e-12, a(i));
%!     assert (num2hex ([I(i, j), err(i, j)]), num2hex ([Iij, eij]));
%!     [I1, e1] = sine_power_tail_array (s(j), 1e-12, a(i), 1, 'plain');
%!     assert (num2hex ([I1, e1]), num2hex ([Iij, eij]));
%!   endfor
%! endfor

%!test
%! ## 3000 elements on 1 and on 4 threads: the same bits in both modes;
%! ## N-d and empty sizes.
%! s = 0.1 + mod (0:2999, 29) / 10;
%! for option = {{}, {'plain'}}
%!   [I1, e1] = sine_power_tail_array (s, 1e-10, 1000, 1, option{1}{:});
%!   [I4, e4] = sine_power_tail_array (s, 1e-10, 1000, 4, option{1}{:});
%!   assert (num2hex ([I1(:); e1(:)]), num2hex ([I4(:); e4(:)]));
%! endfor
%! assert (size (sine_power_tail_array (1, 1e-10, ones (1, 1, 3))), [1 1 3]);
%! assert (size (sine_power_tail_array ([1; 2], 1e-10, zeros (1, 0), 'plain')), [2 0]);

%!error id=sine_power_tail:array:nargin sine_power_tail_array (1, 1e-15);
%!error id=sine_power_tail:array:nargout [a, b, c] = sine_power_tail_array (1, 1e-15, 1);
%!error id=sine_power_tail:array:notReal sine_power_tail_array (int32 (1), 1e-15, 1);
%!error id=sine_power_tail:array:sizes sine_power_tail_array ([1 2], 1e-15, [1 2 3]);
%!error id=sine_power_tail:array:threads sine_power_tail_array (1, 1e-15, 1, 0);
%!error id=sine_power_tail:array:threads sine_power_tail_array (1, 1e-15, 1, 0, 'plain');
%!error <options are 'plain' and 'accurate'> sine_power_tail_array (1, 1e-15, 1, 'fast');
%!warning id=sine_power_tail:array:notConverged sine_power_tail_array (1, 1e-15, [1 NaN]);
%!warning id=sine_power_tail:array:notConverged sine_power_tail_array (1, 1e-15, [1 1e300], 'plain');
