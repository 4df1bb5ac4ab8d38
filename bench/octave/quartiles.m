% q = quartiles (x)
%
% The lower quartile, the median and the upper quartile of the values x
% (linear interpolation between the order statistics), as a row: the
% spread the Octave benchmarks report for ratios taken per round.
function q = quartiles (x)
  x = sort (x(:));
  at = 1 + (numel (x) - 1) * [0.25, 0.5, 0.75];
  low = floor (at);
  high = ceil (at);
  q = x(low)' + (x(high)' - x(low)') .* (at - low);
endfunction
