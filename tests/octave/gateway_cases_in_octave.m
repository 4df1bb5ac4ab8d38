% failures = gateway_cases_in_octave(cases_file)
% Runs the calls of the module's case table (tests/gateway_cases.txt) in
% this Octave session, and checks `help sine_power_tail`. Prints a line per
% failure and "N passed, M failed"; returns the number of failures.
function failures = gateway_cases_in_octave(cases_file)
  passed = 0;
  failures = 0;
  lines = strsplit(fileread(cases_file), "\n");
  for k = 1:numel(lines)
    line = strtrim(lines{k});
    if isempty(line) || line(1) == '#'
      continue;
    end
    arrow = strfind(line, '->');
    expected = strsplit(strtrim(line(arrow + 2:end)));
    words = strsplit(strtrim(line(1:arrow - 1)));
    name = words{1};
    results = str2double(words{2});
    args = cellfun(@argument, words(3:end), 'UniformOutput', false);
    problem = run_case(results, args, expected);
    if isempty(problem)
      passed += 1;
    else
      failures += 1;
      printf('FAIL %s: %s\n', name, problem);
    end
  end

  text = evalc('help sine_power_tail');
  for phrase = {'[INTEGRAL, ERR] = SINE_POWER_TAIL(S, EPS, A)', 'ERR <  0', ...
                'NaN', 'Abel limit', 'Example'}
    if isempty(strfind(text, phrase{1}))
      failures += 1;
      printf('FAIL help: no "%s" in the help text\n', phrase{1});
    else
      passed += 1;
    end
  end
  printf('%d passed, %d failed\n', passed, failures);
end

function value = argument(word)
  switch word
    case 'pair',    value = [1 2];
    case 'complex', value = complex(1, 2);
    case 'int32',   value = int32(1);
    case 'logical', value = true;
    case 'empty',   value = [];
    otherwise,      value = str2double(word);
  end
end

function problem = run_case(results, args, expected)
  problem = '';
  out = cell(1, results);
  try
    if results == 0
      sine_power_tail(args{:});
    else
      [out{:}] = sine_power_tail(args{:});
    end
    raised = false;
  catch err
    raised = true;
  end
  if strcmp(expected{1}, 'value')
    if raised
      problem = sprintf('raised %s "%s"', err.identifier, err.message);
      return;
    end
    reference = str2double(expected{2});
    [integral, estimate] = out{:};
    if ~(isa(integral, 'double') && isreal(integral) && isequal(size(integral), [1 1]) ...
         && isa(estimate, 'double') && isreal(estimate) && isequal(size(estimate), [1 1]))
      problem = 'results are not real 1-by-1 doubles';
    elseif ~(abs(integral - reference) <= 2e-15 * abs(reference))
      problem = sprintf('integral %.17g, expected %.17g', integral, reference);
    elseif ~(estimate > 0 && estimate < 1e-13)
      problem = sprintf('error estimate %g', estimate);
    end
  else
    problem = host_error_problem(raised, err, expected{1});
  end
end
