% failures = report_outcomes(outcomes)
% outcomes is a cell of rows {ok, description}: prints "FAIL description"
% for each row that is not ok, then "N passed, M failed", and returns M.
function failures = report_outcomes(outcomes)
  ok = [outcomes{:, 1}];
  for k = find(~ok)
    printf('FAIL %s\n', outcomes{k, 2});
  end
  failures = sum(~ok);
  printf('%d passed, %d failed\n', sum(ok), failures);
end
