% status = array_threads_in_octave()
% sine_power_tail_array's threads in one Octave session, on a table of
% 100000 random (s, a) at eps = 1e-10:
%   - one call on all cores gives the same bits as one on one thread, and
%     the session has as many threads after a call as before it;
%   - the module can be unloaded between two threaded calls: after
%     `clear functions` and after `clear all` it is no longer mapped into
%     the process, and the next threaded call loads it again and gives the
%     same bits;
%   - blocks of the table computed by parcellfun (the parallel package) in
%     4 worker processes give the same bits as one call.
% Prints a line per failure and "N passed, M failed"; returns 1 if a check
% failed, else 77 (skipped, for ctest) if the parallel package is missing,
% else 0.
function status = array_threads_in_octave()
  rand('state', 7);
  n = 100000;
  s = 0.1 + 2.9 * rand(1, n);
  a = 10 .^ (-2 + 5 * rand(1, n));
  outcomes = {};  % {ok, what} of each check
  same = @(x, y) isequal(size(x), size(y)) && isequal(num2hex(x(:)), num2hex(y(:)));

  threads_before = thread_count();
  [I, err] = sine_power_tail_array(s, 1e-10, a);
  outcomes(end + 1, :) = {thread_count() == threads_before, ...
                          sprintf('%d threads after the call, %d before', thread_count(), threads_before)};
  [I1, err1] = sine_power_tail_array(s, 1e-10, a, 1);
  outcomes(end + 1, :) = {same(I, I1) && same(err, err1), 'all cores and one thread give the same bits'};

  % (In the base workspace: `clear all` here would clear this function's
  % variables too.)
  for how = {'clear functions', 'clear all'}
    outcomes(end + 1, :) = {module_mapped(), ['the module is mapped before ' how{1}]};
    evalin('base', [how{1} ';']);
    outcomes(end + 1, :) = {~module_mapped(), ['the module is unloaded by ' how{1}]};
    [I2, err2] = sine_power_tail_array(s, 1e-10, a);
    outcomes(end + 1, :) = {same(I, I2) && same(err, err2), ['the same bits after ' how{1}]};
  end

  try
    pkg load parallel
  catch
    printf('SKIPPED: the parallel package (Debian: octave-parallel) is not installed; parcellfun not tested\n');
    status = 77;
    if report_outcomes(outcomes) > 0
      status = 1;
    end
    return;
  end
  blocks = 10;
  edges = round(linspace(0, n, blocks + 1));
  cut = @(x) arrayfun(@(b) x(edges(b) + 1:edges(b + 1)), 1:blocks, 'UniformOutput', false);
  [Ib, errb] = parcellfun(4, @(sb, ab) sine_power_tail_array(sb, 1e-10, ab, 2), cut(s), cut(a), ...
                          'UniformOutput', false, 'VerboseLevel', 0);
  outcomes(end + 1, :) = {same(I, [Ib{:}]) && same(err, [errb{:}]), ...
                          'parcellfun over 10 blocks in 4 processes gives the same bits as one call'};
  status = double(report_outcomes(outcomes) > 0);
end

function mapped = module_mapped()
  mapped = ~isempty(strfind(fileread('/proc/self/maps'), 'sine_power_tail_array_kernel'));
end

function n = thread_count()
  n = numel(dir('/proc/self/task')) - 2;
end
