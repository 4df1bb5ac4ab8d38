% Tests of sine_power_tail_array for its Octave package. make_octave_package.sh
% appends them to the package's sine_power_tail_array.m, after the function,
% where `pkg test sine_power_tail` and `test sine_power_tail_array` find
% them. In this tree, with the built modules on the path:
%   test packaging/octave/tests/sine_power_tail_array.tst
%
% The expected elements are sine_power_tail's, bit for bit (the function's
% promise); its values themselves are sine_power_tail's tests' business.

%!test
%! ## A row with a column: 3-by-4, each element sine_power_tail's.
%! s = [0.5 1 2.5 -1];
%! a = [0; 1; -2];
%! [I, err] = sine_power_tail_array (s, 1e-12, a);
%! assert (size (I), [3 4]);
%! assert (size (err), [3 4]);
%! for i = 1:3
%!   for j = 1:4
%!     [Iij, eij] = sine_power_tail (s(j), 1e-12, a(i));
%!     assert (num2hex ([I(i, j), err(i, j)]), num2hex ([Iij, eij]));
%!   endfor
%! endfor

%!test
%! ## 3000 elements on 1 and on 4 threads: the same bits; N-d and empty sizes.
%! s = 0.1 + mod (0:2999, 29) / 10;
%! [I1, e1] = sine_power_tail_array (s, 1e-10, 1, 1);
%! [I4, e4] = sine_power_tail_array (s, 1e-10, 1, 4);
%! assert (num2hex ([I1(:); e1(:)]), num2hex ([I4(:); e4(:)]));
%! assert (size (sine_power_tail_array (1, 1e-10, ones (1, 1, 3))), [1 1 3]);
%! assert (size (sine_power_tail_array ([1; 2], 1e-10, zeros (1, 0))), [2 0]);

%!error id=sine_power_tail:array:nargin sine_power_tail_array (1, 1e-15);
%!error id=sine_power_tail:array:nargout [a, b, c] = sine_power_tail_array (1, 1e-15, 1);
%!error id=sine_power_tail:array:notReal sine_power_tail_array (int32 (1), 1e-15, 1);
%!error id=sine_power_tail:array:sizes sine_power_tail_array ([1 2], 1e-15, [1 2 3]);
%!error id=sine_power_tail:array:threads sine_power_tail_array (1, 1e-15, 1, 0);
%!warning id=sine_power_tail:array:notConverged sine_power_tail_array (1, 1e-15, [1 1e300]);
