% failures = build_script_in_octave(cmake_module_dir, output_dir)
% Refuses folder names that the build commands would pass to the shell as
% more than a name (nothing runs: the reproducer's file is not made), then
% builds the modules with build_sine_power_tail into a folder of
% output_dir whose name holds a space and a backslash, and checks that they
% compute the same results, to the last bit, as the modules of the CMake
% build in cmake_module_dir: sine_power_tail on a few calls, and
% sine_power_tail_array on a 2-by-3 table. Prints "N passed, M failed".
function failures = build_script_in_octave(cmake_module_dir, output_dir)
  failures = 0;
  checks = 0;
  if exist(output_dir, 'dir')
    confirm_recursive_rmdir(false, 'local');
    rmdir(output_dir, 's');
  end
  mkdir(output_dir);
  old_dir = cd(output_dir);
  unsafe = {'out$(touch PWNED)', 'a $'; 'out`touch PWNED`', 'a backtick (`)'; ...
            'out"; touch PWNED; "', 'a double quote (")'; ['out' char(10) 'touch PWNED'], 'a newline'};
  for k = 1:rows(unsafe)
    checks += 1;
    try
      build_sine_power_tail(unsafe{k, 1});
      problem = 'built';
    catch err
      problem = '';
      if ~strcmp(err.identifier, 'sine_power_tail:build:unsafePath') || isempty(strfind(err.message, unsafe{k, 2}))
        problem = sprintf('raised %s "%s"', err.identifier, err.message);
      end
    end
    listing = dir(output_dir);
    if numel(listing) > 2
      problem = [problem ' and left ' strjoin({listing(3:end).name}, ', ')];
    end
    if ~isempty(problem)
      failures += 1;
      printf('FAIL build_sine_power_tail(%s): %s, expected sine_power_tail:build:unsafePath naming %s\n', ...
             strrep(unsafe{k, 1}, char(10), '\n'), problem, unsafe{k, 2});
    end
  end
  cd(old_dir);
  output_dir = fullfile(output_dir, 'with space\and backslash');
  build_sine_power_tail(output_dir);
  calls = {{1, 1e-15, 1}, {1, 1e-15, 0}, {0.5, 1e-12, 0}, {2, 1e-10, 3}};
  results = cell(2, 0);
  for k = 1:2
    addpath({output_dir, cmake_module_dir}{k});
    for c = 1:numel(calls)
      [integral, err] = sine_power_tail(calls{c}{:});
      results{k, c} = [integral, err];
    end
    [integral, err] = sine_power_tail_array([0.5; 2], 1e-12, [0 1 10]);
    results{k, numel(calls) + 1} = [integral, err];
    rmpath({output_dir, cmake_module_dir}{k});
    clear functions;
  end
  calls{end + 1} = 'sine_power_tail_array';
  for c = 1:numel(calls)
    checks += 1;
    if ~isequal(num2hex(results{1, c}), num2hex(results{2, c}))
      failures += 1;
      printf('FAIL call %d: %s differs from %s\n', c, mat2str(results{1, c}, 17), ...
             mat2str(results{2, c}, 17));
    end
  end
  printf('%d passed, %d failed\n', checks - failures, failures);
end
