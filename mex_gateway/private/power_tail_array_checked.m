% [integral, estimate] = power_tail_array_checked(f, count, nout, integral, estimate, ...)
%
% The path of the array functions sine_power_tail_array and
% cosine_power_tail_array (NAME_array.m, beside this folder) after their
% common path: f names the function and its options, count and nout are
% its nargin and nargout, integral and estimate what its common path
% computed (two 1-by-1 results of the compiled part's short form for one
% element; [] for none), and the arguments after them the function's own,
% all count of them (none where count < 3). It returns the element that
% did not converge (or is NaN) as it is; computes a table of three real
% full double arrays with no argument after A by the compiled part's full
% form, which checks their classes itself; and otherwise makes every check
% of the function in its order (the argument and result counts, the
% classes, the option), then calls the full form. Asked for I alone (nout
% below 2) it warns when any element's ERR is not >= 0.
%
% f is a struct with the fields
%   name     NAME ('sine_power_tail'): the identifiers are NAME:array:*,
%            the messages name NAME_array, the compiled part is
%            private/NAME_array_kernel;
%   result   the name of the first result in the messages ('I', 'C');
%   options  the options, in lower case ({'plain', 'accurate'});
%   modes    the mode of each, which the compiled part takes ([0 1]).
function [integral, estimate] = power_tail_array_checked(f, count, nout, integral, estimate, varargin)
  fn = [f.name '_array'];
  prefix = [f.name ':array:'];
  kernel = [fn '_kernel'];
  if nout < 3 && ~isempty(estimate)
    % One element, not converged or NaN.
    warn_not_converged(nout, fn, prefix, f.result, estimate);
    return;
  end
  if nout < 3 && count == 3 && ~(issparse(varargin{1}) || issparse(varargin{2}) || issparse(varargin{3}))
    try
      [integral, estimate] = full_form(kernel, varargin, [], 1);
      warn_not_converged(nout, fn, prefix, f.result, estimate);
      return;
    catch
      % the checks below give the error
    end
  end

  quoted = strcat('''', f.options, '''');
  if count < 3 || count > 5
    error([prefix 'nargin'], '%s takes 3 to 5 arguments (S, EPS, A, THREADS, %s); it was given %d.', ...
          fn, spoken(quoted, 'or'), count);
  end
  if nout > 2
    error([prefix 'nargout'], '%s returns at most 2 results (%s, ERR); %d were asked for.', fn, f.result, nout);
  end
  inputs = varargin(1:3);
  names = {'S', 'EPS', 'A'};
  for k = 1:3
    x = inputs{k};
    if ~isa(x, 'double') || ~isreal(x)
      kind = class(x);
      if isnumeric(x) && ~isreal(x)
        kind = ['complex ' kind];
      end
      error([prefix 'notReal'], '%s must be a real double array; it is %s.', names{k}, kind);
    end
    if issparse(x)
      inputs{k} = full(x);
    end
  end
  % The option is the last argument: a char row or a string after A, or
  % after THREADS.
  mode = 1;
  threads = [];
  if count == 4 && (ischar(varargin{4}) || is_string(varargin{4}))
    mode = option_mode(f, prefix, quoted, varargin{4});
  elseif count >= 4
    threads = varargin{4};
  end
  if count == 5
    mode = option_mode(f, prefix, quoted, varargin{5});
  end
  try
    [integral, estimate] = full_form(kernel, inputs, threads, mode);
  catch failure
    if strncmp(failure.identifier, prefix, numel(prefix))
      % The module's own error, without the prefix the host adds.
      error(failure.identifier, '%s', regexprep(failure.message, ['^' kernel ': '], ''));
    elseif any(strcmp(failure.identifier, {'Octave:undefined-function', 'MATLAB:UndefinedFunction', ''})) ...
           && ~isempty(strfind(failure.message, kernel)) ...
           && ~isempty(regexp(failure.message, 'not found|undefined|unable to find', 'once', 'ignorecase'))
      % The compiled part is missing (Octave's feval names it in an error
      % without an identifier).
      error([prefix 'notBuilt'], ...
            'The compiled module %s was not found in the folder private beside %s.m; build it with build_sine_power_tail.', ...
            kernel, fn);
    elseif any(strcmp(failure.identifier, {'Octave:bad-alloc', 'MATLAB:nomem', 'MATLAB:array:SizeLimitExceeded'})) ...
           || ~isempty(regexp(failure.message, 'failed to allocate|out of memory', 'once', 'ignorecase'))
      % The host could not create the results: the compiled part gives
      % their size (its one result) without creating them.
      expanded = feval(kernel, inputs{:}, size(inputs{1}), size(inputs{2}), size(inputs{3}), threads, mode);
      error([prefix 'outOfMemory'], ...
            'The results, two arrays of size %s, do not fit in memory; split the call into smaller ones.', ...
            regexprep(sprintf('%dx', expanded), 'x$', ''));
    end
    rethrow(failure);
  end
  warn_not_converged(nout, fn, prefix, f.result, estimate);
end

% The compiled part's full form on the arrays S, EPS and A (inputs{1:3}):
% both results in the expanded shape.
function [integral, estimate] = full_form(kernel, inputs, threads, mode)
  [integral, estimate, expanded] = feval(kernel, inputs{1:3}, ...
      size(inputs{1}), size(inputs{2}), size(inputs{3}), threads, mode);
  integral = reshape(integral, expanded);
  estimate = reshape(estimate, expanded);
end

% The quoted options joined for a sentence: 'a', 'a' or 'b', 'a', 'b' and 'c'.
function text = spoken(quoted, conjunction)
  text = quoted{end};
  if numel(quoted) > 1
    text = [strjoin(quoted(1:end - 1), ', ') ' ' conjunction ' ' text];
  end
end

% The mode of an option, in any case (a string scalar as its text);
% otherwise the option error, naming it.
function mode = option_mode(f, prefix, quoted, option)
  if is_string(option) && isscalar(option)
    option = char(option);
  end
  if ischar(option) && (isrow(option) || isempty(option))
    mode = f.modes(strcmpi(option, f.options));
    if ~isempty(mode)
      return;
    end
    named = ['''' option ''''];
  elseif isnumeric(option) && isscalar(option)
    named = ['a number of class ' class(option)];
  elseif islogical(option) && isscalar(option)
    named = 'a logical value';
  elseif iscell(option)
    named = 'a cell array';
  elseif isstruct(option)
    named = 'a struct';
  elseif isa(option, 'function_handle')
    named = 'a function handle';
  else
    named = sprintf('an array of class %s of size %s', class(option), ...
                    regexprep(sprintf('%dx', size(option)), 'x$', ''));
  end
  if numel(quoted) == 1
    known = ['the one option is ' quoted{1}];
  else
    known = ['the options are ' spoken(quoted, 'and')];
  end
  error([prefix 'option'], 'The option %s is not known; %s.', named, known);
end

% The warning of a call asked for its first result alone (nout below 2), if
% any element's ERR is not >= 0.
function warn_not_converged(nout, fn, prefix, result, estimate)
  failed = nnz(~(estimate >= 0));
  if nout < 2 && failed > 0
    warning([prefix 'notConverged'], ...
            '%s: %d of %d elements did not converge (ERR < 0 or NaN); ask for [%s, ERR] to see which.', ...
            fn, failed, numel(estimate), result);
  end
end

% A string scalar or array (MATLAB's string class; Octave has none).
function yes = is_string(x)
  yes = isa(x, 'string');
end
