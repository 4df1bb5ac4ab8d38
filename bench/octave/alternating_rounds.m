% seconds = alternating_rounds (rounds, batch)
%
% Times two contenders side by side: BATCH (j) runs one batch of
% contender j (1 or 2) and returns its seconds; round r runs both, 1 first
% in odd rounds and 2 first in even ones, so that neither always runs on a
% warmer or a colder machine. SECONDS (r, j) is contender j's time in
% round r (take ratios per round).
function seconds = alternating_rounds (rounds, batch)
  seconds = zeros (rounds, 2);
  for r = 1:rounds
    order = [1, 2];
    if (mod (r, 2) == 0)
      order = [2, 1];
    endif
    for j = order
      seconds(r, j) = batch (j);
    endfor
  endfor
endfunction
