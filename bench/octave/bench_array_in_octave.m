% bench_array_in_octave (out_dir, quick)
%
% Throughput of a table of (s, a) in this one Octave session: a for loop
% over sine_power_tail, arrayfun over sine_power_tail, and
% sine_power_tail_array with THREADS = 1, 2, 4, 8, ... and all online
% cores. The table: 100000 pairs drawn with a fixed seed, s uniform in
% [0.1, 3] and a log-uniform in [1e-2, 1e3], at eps = 1e-10 and 1e-15.
%
% Each round computes the whole table once with every contender, in an
% order that rotates from round to round; the ratios are taken within a
% round (to arrayfun, and to sine_power_tail_array on one thread) and
% reported as median, min and max over the rounds. sine_power_tail_array
% runs with its default (the accurate entry, whose values are not the
% scalar entry's): the loop's and arrayfun's results are compared bit for
% bit with each other, and those of sine_power_tail_array on every thread
% count with each other (a warning if not).
%
% Writes out_dir/array_throughput.tsv, one line per method, eps and thread
% count, with the columns
%   method  eps  threads  elements  rounds
%   calls_per_second_median  calls_per_second_min  calls_per_second_max
%   vs_arrayfun_median  vs_arrayfun_min  vs_arrayfun_max
%   vs_one_thread_median  vs_one_thread_min  vs_one_thread_max
%   cores_online  load_before  load_after
%   cpu_us_per_element_median  busy_share_median  busy_share_min
%   busy_share_max
% method is loop, arrayfun or array; threads is 1 for loop and arrayfun;
% vs_one_thread is throughput over that of array with 1 thread; load_* are
% the 1-minute load averages (/proc/loadavg) before the first and after the
% last round at that eps. cpu_us_per_element is the process's CPU time
% over the round's elements (cputime, which counts every thread of the
% process); busy_share is that CPU time over wall time x threads, the share
% of the time the threads were running. quick: 300 pairs, one round (a
% smoke test of the script; its figures mean nothing).
function bench_array_in_octave (out_dir, quick)
  if (quick)
    n = 300;
    rounds = 1;
  else
    n = 100000;
    rounds = 5;
  endif
  rand ("state", 11);
  s = 0.1 + 2.9 * rand (1, n);
  a = 10 .^ (-2 + 5 * rand (1, n));
  cores = nproc ();
  threads = unique ([2 .^ (0:floor (log2 (cores))), cores]);
  names = [{"loop", "arrayfun"}, arrayfun(@(t) sprintf ("array %d", t), threads, "UniformOutput", false)];
  thread_of = [1, 1, threads];

  fid = fopen (fullfile (out_dir, "array_throughput.tsv"), "w");
  fprintf (fid, "method\teps\tthreads\telements\trounds\tcalls_per_second_median\tcalls_per_second_min\tcalls_per_second_max\tvs_arrayfun_median\tvs_arrayfun_min\tvs_arrayfun_max\tvs_one_thread_median\tvs_one_thread_min\tvs_one_thread_max\tcores_online\tload_before\tload_after\tcpu_us_per_element_median\tbusy_share_median\tbusy_share_min\tbusy_share_max\n");
  for eps_value = [1e-10, 1e-15]
    load_before = load_average ();
    seconds = zeros (rounds, numel (names));
    cpu_seconds = seconds;
    reference = {[], []};  % the scalar entry's bits, sine_power_tail_array's
    for r = 1:rounds
      order = circshift (1:numel (names), [0, r - 1]);
      for j = order
        cpu_start = cputime ();
        tic ();
        [I, err] = run_method (j, thread_of(j), s, eps_value, a);
        seconds(r, j) = toc ();
        cpu_seconds(r, j) = cputime () - cpu_start;
        bits = num2hex ([I(:); err(:)]);
        entry = 1 + (j > 2);
        if (isempty (reference{entry}))
          reference{entry} = bits;
        elseif (! isequal (bits, reference{entry}))
          warning ("bench_array_in_octave: %s gives other bits than the first contender of its entry", names{j});
        endif
      endfor
    endfor
    load_after = load_average ();
    rate = n ./ seconds;
    to_arrayfun = rate ./ rate(:, 2);
    to_one_thread = rate ./ rate(:, 3);
    busy = cpu_seconds ./ (seconds .* thread_of);
    for j = 1:numel (names)
      method = strtok (names{j});
      fprintf (fid, "%s\t%g\t%d\t%d\t%d\t%.6g\t%.6g\t%.6g\t%.4g\t%.4g\t%.4g\t%.4g\t%.4g\t%.4g\t%d\t%.2f\t%.2f\t%.4g\t%.3f\t%.3f\t%.3f\n",
               method, eps_value, thread_of(j), n, rounds,
               median (rate(:, j)), min (rate(:, j)), max (rate(:, j)),
               median (to_arrayfun(:, j)), min (to_arrayfun(:, j)), max (to_arrayfun(:, j)),
               median (to_one_thread(:, j)), min (to_one_thread(:, j)), max (to_one_thread(:, j)),
               cores, load_before, load_after, 1e6 * median (cpu_seconds(:, j)) / n,
               median (busy(:, j)), min (busy(:, j)), max (busy(:, j)));
    endfor
  endfor
  fclose (fid);
endfunction

function [I, err] = run_method (j, threads, s, eps_value, a)
  switch (j)
    case 1
      I = zeros (size (s));
      err = I;
      for k = 1:numel (s)
        [I(k), err(k)] = sine_power_tail (s(k), eps_value, a(k));
      endfor
    case 2
      [I, err] = arrayfun (@sine_power_tail, s, eps_value * ones (size (s)), a);
    otherwise
      [I, err] = sine_power_tail_array (s, eps_value, a, threads);
  endswitch
endfunction
