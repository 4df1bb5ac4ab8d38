% bench_in_octave (cases_file, reference_file, out_dir, quick)
%
% The module sine_power_tail (on the path) against Octave's own integral
% and quadgk, in this one session, on the benchmark cases of cases_file
% (bench/bench_cases.inc) with their values from reference_file
% (harness/reference/sine_power_tail_values.inc).
%
% Every integrator is asked for the relative error eps with the absolute
% tolerance eps*|I|, I the reference value:
%   sine_power_tail (s, eps, a)
%   integral (f, a, Inf, "RelTol", eps, "AbsTol", eps*|I|)
%   quadgk (f, a, Inf, "RelTol", eps, "AbsTol", eps*|I|)
% with f = @(x) x.^(-s) .* sin (x).
%
% Writes to out_dir:
%   octave_timing.tsv          eps = 1e-6, 1e-10, 1e-15, every method: time
%                              per call (median over batches of many calls),
%                              integrand evaluations, value, achieved
%                              relative error, reported error, warnings
%   octave_work_precision.tsv  quadgk at eps = 1e-2 ... 1e-15: the same
%                              columns without timing
%
% One call per case, with warnings enabled and captured, gives the value,
% the reported error and the warnings; a second one, through
% counted_sine_power, the evaluations. The timed batches run with warnings
% disabled, so that printing them is not timed. quick: one batch of one call
% (a smoke test of the whole script; its times mean nothing).
function bench_in_octave (cases_file, reference_file, out_dir, quick)
  cases = read_cases (cases_file, reference_file);
  if (quick)
    batches = 1;
    batch_seconds = 0;
  else
    batches = 7;
    batch_seconds = 0.05;
  endif
  timed_eps = [1e-6, 1e-10, 1e-15];
  methods = {"module", "integral", "quadgk"};

  fid = fopen (fullfile (out_dir, "octave_timing.tsv"), "w");
  fprintf (fid, "method\ts\ta\teps\tevaluations\tcalls_per_batch\tbatches\tseconds_per_call\tvalue\trel_err\treported_err\twarnings\n");
  for i = 1:numel (cases)
    for eps_value = timed_eps
      for j = 1:numel (methods)
        r = measure (methods{j}, cases(i), eps_value);
        [seconds, calls] = time_per_call (methods{j}, cases(i), eps_value, batches, batch_seconds);
        fprintf (fid, "%s\t%.17g\t%.17g\t%g\t%d\t%d\t%d\t%.6e\t%.17g\t%.6e\t%.6e\t%s\n",
                 methods{j}, cases(i).s, cases(i).a, eps_value, r.evaluations, calls,
                 batches, seconds, r.value, r.rel_err, r.reported_err, r.warnings);
      endfor
    endfor
  endfor
  fclose (fid);

  fid = fopen (fullfile (out_dir, "octave_work_precision.tsv"), "w");
  fprintf (fid, "method\ts\ta\teps\tevaluations\tvalue\trel_err\treported_err\twarnings\n");
  for i = 1:numel (cases)
    for k = 2:15
      eps_value = str2double (sprintf ("1e-%d", k));  % the same double as the C++ side's
      r = measure ("quadgk", cases(i), eps_value);
      fprintf (fid, "%s\t%.17g\t%.17g\t%g\t%d\t%.17g\t%.6e\t%.6e\t%s\n", "quadgk",
               cases(i).s, cases(i).a, eps_value, r.evaluations, r.value, r.rel_err,
               r.reported_err, r.warnings);
    endfor
  endfor
  fclose (fid);
endfunction

% The cases {s, a} of cases_file with the values {s, a, "I(s, a)"} of
% reference_file, as a struct array.
function cases = read_cases (cases_file, reference_file)
  wanted = regexp (fileread (cases_file), '^\{([^,]+), ([^,}]+)\},', "tokens", "lineanchors");
  rows = regexp (fileread (reference_file), '\{([^,]+), ([^,]+), "([^"]+)"\}', "tokens");
  table = cellfun (@(r) str2double (r(1:2)), rows, "UniformOutput", false);
  table = vertcat (table{:});
  cases = struct ("s", {}, "a", {}, "reference", {});
  for k = 1:numel (wanted)
    sa = str2double (wanted{k});
    row = find (table(:, 1) == sa(1) & table(:, 2) == sa(2), 1);
    if (isempty (row))
      error ("bench_in_octave: case s=%g a=%g is not in %s", sa(1), sa(2), reference_file);
    endif
    cases(end+1) = struct ("s", sa(1), "a", sa(2), "reference", str2double (rows{row}{3}));
  endfor
  if (isempty (cases))
    error ("bench_in_octave: no cases in %s", cases_file);
  endif
endfunction

% One call of the method with integrand f: value and reported error (NaN
% where the method reports none).
function [value, reported_err] = call_method (method, f, c, eps_value)
  abstol = eps_value * abs (c.reference);
  switch (method)
    case "module"
      [value, reported_err] = sine_power_tail (c.s, eps_value, c.a);
    case "integral"
      value = integral (f, c.a, Inf, "RelTol", eps_value, "AbsTol", abstol);
      reported_err = NaN;
    case "quadgk"
      [value, reported_err] = quadgk (f, c.a, Inf, "RelTol", eps_value, "AbsTol", abstol);
  endswitch
endfunction

function r = measure (method, c, eps_value)
  global bench_evaluations
  s = c.s;
  f = @(x) x .^ (-s) .* sin (x);
  output = evalc ("[value, reported_err] = call_method (method, f, c, eps_value);");
  r.value = value;
  r.reported_err = reported_err;
  r.rel_err = abs (value - c.reference) / abs (c.reference);
  messages = regexp (output, '^warning: (.*)$', "tokens", "lineanchors", "dotexceptnewline");
  messages = cellfun (@(m) strtrim (m{1}), messages, "UniformOutput", false);
  messages = unique (messages(! strcmp (messages, "called from")));
  r.warnings = strjoin (messages, " | ");
  if (strcmp (method, "module"))
    r.evaluations = NaN;  % counted by the C++ benchmarks, which run the same core
  else
    bench_evaluations = 0;
    state = warning ("off", "all");
    call_method (method, @(x) counted_sine_power (x, s), c, eps_value);
    warning (state);
    r.evaluations = bench_evaluations;
  endif
endfunction

% Median over batches of the time per call; each batch runs enough calls
% to take about batch_seconds. Each method is called directly in its own
% loop, so that no dispatching of ours is timed with it.
function [seconds, calls] = time_per_call (method, c, eps_value, batches, batch_seconds)
  s = c.s;
  a = c.a;
  abstol = eps_value * abs (c.reference);
  f = @(x) x .^ (-s) .* sin (x);
  state = warning ("off", "all");
  t0 = tic ();
  call_method (method, f, c, eps_value);
  single_call = toc (t0);
  calls = max (1, ceil (batch_seconds / max (single_call, 1e-9)));
  per_call = zeros (batches, 1);
  for b = 1:batches
    switch (method)
      case "module"
        t0 = tic ();
        for k = 1:calls
          [value, err] = sine_power_tail (s, eps_value, a);
        endfor
      case "integral"
        t0 = tic ();
        for k = 1:calls
          value = integral (f, a, Inf, "RelTol", eps_value, "AbsTol", abstol);
        endfor
      case "quadgk"
        t0 = tic ();
        for k = 1:calls
          [value, err] = quadgk (f, a, Inf, "RelTol", eps_value, "AbsTol", abstol);
        endfor
    endswitch
    per_call(b) = toc (t0) / calls;
  endfor
  warning (state);
  seconds = median (per_call);
endfunction
