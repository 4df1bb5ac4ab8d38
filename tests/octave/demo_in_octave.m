% failures = demo_in_octave(name)
% Runs `demo NAME` as a user would, without a display (octave-cli), with
% tempdir a fresh folder of its own, and checks what it shows:
%   - the function has a demo, and every block of it runs (demo itself only
%     prints "NAME example N: failed" on an error);
%   - each figure it prints (its headless path) is a PNG file of some size,
%     and the demo leaves no file behind it in tempdir;
%   - it leaves no figure open, and the defaults and warnings it changes
%     as they were.
% Prints what the demo prints, a line per failure and "N passed, M failed";
% returns the number of failures.
function failures = demo_in_octave(name)
  folder = tempname();
  mkdir(folder);
  tmpdir = getenv('TMPDIR');
  setenv('TMPDIR', folder);
  visible = get(0, 'defaultfigurevisible');
  warnings = warning();
  lastwarn('');
  try
    output = evalc(sprintf('demo %s', name));
    error_text = '';
  catch failure
    output = '';
    error_text = failure.message;
  end
  setenv('TMPDIR', tmpdir);
  printf('%s', output);
  [warning_text, warning_id] = lastwarn();
  leaked = changed_warnings(warnings);
  left = dir(folder);
  left = {left(~ismember({left.name}, {'.', '..'})).name};
  rmdir(folder, 's');

  printed = regexp(output, 'printed to \S+ \((\d+) bytes\)', 'tokens');
  bytes = cellfun(@(t) str2double(t{1}), printed);
  outcomes = {
    isempty(error_text), sprintf('demo %s raised: %s', name, error_text)
    isempty(strfind(output, 'ft_text_renderer')), ...
        'Octave found no font for its text renderer (Debian: install fonts-freefont-otf)'
    ~strncmp(warning_id, 'Octave:demo', 11) && isempty(strfind(warning_text, 'demo:')), ...
        sprintf('demo %s warned: %s', name, warning_text)
    ~isempty(strfind(output, sprintf('%s example 1:', name))), sprintf('demo %s ran no example', name)
    isempty(regexp(output, 'example \d+: failed', 'once')), sprintf('an example of demo %s failed', name)
    ~isempty(bytes) && all(bytes > 1000), ...
        sprintf('demo %s printed %d figures, of %s bytes', name, numel(bytes), mat2str(bytes))
    isempty(left), sprintf('demo %s left in tempdir: %s', name, strjoin(left, ', '))
    isempty(get(0, 'children')), sprintf('demo %s left %d figures open', name, numel(get(0, 'children')))
    strcmp(get(0, 'defaultfigurevisible'), visible), 'the default figure visibility is restored'
    isempty(leaked), sprintf('demo %s left warnings in another state: %s', name, strjoin(leaked, ', '))
  };
  failures = report_outcomes(outcomes);
end

% The identifiers whose warning state differs from BEFORE (what warning()
% returned earlier): a warning not listed there had the state of "all".
function changed = changed_warnings(before)
  listed = {before.identifier};
  all_state = before(strcmp(listed, 'all')).state;
  changed = {};
  current = warning();
  for j = 1:numel(current)
    k = find(strcmp(listed, current(j).identifier), 1);
    if isempty(k)
      expected = all_state;
    else
      expected = before(k).state;
    end
    if ~strcmp(current(j).state, expected)
      changed{end + 1} = current(j).identifier;
    end
  end
end
