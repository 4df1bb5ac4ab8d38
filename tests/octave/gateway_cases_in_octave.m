% failures = gateway_cases_in_octave(cases_file)
% Runs every call of the module's case table (tests/gateway_cases.txt) once
% in this Octave session, calls sine_power_tail_array without its compiled
% part (the table's notBuilt error), and checks `help sine_power_tail` and
% `help sine_power_tail_array` (which lists every identifier of the
% table's errors of sine_power_tail_array). Prints a line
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

  % The function without its compiled part: notBuilt, as the table says.
  % The .m file copied by reading and writing its bytes: copyfile hands
  % names to a shell, which takes some characters of a folder's name as code.
  lonely = tempname();
  mkdir(lonely);
  fid = fopen(fullfile(lonely, 'sine_power_tail_array.m'), 'w');
  fwrite(fid, fileread(which('sine_power_tail_array')));
  fclose(fid);
  addpath(lonely);
  try
    sine_power_tail_array(1, 1e-15, 1);
    got = struct('identifier', 'none', 'message', 'returned normally');
  catch got
  end
  rmpath(lonely);
  clear('sine_power_tail_array');
  confirm_recursive_rmdir(false, 'local');
  rmdir(lonely, 's');
  if strcmp(got.identifier, errors.notBuilt.identifier) && strcmp(got.message, errors.notBuilt.message)
    passed += 1;
  else
    failures += 1;
    printf('FAIL without its compiled part: %s "%s", expected %s\n', got.identifier, got.message, ...
           errors.notBuilt.identifier);
  end

  helps = {'sine_power_tail', {'[INTEGRAL, ERR] = SINE_POWER_TAIL(S, EPS, A)', 'ERR <  0', ...
                               'NaN', 'Abel limit', 'Example', 'default is', 'version 0.2.0'};
           'sine_power_tail_array', {'[I, ERR] = SINE_POWER_TAIL_ARRAY(S, EPS, A, THREADS)', ...
                                     'bit for bit', 'Sparse', 'Single', 'usable cores', ...
                                     'cannot be interrupted', '1e5 random elements', 'Example', ...
                                     '[I, ERR] = SINE_POWER_TAIL_ARRAY(S, EPS, A, THREADS, OPTION)', ...
                                     '''plain''', '''accurate''', 'default since version 0.2.0'}};
  % Every error of sine_power_tail_array in the table, listed in its help
  % (all but the compiled part's own kernelCall).
  for name = fieldnames(errors)'
    identifier = errors.(name{1}).identifier;
    if strncmp(identifier, 'sine_power_tail:array:', 22) && ~strcmp(name{1}, 'kernelCall')
      helps{2, 2}{end + 1} = identifier;
    end
  end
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
