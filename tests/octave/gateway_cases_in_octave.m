% failures = gateway_cases_in_octave(cases_file)
% Runs every call of the module's case table (tests/gateway_cases.txt) once
% in this Octave session, and checks `help sine_power_tail` and
% `help sine_power_tail_array`. Prints a line
% per failure and "N passed, M failed"; returns the number of failures.
function failures = gateway_cases_in_octave(cases_file)
  [cases, errors] = read_gateway_cases(cases_file);
  passed = 0;
  failures = 0;
  for k = 1:numel(cases)
    problem = gateway_case_problem(cases(k), errors);
    if isempty(problem)
      passed += 1;
    else
      failures += 1;
      printf('FAIL %s: %s\n', cases(k).name, problem);
    end
  end
  printf('%d rows of the table run in Octave\n', numel(cases));

  helps = {'sine_power_tail', {'[INTEGRAL, ERR] = SINE_POWER_TAIL(S, EPS, A)', 'ERR <  0', ...
                               'NaN', 'Abel limit', 'Example'};
           'sine_power_tail_array', {'[I, ERR] = SINE_POWER_TAIL_ARRAY(S, EPS, A, THREADS)', ...
                                     'bit for bit', 'Sparse', 'Single', 'THREADS limits', ...
                                     'cannot be interrupted', '1e6 elements', 'Example', ...
                                     '[I, ERR] = SINE_POWER_TAIL_ARRAY(S, EPS, A, THREADS, ''accurate'')'}};
  for h = 1:rows(helps)
    text = evalc(['help ' helps{h, 1}]);
    for phrase = helps{h, 2}
      if isempty(strfind(text, phrase{1}))
        failures += 1;
        printf('FAIL help %s: no "%s" in the help text\n', helps{h, 1}, phrase{1});
      else
        passed += 1;
      end
    end
  end
  printf('%d passed, %d failed\n', passed, failures);
end
