% bench_small_tables_in_octave (out_dir, quick)
%
% Small tables in this one Octave session: sine_power_tail_array on all
% usable cores (THREADS = []) against the calling thread alone
% (THREADS = 1), for tables of 1000 and 3000 pairs drawn as in
% bench_array_in_octave (a fixed seed, s uniform in [0.1, 3], a
% log-uniform in [1e-2, 1e3]), at eps = 1e-10 and 1e-15, by the default
% (the accurate entry) and by 'plain', whose elements cost about ten times
% as much.
%
% Each round times a short batch of calls of each in turn (the order
% alternating from round to round; the batch's number of calls is set once,
% from the fastest of three one-thread calls, so that the one-thread batch
% takes about 20 ms) and takes their ratio,
% all threads over one thread; the report is the median and quartiles of
% the ratios over the rounds, and the medians of the times per call. The
% results of both are compared bit for bit once (a warning if not).
%
% Writes out_dir/small_tables.tsv, one line per table size, eps and mode,
% with the columns
%   elements  eps  mode  rounds  calls_per_batch
%   ratio_median  ratio_q25  ratio_q75  ratio_min  ratio_max
%   all_threads_ms_median  one_thread_ms_median  cores_online
%   load_before  load_after
% ratio is the time on all usable cores over the time on one thread;
% load_* are the 1-minute load averages (/proc/loadavg) before the first
% and after the last round of that line. quick: 3 rounds of one call (a
% smoke test of the script; its figures mean nothing).
function bench_small_tables_in_octave (out_dir, quick)
  if (quick)
    rounds = 3;
  else
    rounds = 201;
  endif
  batch_seconds = 0.02;
  fid = fopen (fullfile (out_dir, "small_tables.tsv"), "w");
  fprintf (fid, "elements\teps\tmode\trounds\tcalls_per_batch\tratio_median\tratio_q25\tratio_q75\tratio_min\tratio_max\tall_threads_ms_median\tone_thread_ms_median\tcores_online\tload_before\tload_after\n");
  for n = [1000, 3000]
    rand ("state", 11);
    s = 0.1 + 2.9 * rand (1, n);
    a = 10 .^ (-2 + 5 * rand (1, n));
    for eps_value = [1e-10, 1e-15]
      for mode = {"default", "plain"}
        option = {};
        if (strcmp (mode{1}, "plain"))
          option = {"plain"};
        endif
        [I1, E1] = sine_power_tail_array (s, eps_value, a, 1, option{:});
        [I2, E2] = sine_power_tail_array (s, eps_value, a, [], option{:});
        if (! isequal (num2hex ([I1(:); E1(:)]), num2hex ([I2(:); E2(:)])))
          warning ("bench_small_tables_in_octave: %d elements at %g: all threads give other bits than one", n, eps_value);
        endif
        calls = 1;
        if (! quick)
          one_call = min (arrayfun (@(k) batch (2, 1, s, eps_value, a, option), 1:3));
          calls = max (1, round (batch_seconds / one_call));
        endif
        load_before = load_average ();
        seconds = alternating_rounds (rounds, @(j) batch (j, calls, s, eps_value, a, option));
        load_after = load_average ();
        ratio = seconds(:, 1) ./ seconds(:, 2);
        q = quartiles (ratio);
        fprintf (fid, "%d\t%g\t%s\t%d\t%d\t%.4g\t%.4g\t%.4g\t%.4g\t%.4g\t%.4g\t%.4g\t%d\t%.2f\t%.2f\n", n, eps_value,
                 mode{1}, rounds, calls, q(2), q(1), q(3), min (ratio), max (ratio), 1e3 * median (seconds(:, 1)) / calls,
                 1e3 * median (seconds(:, 2)) / calls, nproc (), load_before, load_after);
      endfor
    endfor
  endfor
  fclose (fid);
endfunction

% Seconds for one batch of calls: contender 1 on all usable cores, 2 on
% the calling thread alone; option {} (the default) or {'plain'}.
function t = batch (j, calls, s, eps_value, a, option)
  if (j == 1)
    threads = [];
  else
    threads = 1;
  endif
  tic ();
  for k = 1:calls
    [I, E] = sine_power_tail_array (s, eps_value, a, threads, option{:});
  endfor
  t = toc ();
endfunction
