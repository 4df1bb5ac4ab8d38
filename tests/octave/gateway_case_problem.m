% [problem, results] = gateway_case_problem(c, errors)
% Calls sine_power_tail as the row c of the case table asks (see
% read_gateway_cases) and checks what it did: the error of the row's
% mnemonic, compared by identifier and by the exact text after Octave's
% "sine_power_tail: " prefix; or two real 1-by-1 double results, with the
% row's value where it gives one. Returns '' if the call behaved as
% expected, otherwise what happened instead; results holds the two results
% of a call that returned.
function [problem, results] = gateway_case_problem(c, errors)
  problem = '';
  results = cell(1, c.nout);
  raised = false;
  try
    if c.nout == 0
      sine_power_tail(c.args{:});
    else
      [results{:}] = sine_power_tail(c.args{:});
    end
  catch err
    raised = true;
  end
  if ~any(strcmp(c.expected, {'value', 'result'}))
    expected = errors.(c.expected);
    if ~raised
      problem = sprintf('returned normally, expected %s', expected.identifier);
    else
      text = regexprep(err.message, '^sine_power_tail: ', '');
      if ~strcmp(err.identifier, expected.identifier) || ~strcmp(text, expected.message)
        problem = sprintf('raised %s "%s", expected %s "%s"', err.identifier, err.message, ...
                          expected.identifier, expected.message);
      end
    end
  elseif raised
    problem = sprintf('raised %s "%s"', err.identifier, err.message);
  elseif ~all(cellfun(@(r) isa(r, 'double') && isreal(r) && ~issparse(r) ...
                           && isequal(size(r), [1 1]), results))
    problem = 'results are not real 1-by-1 doubles';
  elseif strcmp(c.expected, 'value')
    [integral, estimate] = results{:};
    if ~(abs(integral - c.reference) <= 2e-15 * abs(c.reference))
      problem = sprintf('integral %.17g, expected %.17g', integral, c.reference);
    elseif ~(estimate > 0 && estimate < 1e-13)
      problem = sprintf('error estimate %g', estimate);
    end
  end
end
