% failures = cluster_table_in_octave(module_dir, jobs, threads, options)
% A table of 24000 random (s, a) at eps = 1e-10, spread by netcellfun (the
% parallel package's cluster functions) over the octave-pserver listening
% on 127.0.0.1, in 12 blocks, JOBS processes on the server and THREADS
% threads in each, against one local call of sine_power_tail_array:
%   - the server's processes are not this one, and the blocks' results
%     give the same bits as the one call.
% MODULE_DIR is the folder of sine_power_tail_array.m, added to the
% server's path; OPTIONS is pconnect's option structure. Run by
% cluster_in_octave.sh, which starts the server. Prints a line per failure
% and "N passed, M failed"; returns the number of failures.
function failures = cluster_table_in_octave(module_dir, jobs, threads, options)
  pkg load parallel
  rand('state', 11);
  n = 24000;
  s = 0.1 + 2.9 * rand(1, n);
  a = 10 .^ (-2 + 5 * rand(1, n));
  [I, err] = sine_power_tail_array(s, 1e-10, a, threads);
  same = @(x, y) isequal(size(x), size(y)) && isequal(num2hex(x(:)), num2hex(y(:)));

  blocks = 12;
  edges = round(linspace(0, n, blocks + 1));
  cut = @(x) arrayfun(@(b) x(edges(b) + 1:edges(b + 1)), 1:blocks, 'UniformOutput', false);

  outcomes = {};  % {ok, what} of each check
  conns = pconnect({'127.0.0.1'}, options);
  unwind_protect
    server = conns(2);
    % The server's sessions find the module only on the path given here,
    % sent as character codes so that no character of it is read as code.
    reval(sprintf('addpath(char(%s));', mat2str(double(module_dir))), server);
    network_set(server, 'nlocaljobs', jobs);
    pids = netcellfun(server, @(k) getpid(), num2cell(1:jobs), 'VerboseLevel', 0);
    outcomes(end + 1, :) = {all(pids ~= getpid()), ...
                            sprintf('the jobs ran in other processes (%s) than the client (%d)', ...
                                    mat2str(pids), getpid())};
    [Ib, errb] = netcellfun(server, @(sb, ab) sine_power_tail_array(sb, 1e-10, ab, threads), ...
                            cut(s), cut(a), 'UniformOutput', false, 'VerboseLevel', 0);
    outcomes(end + 1, :) = {same(I, [Ib{:}]) && same(err, [errb{:}]), ...
                            sprintf(['netcellfun over %d blocks, %d jobs of %d threads on the ' ...
                                     'server, gives the same bits as one call'], blocks, jobs, threads)};
  unwind_protect_cleanup
    sclose(conns);
  end_unwind_protect
  failures = report_outcomes(outcomes);
end
