% load = load_average ()
%
% The machine's 1-minute load average (the first field of /proc/loadavg),
% as the Octave benchmarks record it before and after their rounds.
function load = load_average ()
  load = sscanf (fileread ("/proc/loadavg"), "%f", 1);
endfunction
