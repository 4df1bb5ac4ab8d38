% failures = random_calls_in_octave(calls)
% Makes CALLS calls of sine_power_tail in this session, drawn at random
% (fixed seed) from a table of valid and invalid argument lists: wrong
% argument and result counts, every class Octave can pass (single, the
% integer classes, logical, char, cell, struct, function handle), complex,
% sparse, empty, non-scalar and N-d arrays, and valid calls with ordinary
% and special values. Checks that
%   - every invalid call raises exactly the error its first failing check
%     prescribes (argument count, result count, then each argument a real
%     double scalar), with identifier and message;
%   - every valid call returns two real 1-by-1 doubles, bit-identical to
%     what the first call with the same arguments returned;
%   - the resident memory (VmRSS) after a warm-up does not grow.
% Prints a line per failure and "N passed, M failed"; returns the number of
% failures. Needs tests/octave (host_error_problem) on the path.
function failures = random_calls_in_octave(calls)
  rand('state', 6);
  cases = make_cases();
  n = numel(cases);
  first = cell(1, n);
  failures = 0;
  warm_up = min(5000, floor(calls / 5));
  rss_start = resident_kb();  % (its first call loads what it uses)
  rss_max = 0;
  for k = 1:calls
    i = floor(rand() * n) + 1;
    c = cases{i};
    out = cell(1, c.nout);
    raised = false;
    try
      if c.nout == 0
        sine_power_tail(c.args{:});
      else
        [out{:}] = sine_power_tail(c.args{:});
      end
    catch err
      raised = true;
    end

    problem = '';
    if isempty(c.expected)
      if raised
        problem = sprintf('raised %s "%s"', err.identifier, err.message);
      elseif ~all(cellfun(@(r) isa(r, 'double') && isreal(r) && ~issparse(r) ...
                                && isequal(size(r), [1 1]), out))
        problem = 'results are not real 1-by-1 doubles';
      else
        bits = num2hex([out{:}]);
        if isempty(first{i})
          first{i} = bits;
        elseif ~isequal(bits, first{i})
          problem = sprintf('results %s differ from the first call''s %s', ...
                            mat2str([out{:}], 17), mat2str(hex2num(first{i}), 17));
        end
      end
    else
      problem = host_error_problem(raised, err, c.expected);
    end
    if ~isempty(problem)
      failures += 1;
      if failures <= 20
        printf('FAIL call %d (case %d: %s): %s\n', k, i, c.name, problem);
      end
    end

    if k == warm_up
      rss_start = resident_kb();
    elseif k > warm_up && mod(k, 1000) == 0
      rss_max = max(rss_max, resident_kb());
    end
  end

  % Growth allowed after the warm-up: far less than what keeping one
  % 1-by-1 array per call would take.
  slack_kb = 1024;
  growth = rss_max - rss_start;
  printf('%d calls of %d cases; resident memory %d kB after %d calls, at most %d kB later\n', ...
         calls, n, rss_start, warm_up, rss_max);
  if growth > slack_kb
    failures += 1;
    printf('FAIL resident memory grew by %d kB (allowed %d kB)\n', growth, slack_kb);
  end
  printf('%d passed, %d failed\n', calls + 1 - failures, failures);
end

function kb = resident_kb()
  status = fileread('/proc/self/status');
  kb = str2double(regexp(status, 'VmRSS:\s*(\d+)', 'tokens', 'once'){1});
end

% The error a call must raise ('' for none), in the order of the checks.
function expected = expected_error(args, nout)
  expected = '';
  if numel(args) ~= 3
    expected = 'nrhs';
  elseif nout ~= 2
    expected = 'nlhs';
  else
    for k = 1:3
      v = args{k};
      if ~(isa(v, 'double') && isreal(v) && numel(v) == 1)
        expected = 'notScalar';
        return;
      end
    end
  end
end

function c = new_case(name, args, nout)
  c = struct('name', name, 'args', {args}, 'nout', nout, ...
             'expected', expected_error(args, nout));
end

function cases = make_cases()
  s_values = [1, 0.5, 0, -1, 2, 1.5, 3, 10, NaN, Inf, -Inf, -0, 5e-324, 1e300];
  eps_values = [1e-15, 1e-12, 1e-6, 0.1, 1, 2.2313016014842995, 10, ...
                331.15451958692302, 331.15451958692307, 1e300, 0, -0, ...
                -1e-10, NaN, Inf, 1.9762625833649862e-323, 1e-100];
  a_values = [1, 0, -1, 10, 1e6, Inf, -Inf, NaN, -0, 5e-324, -1e-10, 1e-300];
  pick = @(v) v(floor(rand() * numel(v)) + 1);
  valid = @() {pick(s_values), pick(eps_values), pick(a_values)};

  cases = {};
  for k = 1:150
    cases{end + 1} = new_case('valid', valid(), 2);
  end
  % Costly valid calls: the smallest eps the rule accepts (all passes).
  cases{end + 1} = new_case('smallest_eps', {1, 2.4703282292062327e-323, 1}, 2);
  cases{end + 1} = new_case('smallest_eps_pole', {3, 2.4703282292062327e-323, 0}, 2);
  % Sparse and 1-by-1-by-1 doubles are real double scalars.
  cases{end + 1} = new_case('sparse', {sparse(1), 1e-15, sparse(0)}, 2);
  cases{end + 1} = new_case('sparse_empty_element', {1, 1e-15, sparse(1, 1)}, 2);
  cases{end + 1} = new_case('range', {1:1, 1e-15, ones(1, 1, 1)}, 2);

  % Arguments that are not real double scalars, each at every position.
  bad = {single(1), int8(1), uint8(1), int16(1), uint16(1), int32(1), ...
         uint32(1), int64(1), uint64(1), true, 'a', '', {1}, {}, ...
         struct('a', 1), struct('a', {}), @sin, complex(1, 0), 1 + 2i, ...
         sparse(1i), [1 2], [1; 2], [], zeros(1, 0), zeros(1, 1, 2), ...
         ones(2, 2, 2), single(NaN), sparse([1 2]), NaN(1, 1, 0)};
  for b = 1:numel(bad)
    for position = 1:3
      args = valid();
      args{position} = bad{b};
      cases{end + 1} = new_case(sprintf('bad_%s_at_%d', class(bad{b}), position), args, 2);
    end
  end

  % Wrong counts: 0 to 6 arguments (some of them bad), 0 to 4 results.
  for nargs = 0:6
    for nout = 0:4
      if nargs == 3 && nout == 2
        continue;
      end
      args = [valid(), valid(), valid()](1:nargs);
      if nargs > 0 && rand() < 0.5
        args{floor(rand() * nargs) + 1} = bad{floor(rand() * numel(bad)) + 1};
      end
      cases{end + 1} = new_case(sprintf('%d_args_%d_results', nargs, nout), args, nout);
    end
  end
end
