% bench_one_element_in_octave (out_dir, quick)
%
% The cost of a one-element call of sine_power_tail_array in this one Octave
% session, against the scalar entry, both asked for two results with the
% same real double scalars:
%   [I, E] = sine_power_tail_array (1, 1e-15, a)
%   [I, E] = sine_power_tail (1, 1e-15, a)
% with a cycling through 0.5, 1, 2 and 10 from call to call (the calls an
% fzero on f = @(a) sine_power_tail_array (1, 1e-15, a) makes).
%
% Each round times a short batch of each in turn (the order alternating
% from round to round) and takes their ratio, array over scalar; the report
% is the median and quartiles of the ratios over the rounds, and the
% medians of the times per call. The results of both are compared bit for
% bit once (a warning if not).
%
% Writes out_dir/one_element.tsv, one line with the columns
%   rounds  calls_per_batch
%   ratio_median  ratio_q25  ratio_q75  ratio_min  ratio_max
%   array_us_median  scalar_us_median  cores_online  load_before  load_after
% load_* are the 1-minute load averages (/proc/loadavg) before the first
% and after the last round. quick: 3 rounds of 20 calls (a smoke test of
% the script; its figures mean nothing).
function bench_one_element_in_octave (out_dir, quick)
  if (quick)
    rounds = 3;
    calls = 20;
  else
    rounds = 401;
    calls = 200;
  endif
  points = [0.5, 1, 2, 10];
  a = points(mod (0:calls - 1, numel (points)) + 1);
  [I1, E1] = arrayfun (@(x) sine_power_tail_array (1, 1e-15, x), points);
  [I2, E2] = arrayfun (@(x) sine_power_tail (1, 1e-15, x), points);
  if (! isequal (num2hex ([I1, E1]'), num2hex ([I2, E2]')))
    warning ("bench_one_element_in_octave: the two entries give other bits");
  endif

  load_before = load_average ();
  seconds = alternating_rounds (rounds, @(j) batch (j, a));
  load_after = load_average ();
  ratio = seconds(:, 1) ./ seconds(:, 2);
  q = quartiles (ratio);

  fid = fopen (fullfile (out_dir, "one_element.tsv"), "w");
  fprintf (fid, "rounds\tcalls_per_batch\tratio_median\tratio_q25\tratio_q75\tratio_min\tratio_max\tarray_us_median\tscalar_us_median\tcores_online\tload_before\tload_after\n");
  fprintf (fid, "%d\t%d\t%.4g\t%.4g\t%.4g\t%.4g\t%.4g\t%.4g\t%.4g\t%d\t%.2f\t%.2f\n", rounds, calls,
           q(2), q(1), q(3), min (ratio), max (ratio), 1e6 * median (seconds(:, 1)) / calls,
           1e6 * median (seconds(:, 2)) / calls, nproc (), load_before, load_after);
  fclose (fid);
endfunction

% Seconds for one batch: contender 1 is sine_power_tail_array, 2 the scalar
% entry, each called once per element of a. The two loops are written out:
% a call through a function handle would add its own cost to every call.
function t = batch (j, a)
  if (j == 1)
    tic ();
    for k = 1:numel (a)
      [I, E] = sine_power_tail_array (1, 1e-15, a(k));
    endfor
    t = toc ();
  else
    tic ();
    for k = 1:numel (a)
      [I, E] = sine_power_tail (1, 1e-15, a(k));
    endfor
    t = toc ();
  endif
endfunction
