% [cases, errors] = read_gateway_cases(cases_file)
% Reads the module's case table (tests/gateway_cases.txt; its header says
% the format). cases is a struct array with fields name, nout, args (a cell
% of Octave values), expected (an error mnemonic, 'value' or 'result') and
% reference; errors maps each mnemonic to a struct with identifier and
% message.
function [cases, errors] = read_gateway_cases(cases_file)
  cases = struct('name', {}, 'nout', {}, 'args', {}, 'expected', {}, 'reference', {});
  errors = struct();
  lines = strsplit(fileread(cases_file), "\n");
  for k = 1:numel(lines)
    line = strtrim(lines{k});
    if isempty(line) || line(1) == '#'
      continue;
    end
    words = strsplit(line);
    if strcmp(words{1}, 'error')
      errors.(words{2}) = struct('identifier', words{3}, 'message', strjoin(words(4:end), ' '));
      continue;
    end
    arrow = find(strcmp(words, '->'));
    expected = words(arrow + 1:end);
    reference = NaN;
    if strcmp(expected{1}, 'value')
      reference = str2double(expected{2});
    end
    cases(end + 1) = struct('name', words{1}, 'nout', str2double(words{2}), ...
                            'args', {cellfun(@argument, words(3:arrow - 1), 'UniformOutput', false)}, ...
                            'expected', expected{1}, 'reference', reference);
  end
end

function value = argument(word)
  switch word
    case 'pair',           value = [1 2];
    case 'column',         value = [1; 2];
    case 'empty',          value = [];
    case 'empty_row',      value = zeros(1, 0);
    case 'nd',             value = zeros(1, 1, 2);
    case 'nd_cube',        value = ones(2, 2, 2);
    case 'nd_empty',       value = NaN(1, 1, 0);
    case 'nd_scalar',      value = ones(1, 1, 1);
    case 'complex',        value = complex(1, 2);
    case 'complex_0',      value = complex(1, 0);
    case 'sparse',         value = sparse(1);
    case 'sparse_0',       value = sparse(1, 1);
    case 'sparse_pair',    value = sparse([1 2]);
    case 'sparse_complex', value = sparse(1i);
    case {'single', 'int8', 'uint8', 'int16', 'uint16', 'int32', 'uint32', 'int64', 'uint64'}
      value = cast(1, word);
    case 'logical',        value = true;
    case 'char',           value = 'a';
    case 'char_empty',     value = '';
    case 'cell',           value = {1};
    case 'cell_empty',     value = {};
    case 'struct',         value = struct('a', 1);
    case 'struct_empty',   value = struct('a', {});
    case 'handle',         value = @sin;
    otherwise
      value = str2double(word);
      if isnan(value) && ~strcmpi(word, 'nan')
        error('read_gateway_cases: unknown argument word "%s"', word);
      end
  end
end
