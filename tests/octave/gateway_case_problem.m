% [problem, results] = gateway_case_problem(c, errors)
% Calls the row c of the case table (see read_gateway_cases) as it asks and
% checks what the call did: the error of the row's mnemonic, compared by
% identifier and by the exact text (its %s filled by the row's words) after
% the "NAME: " prefix Octave puts before a module's message; for
% sine_power_tail, two real 1-by-1 double results, with the row's value
% where it gives one, or its two doubles to the bit for an "exactly" row;
% for a "same SIZE" row of sine_power_tail_array, real double results of
% size SIZE whose every element is bit for bit what the accurate entry
% gives for the corresponding elements of the arguments, expanded to SIZE
% by Octave's own broadcasting (the compiled part's full form with the
% mode 1 on each element alone; for cosine_power_tail_array, its compiled
% part's, the cosine entry), and the warning the row names after
% "warns" (any other row that returns must not warn); for a "plain SIZE"
% row the same against sine_power_tail of the single elements (for a row
% of the compiled part, its first two results taken to the size its third
% gives, or their own size from its short form). Returns '' if the
% call behaved as expected, otherwise what happened instead; results holds
% the results of a call that returned. The compiled parts of the array
% functions are called from their folder private/.
function [problem, results] = gateway_case_problem(c, errors)
  problem = '';
  results = cell(1, c.nout);
  fn = c.fn;
  if is_kernel(fn)
    fn = kernel_handle(fn);
  end
  raised = false;
  lastwarn('');
  try
    % evalc keeps the call's output and warnings off the test's log.
    if c.nout == 0
      evalc('feval(fn, c.args{:});');
    else
      evalc('[results{:}] = feval(fn, c.args{:});');
    end
  catch err
    raised = true;
  end
  [warned, warned_id] = lastwarn();
  if ~any(strcmp(c.expected, {'value', 'exactly', 'result', 'same', 'plain'}))
    expected = errors.(c.expected);
    message = fill(expected.message, c.words);
    if ~raised
      problem = sprintf('returned normally, expected %s', expected.identifier);
    else
      text = regexprep(err.message, ['^' c.fn ': '], '');
      if ~strcmp(err.identifier, expected.identifier) || ~strcmp(text, message)
        problem = sprintf('raised %s "%s", expected %s "%s"', err.identifier, err.message, ...
                          expected.identifier, message);
      end
    end
  elseif raised
    problem = sprintf('raised %s "%s"', err.identifier, err.message);
  elseif any(strcmp(c.expected, {'same', 'plain'}))
    problem = [same_problem(c, results) warning_problem(c, errors, warned, warned_id)];
  elseif ~isempty(warned_id)
    problem = sprintf('warned %s "%s"', warned_id, warned);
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
  elseif strcmp(c.expected, 'exactly')
    % The two results to the bit ('nan': any NaN).
    for r = 1:2
      expected = str2double(c.words{r});
      if strcmpi(c.words{r}, 'nan')
        same = isnan(results{r});
      else
        same = strcmp(num2hex(results{r}), num2hex(expected));
      end
      if ~same
        problem = sprintf('%sresult %d is %.17g, expected %s; ', problem, r, results{r}, c.words{r});
      end
    end
  end
end

function problem = same_problem(c, results)
  problem = '';
  if is_kernel(c.fn) && c.nout == 3
    % I and ERR as rows-by-columns, and their size.
    results = cellfun(@(r) reshape(r, results{3}), results(1:2), 'UniformOutput', false);
  end
  dims = str2double(strsplit(c.words{1}, 'x'));
  for r = 1:numel(results)
    if ~isa(results{r}, 'double') || ~isreal(results{r}) || issparse(results{r}) ...
       || ~isequal(size(results{r}), size(zeros(dims)))
      problem = sprintf('result %d is a %s %s, expected a real full double of size %s', r, ...
                        mat2str(size(results{r})), class(results{r}), c.words{1});
      return;
    end
  end
  one = ones(dims);
  if isempty(results) || isempty(one)
    return;
  end
  expanded = cellfun(@(x) full(x .* one), c.args(1:3), 'UniformOutput', false);
  theirs = {one, one};
  reference = 'sine_power_tail';
  cosine = strncmp(c.fn, 'cosine', 6);
  if cosine
    kernel = kernel_handle('cosine_power_tail_array_kernel');
  else
    kernel = kernel_handle('sine_power_tail_array_kernel');
  end
  for k = 1:numel(one)
    if strcmp(c.expected, 'same')
      reference = 'the accurate entry';
      if cosine
        reference = 'the cosine entry';
      end
      [theirs{1}(k), theirs{2}(k), ~] = kernel(expanded{1}(k), expanded{2}(k), expanded{3}(k), ...
                                               [1 1], [1 1], [1 1], [], 1);
    else
      [theirs{1}(k), theirs{2}(k)] = sine_power_tail(expanded{1}(k), expanded{2}(k), expanded{3}(k));
    end
  end
  for r = 1:numel(results)
    differ = find(any(num2hex(results{r}(:)) ~= num2hex(theirs{r}(:)), 2));
    if ~isempty(differ)
      k = differ(1);
      problem = sprintf('%s%d elements of result %d differ, the first %d: %.17g, %s gives %.17g; ', ...
                        problem, numel(differ), r, k, results{r}(k), reference, theirs{r}(k));
    end
  end
end

% What differs from the warning a "same" row expects after "warns", or from
% no warning at all.
function problem = warning_problem(c, errors, warned, warned_id)
  problem = '';
  at = find(strcmp(c.words, 'warns'), 1);
  if isempty(at)
    if ~isempty(warned_id)
      problem = sprintf('warned %s "%s", expected no warning', warned_id, warned);
    end
    return;
  end
  expected = errors.(c.words{at + 1});
  message = fill(expected.message, c.words(at + 2:end));
  if ~strcmp(warned_id, expected.identifier) || ~strcmp(warned, message)
    problem = sprintf('warned %s "%s", expected %s "%s"', warned_id, warned, ...
                      expected.identifier, message);
  end
end

% The error's text with its %s filled by the row's words in turn, the last
% %s taking all the words left.
function message = fill(format, words)
  parts = strsplit(format, '%s');
  message = parts{1};
  for k = 2:numel(parts)
    if k == numel(parts)
      word = strjoin(words(k - 1:end), ' ');
    else
      word = words{k - 1};
    end
    message = [message word parts{k}];
  end
end

% Whether a function of the table is the compiled part of an array function.
function yes = is_kernel(fn)
  yes = ischar(fn) && ~isempty(regexp(fn, '_kernel$', 'once'));
end

% A handle to the compiled part NAME of an array function, made once in
% its folder private/, where it is visible.
function handle = kernel_handle(name)
  persistent kernels;
  if isempty(kernels)
    kernels = struct();
  end
  if ~isfield(kernels, name)
    here = fileparts(which(regexprep(name, '_kernel$', '')));
    old = cd(fullfile(here, 'private'));
    kernels.(name) = str2func(name);
    cd(old);
  end
  handle = kernels.(name);
end
