% failures = build_script_in_octave(cmake_module_dir, output_dir)
% Builds the modules with build_sine_power_tail into output_dir and checks
% that they compute the same results, to the last bit, as the modules of
% the CMake build in cmake_module_dir: sine_power_tail on a few calls, and
% sine_power_tail_array on a 2-by-3 table. Before that, with only the source
% folder (help files, no module) on the path, sine_power_tail raises
% sine_power_tail:notBuilt. Prints "N passed, M failed".
function failures = build_script_in_octave(cmake_module_dir, output_dir)
  failures = 0;
  try
    sine_power_tail(1, 1e-15, 1);
    identifier = 'no error';
  catch failure
    identifier = failure.identifier;
  end
  if ~strcmp(identifier, 'sine_power_tail:notBuilt')
    failures += 1;
    printf('FAIL sine_power_tail before the build: %s, expected sine_power_tail:notBuilt\n', identifier);
  end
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
    if ~isequal(num2hex(results{1, c}), num2hex(results{2, c}))
      failures += 1;
      printf('FAIL call %d: %s differs from %s\n', c, mat2str(results{1, c}, 17), ...
             mat2str(results{2, c}, 17));
    end
  end
  printf('%d passed, %d failed\n', numel(calls) + 1 - failures, failures);
end
