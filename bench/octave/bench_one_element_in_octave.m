% bench_one_element_in_octave (out_dir, quick)
%
% The cost of a one-element call of sine_power_tail_array and of
% cosine_power_tail_array in every form in this one Octave session, against
% the scalar entry asked for two results with the same real double scalars:
%   sine_power_tail_array (s, eps, a)          and with THREADS 4,
%   sine_power_tail_array (s, eps, a, 'plain')     'accurate',
%   sine_power_tail_array (s, eps, a, 4, 'plain')  and 4, 'accurate',
%   cosine_power_tail_array (s, eps, a)        and with THREADS 4,
%   cosine_power_tail_array (s, eps, a, 'accurate')  and 4, 'accurate',
% each asked for one result (I) and for two ([I, E]), against
%   [I, E] = sine_power_tail (s, eps, a)
% in two cases: s = 1, eps = 1e-15 with a cycling through 0.5, 1, 2 and 10
% from call to call (the calls an fzero on
% f = @(a) sine_power_tail_array (1, 1e-15, a) makes), and s = 1,
% eps = 1e-10, a = 1.
%
% Each round times, for each form and case in a order that rotates from
% round to round, a short batch of that form and one of the scalar entry
% in turn (the order of the two alternating from round to round), and
% takes their ratio, form over scalar; the report is the median and
% quartiles of the ratios over the rounds, and the medians of the times per
% call. Every form's results are compared bit for bit once: those of
% 'plain' with the scalar entry's, the others with the array function's
% own for a table of the same elements (the accurate entry, or the cosine
% entry; a warning if not).
%
% Writes out_dir/one_element.tsv, one line per case and form, with the
% columns
%   s  eps  a  form  results  rounds  calls_per_batch
%   ratio_median  ratio_q25  ratio_q75  ratio_min  ratio_max
%   array_us_median  scalar_us_median  same_bits  cores_online
%   load_before  load_after  function
% where a lists the values a cycles through (comma-separated), form the
% arguments after A as written in the call ("-" for none), results the
% results asked for (1 or 2), same_bits "yes" or "no"; load_* are the
% 1-minute load averages (/proc/loadavg) before the first and after the
% last round. quick: 3 rounds of 20 calls (a smoke test of the script; its
% figures mean nothing).
function bench_one_element_in_octave (out_dir, quick)
  if (quick)
    rounds = 3;
    calls = 20;
  else
    rounds = 401;
    calls = 200;
  endif
  cases = struct ("s", {1, 1}, "eps", {1e-15, 1e-10}, "points", {[0.5, 1, 2, 10], 1});
  functions = {"sine_power_tail_array", {"", ", 4", ", 'plain'", ", 'accurate'", ", 4, 'plain'", ", 4, 'accurate'"};
               "cosine_power_tail_array", {"", ", 4", ", 'accurate'", ", 4, 'accurate'"}};
  contenders = struct ("function", {}, "case_index", {}, "form", {}, "results", {}, "code", {}, "same_bits", {});
  for fn = 1:rows (functions)
    name = functions{fn, 1};
    forms = functions{fn, 2};
    for c = 1:numel (cases)
      for f = 1:numel (forms)
        for results = [1, 2]
          contenders(end + 1) = struct ("function", name, "case_index", c, "form", forms{f}, "results", results, ...
                                        "code", loop_code (name, results, forms{f}), ...
                                        "same_bits", same_bits (name, cases(c), forms{f}, results));
          if (! contenders(end).same_bits)
            warning ("bench_one_element_in_octave: %s (%g, %g, a%s) gives other bits", ...
                     name, cases(c).s, cases(c).eps, forms{f});
          endif
        endfor
      endfor
    endfor
  endfor
  scalar_code = loop_code ("", 0, "");

  load_before = load_average ();
  n = numel (contenders);
  seconds = zeros (rounds, n, 2);  % (round, contender, 1 the form or 2 the scalar entry)
  for r = 1:rounds
    for j = circshift (1:n, [0, r - 1])
      c = cases(contenders(j).case_index);
      a = c.points(mod (0:calls - 1, numel (c.points)) + 1);
      order = [1, 2];
      if (mod (r, 2) == 0)
        order = [2, 1];
      endif
      for k = order
        if (k == 1)
          seconds(r, j, 1) = batch (contenders(j).code, c.s, c.eps, a);
        else
          seconds(r, j, 2) = batch (scalar_code, c.s, c.eps, a);
        endif
      endfor
    endfor
  endfor
  load_after = load_average ();

  fid = fopen (fullfile (out_dir, "one_element.tsv"), "w");
  fprintf (fid, "s\teps\ta\tform\tresults\trounds\tcalls_per_batch\tratio_median\tratio_q25\tratio_q75\tratio_min\tratio_max\tarray_us_median\tscalar_us_median\tsame_bits\tcores_online\tload_before\tload_after\tfunction\n");
  words = {"no", "yes"};
  for j = 1:n
    c = cases(contenders(j).case_index);
    ratio = seconds(:, j, 1) ./ seconds(:, j, 2);
    q = quartiles (ratio);
    form = regexprep (contenders(j).form, "^, ", "");
    if (isempty (form))
      form = "-";
    endif
    fprintf (fid, "%g\t%g\t%s\t%s\t%d\t%d\t%d\t%.4g\t%.4g\t%.4g\t%.4g\t%.4g\t%.4g\t%.4g\t%s\t%d\t%.2f\t%.2f\t%s\n", ...
             c.s, c.eps, strjoin (arrayfun (@(x) sprintf ("%g", x), c.points, "UniformOutput", false), ","), ...
             form, contenders(j).results, rounds, calls, q(2), q(1), q(3), min (ratio), max (ratio), ...
             1e6 * median (seconds(:, j, 1)) / calls, 1e6 * median (seconds(:, j, 2)) / calls, ...
             words{contenders(j).same_bits + 1}, nproc (), load_before, load_after, contenders(j).function);
  endfor
  fclose (fid);
