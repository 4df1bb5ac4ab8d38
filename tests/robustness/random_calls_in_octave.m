% failures = random_calls_in_octave(cases_file, calls)
% Makes CALLS calls of sine_power_tail, sine_power_tail_array and
% cosine_power_tail_array (and their compiled parts) in this session, each a row of the module's case table
% (tests/gateway_cases.txt) drawn at random (fixed seed): valid calls with
% ordinary and special values, wrong argument and result counts, and every
% kind of argument that is not what the function takes. Checks that
%   - every call does what its row expects (gateway_case_problem);
%   - every call that returns gives results bit-identical to what the first
%     call of the same row returned;
%   - the resident memory (VmRSS) after a warm-up does not grow.
% Prints a line per failure and "N passed, M failed"; returns the number of
% failures. Needs tests/octave on the path.
function failures = random_calls_in_octave(cases_file, calls)
  rand('state', 6);
  [cases, errors] = read_gateway_cases(cases_file);
  % Rows of the array functions with more than 1000 result elements are
  % left to gateway_cases_in_octave: their check alone takes 0.1 s.
  large = arrayfun(@(c) any(strcmp(c.expected, {'same', 'plain'})) && ...
                        prod(str2double(strsplit(c.words{1}, 'x'))) > 1000, cases);
  cases = cases(~large);
  n = numel(cases);
  first = cell(1, n);
  failures = 0;
  warm_up = min(5000, floor(calls / 5));
  rss_start = resident_kb();  % (its first call loads what it uses)
  rss_max = 0;
  for k = 1:calls
    i = floor(rand() * n) + 1;
    [problem, results] = gateway_case_problem(cases(i), errors);
    if isempty(problem) && any(strcmp(cases(i).expected, {'value', 'exactly', 'result', 'same', 'plain'}))
      bits = num2hex(cell2mat(cellfun(@(r) r(:), results(:), 'UniformOutput', false)));
      if isempty(first{i})
        first{i} = bits;
      elseif ~isequal(bits, first{i})
        problem = sprintf('results %s differ from the first call''s %s', ...
                          mat2str([results{:}], 17), mat2str(hex2num(first{i}), 17));
      end
    end
    if ~isempty(problem)
      failures += 1;
      if failures <= 20
        printf('FAIL call %d (row %s): %s\n', k, cases(i).name, problem);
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
  printf('%d calls drawn from %d rows; resident memory %d kB after %d calls, at most %d kB later\n', ...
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
