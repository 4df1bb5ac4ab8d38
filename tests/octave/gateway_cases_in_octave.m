% failures = gateway_cases_in_octave(cases_file)
% Runs every call of the module's case table (tests/gateway_cases.txt) once
% in this Octave session, calls each array function without its compiled
% part (the table's notBuilt errors), and checks `help sine_power_tail`,
% `help sine_power_tail_array` and `help cosine_power_tail_array` (each
% array function's lists every identifier of its errors in the table).
% Prints a line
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

  % Each array function without its compiled part (with the file the two
  % share in private/, as in a folder where the modules were not built):
  % notBuilt, as the table says. The files are copied by reading and
  % writing their bytes: copyfile hands names to a shell, which takes some
  % characters of a folder's name as code.
  for fn = {'sine_power_tail_array', 'cosine_power_tail_array'}
    lonely = tempname();
    mkdir(lonely);
    mkdir(fullfile(lonely, 'private'));
    here = fileparts(which(fn{1}));
    for file = {[fn{1} '.m'], fullfile('private', 'power_tail_array_checked.m')}
      fid = fopen(fullfile(lonely, file{1}), 'w');
      fwrite(fid, fileread(fullfile(here, file{1})));
      fclose(fid);
    end
    addpath(lonely);
    try
      feval(fn{1}, 1, 1e-15, 1);
      got = struct('identifier', 'none', 'message', 'returned normally');
    catch got
    end
    rmpath(lonely);
    clear(fn{1});
    confirm_recursive_rmdir(false, 'local');
    rmdir(lonely, 's');
    expected = errors.([regexprep(fn{1}, '^(cosine_)?.*$', '$1') 'notBuilt']);
    if strcmp(got.identifier, expected.identifier) && strcmp(got.message, expected.message)
      passed += 1;
    else
      failures += 1;
      printf('FAIL %s without its compiled part: %s "%s", expected %s\n', fn{1}, got.identifier, got.message, ...
             expected.identifier);
    end
  end

  helps = {'sine_power_tail', {'[INTEGRAL, ERR] = SINE_POWER_TAIL(S, EPS, A)', 'ERR <  0', ...
                               'NaN', 'Abel limit', 'Example', 'default is', 'version 0.2.0'};
           'sine_power_tail_array', {'[I, ERR] = SINE_POWER_TAIL_ARRAY(S, EPS, A, THREADS)', ...
                                     'bit for bit', 'Sparse', 'Single', 'usable cores', ...
                                     'cannot be interrupted', '1e5 random elements', 'Example', ...
                                     '[I, ERR] = SINE_POWER_TAIL_ARRAY(S, EPS, A, THREADS, OPTION)', ...
                                     '''plain''', '''accurate''', 'default since version 0.2.0'};
           'cosine_power_tail_array', {'[C, ERR] = COSINE_POWER_TAIL_ARRAY(S, EPS, A, THREADS, OPTION)', ...
                                       'x^(-S) * cos(x)', '-Ci(A)', 'Sparse', 'Single', 'usable cores', ...
                                       'cannot be interrupted', 'Abel limit', 'Example', '''accurate''', ...
                                       'the one option'}};
  % Every error of each array function in the table, listed in its help
  % (all but the compiled part's own kernelCall).
  for name = fieldnames(errors)'
    identifier = errors.(name{1}).identifier;
    if isempty(regexp(name{1}, 'kernelCall$', 'once'))
      if strncmp(identifier, 'sine_power_tail:array:', 22)
        helps{2, 2}{end + 1} = identifier;
      elseif strncmp(identifier, 'cosine_power_tail:array:', 24)
        helps{3, 2}{end + 1} = identifier;
      end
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