endfunction

% The code of one batch: the call once per element of a, timed. results 0
% is the scalar entry ([I, E] = sine_power_tail (s, eps_value, a(k))); 1
% and 2 the array function name asked for I or [I, E], with the arguments
% form after A. The loop is written out as text and run by eval, the same
% way for every contender: a call through a function handle or a cell of
% arguments would add its own cost to every call.
function code = loop_code (name, results, form)
  switch (results)
    case 0
      call = "[I, E] = sine_power_tail (s, eps_value, a(k));";
    case 1
      call = sprintf ("I = %s (s, eps_value, a(k)%s);", name, form);
    case 2
      call = sprintf ("[I, E] = %s (s, eps_value, a(k)%s);", name, form);
  endswitch
  code = ["tic (); for k = 1:numel (a), " call " endfor; t = toc ();"];
endfunction

% Seconds for one batch of code (loop_code) with these arguments.
function t = batch (code, s, eps_value, a)
  eval (code);
endfunction

% Whether the form's one-element calls of the function name at the case's
% points give the bits they promise: with 'plain' the scalar entry's,
% otherwise the function's own for a table of the same points (two of each,
% so that the table is not one element), the accurate entry's or the cosine
% entry's. With one result, the integral alone.
function yes = same_bits (name, c, form, results)
  mine = zeros (2, numel (c.points));
  for k = 1:numel (c.points)
    [mine(1, k), mine(2, k)] = eval (sprintf ("%s (%.17g, %.17g, %.17g%s)", ...
                                              name, c.s, c.eps, c.points(k), form));
    if (results == 1)
      mine(2, k) = eval (sprintf ("%s (%.17g, %.17g, %.17g%s)", name, c.s, c.eps, c.points(k), form));
    endif
  endfor
  if (! isempty (strfind (form, "plain")))
    [I, E] = arrayfun (@(x) sine_power_tail (c.s, c.eps, x), c.points);
  else
    [I, E] = feval (name, c.s, c.eps, [c.points; c.points]);
  endif
  theirs = [I(1, :); E(1, :)];
  if (results == 1)
    theirs(2, :) = theirs(1, :);
  endif
  yes = isequal (num2hex (mine(:)), num2hex (theirs(:)));
endfunction
