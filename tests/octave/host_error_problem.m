% problem = host_error_problem(raised, err, mnemonic)
% Checks that a call of sine_power_tail raised the module's error MNEMONIC
% (nrhs, nlhs or notScalar) with its identifier and message, as Octave
% shows them. Returns '' if so, otherwise what happened instead.
function problem = host_error_problem(raised, err, mnemonic)
  messages = struct('nrhs', '3 inputs required.', ...
                    'nlhs', '2 outputs required.', ...
                    'notScalar', 'Input multiplier must be a scalar.');
  identifier = ['MyToolbox:arrayProduct:' mnemonic];
  message = ['sine_power_tail: ' messages.(mnemonic)];
  problem = '';
  if ~raised
    problem = sprintf('returned normally, expected %s', identifier);
  elseif ~strcmp(err.identifier, identifier) || ~strcmp(err.message, message)
    problem = sprintf('raised %s "%s", expected %s "%s"', err.identifier, ...
                      err.message, identifier, message);
  end
end
