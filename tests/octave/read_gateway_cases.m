% [cases, errors] = read_gateway_cases(cases_file)
% Reads the module's case table (tests/gateway_cases.txt; its header says
% the format). cases is a struct array with fields name, fn (the function
% the row calls: sine_power_tail, sine_power_tail_array,
% sine_power_tail_array_kernel, cosine_power_tail_array or
% cosine_power_tail_array_kernel), nout, args (a cell of Octave values),
% expected (an error mnemonic, 'value', 'exactly', 'result', 'same' or
% 'plain'), words (the words after it: its message's %s, the two doubles
% of an 'exactly' row, or the size of a 'same' or 'plain' row),
% reference and only (the one host that can run it, or
% ''; rows marked for another host are left out); errors maps each
% mnemonic (of an error or a warning) to a struct with identifier and
% message. A row of cosine_power_tail_array or of its compiled part names
% its error and warning mnemonics as the table declares them for it, with
% cosine_ before them.
function [cases, errors] = read_gateway_cases(cases_file)
  cases = struct('name', {}, 'fn', {}, 'nout', {}, 'args', {}, 'expected', {}, ...
                 'words', {}, 'reference', {}, 'only', {});
  errors = struct();
  arrays = struct();
  functions = struct('array', 'sine_power_tail_array', 'kernel', 'sine_power_tail_array_kernel', ...
                     'cosine', 'cosine_power_tail_array', 'cosine_kernel', 'cosine_power_tail_array_kernel');
  lines = strsplit(fileread(cases_file), "\n");
  for k = 1:numel(lines)
    line = strtrim(lines{k});
    if isempty(line) || line(1) == '#'
      continue;
    end
    words = strsplit(line);
    switch words{1}
      case {'error', 'warning'}
        errors.(words{2}) = struct('identifier', words{3}, 'message', strjoin(words(4:end), ' '));
        continue;
      case 'values'
        arrays.(words{2}) = reshape(str2double(words(4:end)), size_of(words{3}));
        continue;
      case 'cycle'
        other = arrays.(words{4});
        dims = size_of(words{3});
        arrays.(words{2}) = reshape(other(mod(0:prod(dims) - 1, numel(other)) + 1), dims);
        continue;
      case {'array', 'kernel', 'cosine', 'cosine_kernel'}
        fn = functions.(words{1});
        cosine = strncmp(words{1}, 'cosine', 6);
        words = words(2:end);
      otherwise
        fn = 'sine_power_tail';
        cosine = false;
    end
    arrow = find(strcmp(words, '->'));
    expected = words(arrow + 1:end);
    only = '';
    tags = strncmp(expected, 'only:', 5);
    if any(tags)
      only = expected{find(tags, 1)}(6:end);
    end
    expected = expected(~tags);
    if cosine
      % The cosine function's mnemonics, as the table declares them.
      at = find(strcmp(expected, 'warns'), 1);
      if ~any(strcmp(expected{1}, {'value', 'exactly', 'result', 'same', 'plain'}))
        expected{1} = ['cosine_' expected{1}];
      elseif ~isempty(at)
        expected{at + 1} = ['cosine_' expected{at + 1}];
      end
    end
    if ~isempty(only) && ~strcmp(only, 'octave')
      continue;  % a row for another host
    end
    reference = NaN;
    if strcmp(expected{1}, 'value')
      reference = str2double(expected{2});
    end
    cases(end + 1) = struct('name', words{1}, 'fn', fn, 'nout', str2double(words{2}), ...
                            'args', {cellfun(@(w) argument(w, arrays), words(3:arrow - 1), ...
                                             'UniformOutput', false)}, ...
                            'expected', expected{1}, 'words', {expected(2:end)}, ...
                            'reference', reference, 'only', only);
  end
end

% "2x3x4" as [2 3 4] (and "5" as [5 1]).
function dims = size_of(text)
  dims = str2double(strsplit(text, 'x'));
  if isscalar(dims)
    dims(2) = 1;
  end
end

function value = argument(word, arrays)
  if isfield(arrays, word)
    value = arrays.(word);
    return;
  end
  switch word
    case 'pair',           value = [1 2];
    case 'column',         value = [1; 2];
    case 'empty',          value = [];
    case 'empty_row',      value = zeros(1, 0);
    case 'nd',             value = zeros(1, 1, 2);
    case 'nd_cube',        value = ones(2, 2, 2);
    case 'nd_empty',       value = NaN(1, 1, 0);
    case 'nd_scalar',      value = ones(1, 1, 1);
    case 'tall_empty',     value = zeros(2147483648, 0);
    case 'complex',        value = complex(1, 2);
    case 'complex_0',      value = complex(1, 0);
    case 'sparse',         value = sparse(1);
    case 'sparse_0',       value = sparse(1, 1);
    case 'sparse_pair',    value = sparse([1 2]);
    case 'sparse_holes',   value = sparse([0 1 0 2]);
    case 'sparse_complex', value = sparse(1i);
    case 'sparse_zero_pair',  value = sparse([0 0]);
    case 'sparse_zeros_1000', value = sparse(1000, 1000);
    case {'single', 'int8', 'uint8', 'int16', 'uint16', 'int32', 'uint32', 'int64', 'uint64'}
      value = cast(1, word);
    case 'logical',        value = true;
    case 'char',           value = 'a';
    case 'char_empty',     value = '';
    case 'cell',           value = {1};
    case 'cell_empty',     value = {};
    case 'cell_plain',     value = {'plain'};
    case 'struct',         value = struct('a', 1);
    case 'struct_empty',   value = struct('a', {});
    case 'handle',         value = @sin;
    case {'accurate', 'ACCURATE', 'plain', 'PLAIN', 'fast'}
      value = word;
    otherwise
      value = str2double(word);
      if isnan(value) && ~strcmpi(word, 'nan')
        error('read_gateway_cases: unknown argument word "%s"', word);
      end
  end
end
