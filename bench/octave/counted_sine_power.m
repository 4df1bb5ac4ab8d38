% y = counted_sine_power (x, s): x.^(-s) .* sin (x), adding numel (x) to
% the global evaluation count bench_evaluations. The benchmark calls
% Octave's integrators through it once per case to count their integrand
% evaluations; the timed calls use the plain integrand.
function y = counted_sine_power (x, s)
  global bench_evaluations
  bench_evaluations += numel (x);
  y = x .^ (-s) .* sin (x);
endfunction
