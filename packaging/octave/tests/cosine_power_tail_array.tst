% Tests of cosine_power_tail_array for its Octave package. make_octave_package.sh
% appends them to the package's cosine_power_tail_array.m, after the
% function, where `pkg test sine_power_tail` and `test cosine_power_tail_array`
% find them. In this tree, with the built modules on the path:
%   test packaging/octave/tests/cosine_power_tail_array.tst
%
% An installed package cannot read the tree's reference table, so its
% values are written here, from mpmath at 40 digits: C(1, a) = -Ci(a) at
% a = 1 and 60 (mpmath's ci), C(0.5, 0) = sqrt(pi/2); and the closed form
% C(0, a) = -sin(a).

%!test
%! ## The cosine integral, a = 0 and the closed form at s = 0.
%! [C, err] = cosine_power_tail_array (1, 1e-15, [1, 60]);
%! assert (C, [-0.337403922900968134662646203889, 0.00481324337744321528887234385245], -2e-15);
%! assert (all (err >= 0));
%! assert (cosine_power_tail_array (0.5, 1e-15, 0), 1.25331413731550025120788264241, -2e-15);
%! a = [0.5, 2, 10, 1e6];
%! assert (cosine_power_tail_array (0, 1e-15, a), -sin (a), 4 * eps);
%! ## One element, in each form: the same bits; 'accurate' in any case.
%! [C1, e1] = cosine_power_tail_array (1.5, 1e-12, 3);
%! [C2, e2] = cosine_power_tail_array (1.5, 1e-12, 3, 2, 'accurate');
%! [C3, e3] = cosine_power_tail_array (1.5, 1e-12, 3, 'ACCURATE');
%! [C4, e4] = cosine_power_tail_array (1.5, 1e-12, [3, 4], 1);
%! assert (num2hex ([C1, e1; C2, e2; C3, e3; C4(1), e4(1)]), num2hex (repmat ([C1, e1], 4, 1)));

%!test
%! ## A row with a column: 3-by-4; 3000 elements on 1 and on 4 threads,
%! ## the same bits; N-d and empty sizes.
%! [C, err] = cosine_power_tail_array ([0.5 1 2.5 -1], 1e-12, [0.5; 1e6; 2]);
%! assert (size (C), [3 4]);
%! assert (all (err(:) >= 0));
%! s = 0.1 + mod (0:2999, 29) / 10;
%! [C1, e1] = cosine_power_tail_array (s, 1e-10, 1000, 1);
%! [C4, e4] = cosine_power_tail_array (s, 1e-10, 1000, 4);
%! assert (num2hex ([C1(:); e1(:)]), num2hex ([C4(:); e4(:)]));
%! assert (size (cosine_power_tail_array (1, 1e-10, ones (1, 1, 3))), [1 1 3]);
%! assert (size (cosine_power_tail_array ([1; 2], 1e-10, zeros (1, 0))), [2 0]);

%!test
%! ## a = 0 with s >= 1, and a < 0 but for an integer s <= 0: NaN.
%! [C, err] = cosine_power_tail_array ([1, 2, 0.5], 1e-15, [0, -1, -1]);
%! assert (all (isnan ([C, err])));
%! assert (cosine_power_tail_array (-1, 1e-15, -2), -2 * sin (2) - cos (2), -2e-15);

%!error id=cosine_power_tail:array:nargin cosine_power_tail_array (1, 1e-15);
%!error id=cosine_power_tail:array:nargout [a, b, c] = cosine_power_tail_array (1, 1e-15, 1);
%!error id=cosine_power_tail:array:notReal cosine_power_tail_array (int32 (1), 1e-15, 1);
%!error id=cosine_power_tail:array:sizes cosine_power_tail_array ([1 2], 1e-15, [1 2 3]);
%!error id=cosine_power_tail:array:threads cosine_power_tail_array (1, 1e-15, 1, 0);
%!error <the one option is 'accurate'> cosine_power_tail_array (1, 1e-15, 1, 'plain');
%!warning id=cosine_power_tail:array:notConverged cosine_power_tail_array (1, 1e-15, [1 0]);
