% status = build_script_in_octave()
% build_sine_power_tail on a table of cases, each in a folder of its own
% with its own copy of the tree (its shipped files) and its own
% TMPDIR and HOME, called from the copy's mex_gateway/ as the release folder's
% README does. The folders come from the environment, so that no
% character of them is parsed:
%   SPT_SOURCE_DIR     the tree
%   SPT_MODULE_DIR     the CMake build's Octave modules
%   SPT_WORK_DIR       a folder for the cases (its cases/ is made afresh)
%   SPT_OTHER_FS_DIR   a folder on another file system than SPT_WORK_DIR,
%                      for a TMPDIR there (optional)
%   SPT_BUILD_TEST_PART  all (default), writable (the cases that need no
%                      read-only folder) or read_only (only those; run as a
%                      user without root's right to write anywhere)
% A case that builds must leave the four files in DIR (the modules
% computing, bit for bit, what the CMake build's do) and change nothing
% else; a case that cannot build must raise its sine_power_tail:build:*
% error naming the folder and the cause, in one sentence, before the
% build, and change nothing at all. Every case must leave the current
% folder, TMPDIR and CXXFLAGS as they were. Before any build, the tree's
% folder alone raises sine_power_tail:notBuilt.
% Prints a line per failure and "N passed, M failed"; returns 1 if a case
% failed, else 77 (skipped, for ctest) if the read-only cases could not
% run (as root, which writes into read-only folders), else 0.
function status = build_script_in_octave()
  source_dir = getenv('SPT_SOURCE_DIR');
  work_dir = getenv('SPT_WORK_DIR');
  part = getenv('SPT_BUILD_TEST_PART');
  if isempty(part)
    part = 'all';
  end
  confirm_recursive_rmdir(false, 'local');
  warning('off', 'Octave:shadowed-function');
  cases_dir = fullfile(work_dir, 'cases');
  if isfolder(cases_dir)
    run_shell('chmod -R u+rwx -- "$SPT_PATH"', cases_dir);
    rmdir(cases_dir, 's');
  end
  mkdir(cases_dir);
  passed = 0;
  failures = 0;
  skipped = {};
  reference = {};
  if ~strcmp(part, 'read_only')
    reference = results_in(getenv('SPT_MODULE_DIR'));
    % The tree's help files alone, before any build.
    gateway = copy_tree(source_dir, fullfile(cases_dir, 'unbuilt'), 'plain');
    cd(gateway);
    try
      sine_power_tail(1, 1e-15, 1);
      identifier = 'no error';
    catch failure
      identifier = failure.identifier;
    end
    cd(work_dir);
    clear functions;
    if strcmp(identifier, 'sine_power_tail:notBuilt')
      passed += 1;
    else
      failures += 1;
      printf('FAIL sine_power_tail before the build: %s, expected sine_power_tail:notBuilt\n', identifier);
    end
  end

  rows = case_table();
  for k = 1:numel(rows)
    row = rows(k);
    if row.read_only && strcmp(part, 'writable') || ~row.read_only && strcmp(part, 'read_only')
      continue;
    end
    if row.read_only && getuid() == 0
      skipped{end + 1} = row.name;
      continue;
    end
    if strcmp(row.tmpdir, 'other file system') && isempty(getenv('SPT_OTHER_FS_DIR'))
      printf('NOTE %s: no SPT_OTHER_FS_DIR, so TMPDIR is on the same file system\n', row.name);
    end
    problem = run_case(row, source_dir, fullfile(cases_dir, sprintf('%02d', k)), reference);
    cd(work_dir);
    clear functions;
    if isempty(problem)
      passed += 1;
    else
      failures += 1;
      printf('FAIL %s: %s\n', row.name, problem);
    end
  end
  run_shell('chmod -R u+rwx -- "$SPT_PATH"', cases_dir);
  printf('%d passed, %d failed\n', passed, failures);
  status = 0;
  if failures > 0
    status = 1;
  elseif ~isempty(skipped)
    printf('SKIPPED as root, which writes into read-only folders: %s\n', strjoin(skipped, '; '));
    status = 77;
  end
end

% The cases. tree: the tree copied as it is ('plain'), with a gateway
% that does not compile ('broken': a case that must refuse before the
% build), or with a rename that fails once, moving a file onto the
% compiled part ('failing rename'); tree_at: the folder, in the case's
% folder, holding the tree's copy; dir: the argument, from the case's
% folders (s.root, s.gateway: the copy's mex_gateway, the current folder
% of the call), or none; tmpdir: TMPDIR, in the case's folder unless 'other
% file system'; setup: what is made before the call; expect: 'built' or the
% error's mnemonic; names: what its message must hold; read_only: the case
% needs a user who cannot write into read-only folders.
function rows = case_table()
  hostile = ['q''"$(touch "$SPT_PWNED")`touch "$SPT_PWNED"` ; : * ? ' char(10) 'x'];
  t = {
  % name, tree, tree_at, dir, tmpdir, setup, expect, names, read_only
  'a missing folder with a space and a backslash, made with its parent', 'plain', '', ...
      @(s) [s.root '/made/with space\and backslash'], 'tmp', [], 'built', {}, false
  'two backslashes in a row, relative, beside a folder with one', 'plain', '', ...
      @(s) 't/x\\y', 'tmp', @setup_one_backslash, 'built', {}, false
  'a name ending in a backslash', 'plain', '', @(s) [s.root '/out\'], 'tmp', [], 'built', {}, false
  'wildcards in the name, beside a folder they match', 'plain', '', @(s) [s.root '/o[u]t*?'], 'tmp', ...
      @setup_decoy_target, 'built', {}, false
  'a $( ) command in the name', 'plain', '', @(s) [s.root '/out$(touch "$SPT_PWNED")'], 'tmp', [], 'built', {}, false
  'a backtick command in the name', 'plain', '', @(s) [s.root '/out`touch "$SPT_PWNED"`'], 'tmp', [], 'built', {}, false
  'double quotes around a command in the name', 'plain', '', ...
      @(s) [s.root '/out"; touch "$SPT_PWNED"; "'], 'tmp', [], 'built', {}, false
  'a newline and a single quote in the name', 'plain', '', ...
      @(s) [s.root '/out''' char(10) 'touch "$SPT_PWNED"'], 'tmp', [], 'built', {}, false
  'the tree under a folder with [1], beside one named 1', 'plain', 'a[1]', ...
      @(s) [s.root '/out'], 'tmp', @setup_decoy_tree, 'built', {}, false
  'the tree under a folder with two backslashes', 'plain', 'b\\c', @(s) [s.root '/out'], 'tmp', [], 'built', {}, false
  'the tree under a folder with quotes, commands, wildcards, a colon and a newline', 'plain', hostile, ...
      @(s) [s.root '/out'], 'tmp', [], 'built', {}, false
  'TMPDIR under a folder with [1]', 'plain', '', @(s) [s.root '/out'], 't[1]/tmp', [], 'built', {}, false
  'TMPDIR under a folder with two backslashes', 'plain', '', @(s) [s.root '/out'], 't\\u/tmp', [], 'built', {}, false
  'TMPDIR under a folder with a space and a command', 'plain', '', ...
      @(s) [s.root '/out'], 't u$(touch "$SPT_PWNED")/tmp', [], 'built', {}, false
  'TMPDIR on another file system (the modules copied, not renamed)', 'plain', '', ...
      @(s) [s.root '/out'], 'other file system', [], 'built', {}, false
  'no argument: beside the script', 'plain', '', [], 'tmp', [], 'built', {}, false
  'an earlier build replaced, other files kept', 'plain', '', @(s) [s.root '/out'], 'tmp', @setup_earlier_build, 'built', {}, false
  'DIR 42', 'broken', '', @(s) 42, 'tmp', [], 'notAName', {'1x1 double'}, false
  'DIR {''a''}', 'broken', '', @(s) {'a'}, 'tmp', [], 'notAName', {'1x1 cell'}, false
  'DIR empty', 'broken', '', @(s) '', 'tmp', [], 'notAName', {'0x0 char'}, false
  'a NUL in the name', 'broken', '', @(s) [s.root '/out' char(0) 'x'], 'tmp', [], 'unsafePath', {'/out\0x'}, false
  'a ~ after a space in the name', 'broken', '', @(s) [s.root '/out ~'], 'tmp', [], 'unsafePath', {'@DIR holds a ~'}, false
  'a ~ after a colon in the name', 'broken', '', @(s) [s.root '/out:~/x'], 'tmp', [], 'unsafePath', {'@DIR holds a ~'}, false
  'a ~ at the start: the home folder', 'plain', '', @(s) '~/out', 'tmp', [], 'built', {}, false
  'a target that is a file', 'broken', '', @(s) [s.root '/target'], 'tmp', @setup_target_file, ...
      'notAFolder', {'@DIR', '@DIR is a file'}, false
  'a target under a file', 'broken', '', @(s) [s.root '/target/sub'], 'tmp', @setup_target_file, ...
      'notAFolder', {'@DIR', '/target is a file'}, false
  'a private that is a file', 'broken', '', @(s) [s.root '/out'], 'tmp', @setup_private_file, ...
      'notAFolder', {'@DIR', '@DIR/private is a file'}, false
  'a folder where the compiled part goes, the scalar module there', 'broken', '', @(s) [s.root '/out'], 'tmp', ...
      @setup_kernel_folder, 'notAFile', {'@DIR', '@DIR/private/sine_power_tail_array_kernel.mex is a folder'}, false
  'a gateway that does not compile, an earlier build there', 'broken', '', @(s) [s.root '/out'], 'tmp', ...
      @setup_earlier_build, 'buildFailed', {'@DIR', 'building sine_power_tail_array_kernel in the temporary folder'}, false
  'moving the compiled part into place fails, an earlier build there', 'failing rename', '', ...
      @(s) [s.root '/out'], 'tmp', @setup_earlier_build, 'installFailed', ...
      {'@DIR', '@DIR/private/sine_power_tail_array_kernel.mex into place failed', 'were put back'}, false
  'moving the compiled part into place fails, the target and its parent missing', 'failing rename', '', ...
      @(s) [s.root '/new/out'], 'tmp', [], 'installFailed', {'@DIR', 'sine_power_tail_array_kernel.mex into place failed'}, false
  'a read-only target', 'broken', '', @(s) [s.root '/read-only'], 'tmp', @setup_read_only_target, ...
      'cannotWrite', {'@DIR', 'the folder @DIR cannot be written ('}, true
  'a missing target under a read-only folder', 'broken', '', @(s) [s.root '/read-only/new/sub'], 'tmp', ...
      @setup_read_only_target, 'cannotWrite', {'@DIR', '/read-only cannot be written'}, true
  'a read-only private/, the scalar module already there', 'broken', '', @(s) [s.root '/out'], 'tmp', ...
      @setup_read_only_private, 'cannotWrite', {'@DIR', 'the folder @DIR/private cannot be written'}, true
  'a read-only TMPDIR', 'broken', '', @(s) [s.root '/out'], 'tmp', @setup_read_only_tmpdir, ...
      'cannotWrite', {'@DIR', '/tmp cannot be written'}, true
  'an unreadable source file', 'plain', '', @(s) [s.root '/out'], 'tmp', @setup_unreadable_source, ...
      'cannotRead', {'@DIR', 'quadrature/fourier_tail_rule.h cannot be read'}, true
  };
  rows = cell2struct(t, {'name', 'tree', 'tree_at', 'dir', 'tmpdir', 'setup', 'expect', 'names', 'read_only'}, 2);
end

% Runs one case in the folder ROOT; returns what went wrong, or ''.
function problem = run_case(row, source_dir, root, reference)
  mkdir(root);
  s.root = root;
  s.gateway = copy_tree(source_dir, fullfile(root, row.tree_at, 'tree'), row.tree);
  if strcmp(row.tmpdir, 'other file system') && ~isempty(getenv('SPT_OTHER_FS_DIR'))
    s.tmpdir = tempname(getenv('SPT_OTHER_FS_DIR'), 'tmp[1] ');
  elseif strcmp(row.tmpdir, 'other file system')
    s.tmpdir = fullfile(root, 'tmp');
  else
    s.tmpdir = fullfile(root, row.tmpdir);
  end
  run_shell('mkdir -p -- "$SPT_PATH"', s.tmpdir);
  s.home = [root '/home'];
  mkdir(s.home);
  if isempty(row.dir)
    arguments = {};
    target = s.gateway;
  else
    arguments = {row.dir(s)};
    target = arguments{1};
    if strncmp(target, '~/', 2)
      target = [s.home target(2:end)];
    elseif ischar(target) && ~isempty(target) && target(1) ~= '/'
      target = [s.gateway '/' target];
    end
  end
  if ~isempty(row.setup)
    row.setup(s, target);
  end
  made = {};  % the folders a build must make for the target
  if ischar(target) && ~isempty(target)
    for folder = {target, fileparts(target)}
      if ~isfolder(folder{1})
        made{end + 1} = folder{1};
      end
    end
  end
  roots = {root};
  if ~strncmp(s.tmpdir, root, numel(root))
    roots{end + 1} = s.tmpdir;
  end
  before = snapshot(roots);

  old_env = {getenv('TMPDIR'), getenv('CXXFLAGS'), getenv('HOME')};
  setenv('TMPDIR', s.tmpdir);
  setenv('HOME', s.home);
  setenv('SPT_PWNED', fullfile(root, 'PWNED'));
  cd(s.gateway);
  try
    build_sine_power_tail(arguments{:});
    got = struct('identifier', 'built', 'message', '');
  catch got
  end
  problem = {};
  if ~strcmp(pwd(), s.gateway)
    problem{end + 1} = sprintf('left the current folder at %s', pwd());
  end
  if ~strcmp(getenv('TMPDIR'), s.tmpdir) || ~strcmp(getenv('CXXFLAGS'), old_env{2})
    problem{end + 1} = sprintf('left TMPDIR "%s" and CXXFLAGS "%s"', getenv('TMPDIR'), getenv('CXXFLAGS'));
  end
  setenv('TMPDIR', old_env{1});
  setenv('HOME', old_env{3});
  unsetenv('SPT_FAIL_RENAME');
  after = snapshot(roots);
  run_shell('chmod -R u+rwx -- "$SPT_PATH"', root);

  if strcmp(row.expect, 'built')
    if ~strcmp(got.identifier, 'built')
      problem{end + 1} = sprintf('raised %s "%s", expected a build', got.identifier, got.message);
    else
      [allowed, expected] = built_files(target, isempty(row.dir), made);
      problem = [problem, changes(before, after, allowed)];
      for k = 1:numel(expected)
        if ~isfile(expected{k})
          problem{end + 1} = sprintf('no %s', shown(expected{k}));
        end
      end
      for name = help_files()
        if ~isequal(read_file(fullfile(target, name{1})), read_file(fullfile(s.gateway, name{1})))
          problem{end + 1} = sprintf('%s in DIR differs from the tree''s', name{1});
        end
      end
      if isempty(problem)
        results = results_in(target);
        for k = find(~cellfun(@isequal, results, reference))
          problem{end + 1} = sprintf('call %d gives %s, the CMake build %s', k, results{k}, reference{k});
        end
      end
    end
  else
    identifier = ['sine_power_tail:build:' row.expect];
    missing = {};
    for k = 1:numel(row.names)
      name = row.names{k};
      if ischar(target)
        name = strrep(name, '@DIR', shown(target));
      end
      if isempty(strfind(got.message, name))
        missing{end + 1} = name;
      end
    end
    if ~strcmp(got.identifier, identifier) || ~isempty(missing) || isempty(regexp(got.message, '^[^\n]*\.$', 'once'))
      problem{end + 1} = sprintf('raised %s "%s", expected %s, one sentence naming %s', ...
                                 got.identifier, shown(got.message), identifier, strjoin(missing, ' and '));
    end
    problem = [problem, changes(before, after, {})];
  end
  problem = strjoin(problem, '; ');
end

% What a build in TARGET may change (the target, its private/, the
% modules and the .m files, the folders MADE for it) and the files it must
% leave.
function [allowed, expected] = built_files(target, beside_script, made)
  expected = {[target '/sine_power_tail.mex'], [target '/private/sine_power_tail_array_kernel.mex'], ...
              [target '/private/cosine_power_tail_array_kernel.mex']};
  if ~beside_script
    expected = [expected, strcat([target '/'], help_files())];
  end
  allowed = [expected, {[target '/private']}, made];
end

% The .m files a build puts beside its modules, relative to the target.
function names = help_files()
  names = {'sine_power_tail.m', 'sine_power_tail_array.m', 'cosine_power_tail_array.m', ...
           'private/power_tail_array_checked.m'};
end

% The paths whose entry changed between two snapshots and is not ALLOWED.
function problem = changes(before, after, allowed)
  problem = {};
  names = union(before(:, 1), after(:, 1));
  for k = 1:numel(names)
    [~, b] = ismember(names{k}, before(:, 1));
    [~, a] = ismember(names{k}, after(:, 1));
    if (a == 0 || b == 0 || ~strcmp(before{max(b, 1), 2}, after{max(a, 1), 2})) && ~ismember(names{k}, allowed)
      if b == 0
        what = 'made';
      elseif a == 0
        what = 'removed';
      else
        what = 'changed';
      end
      problem{end + 1} = sprintf('%s %s', what, shown(names{k}));
    end
  end
end

% Every entry under the folders ROOTS: {name, kind, mode and content}.
function entries = snapshot(roots)
  entries = cell(0, 2);
  for k = 1:numel(roots)
    entries = [entries; walk(roots{k})];
  end
end

function entries = walk(name)
  [info, err] = lstat(name);
  if err
    entries = cell(0, 2);
  elseif S_ISDIR(info.mode)
    entries = {name, sprintf('folder %o', info.mode)};
    listing = readdir(name);
    for k = 1:numel(listing)
      if ~any(strcmp(listing{k}, {'.', '..'}))
        entries = [entries; walk([name '/' listing{k}])];
      end
    end
  else
    entries = {name, sprintf('file %o %s', info.mode, hash('md5', char(read_file(name)')))};
  end
end

function bytes = read_file(name)
  bytes = [];
  file = fopen(name, 'rb');
  if file >= 0
    bytes = fread(file, Inf, 'uint8=>uint8');
    fclose(file);
  end
end

function write_file(name, text)
  if ~isfolder(fileparts(name))
    mkdir(fileparts(name));
  end
  file = fopen(name, 'wb');
  fwrite(file, text);
  fclose(file);
end

% Copies the tree's shipped files (packaging/sources.txt: the sources, the
% help files and the build flags; no build) to FOLDER; returns the copy's
% mex_gateway folder.
function gateway = copy_tree(source_dir, folder, how)
  lines = strsplit(char(read_file(fullfile(source_dir, 'packaging', 'sources.txt'))'), "\n");
  for name = lines(~cellfun(@isempty, lines) & ~strncmp(lines, '#', 1))
    write_file([folder '/' name{1}], read_file(fullfile(source_dir, name{1})));
  end
  gateway = [folder '/mex_gateway'];
  switch how
    case 'broken'
      write_file([gateway '/sine_power_tail_array_kernel.cpp'], '#error a gateway that does not compile');
    case 'failing rename'
      write_file([gateway '/rename.m'], sprintf('%s\n', ...
        'function [status, message] = rename(from, to)', ...
        '  if ~isempty(getenv(''SPT_FAIL_RENAME'')) && ~isempty(regexp(to, ''[/\\]sine_power_tail_array_kernel\.mex$'', ''once''))', ...
        '    unsetenv(''SPT_FAIL_RENAME'');', ...
        '    [status, message] = deal(-1, ''a failure made by the test'');', ...
        '  else', ...
        '    [status, message] = builtin(''rename'', from, to);', ...
        '  end', ...
        'end'));
      setenv('SPT_FAIL_RENAME', 'once');
  end
end

% The results of a few calls of the modules in FOLDER, as hexadecimal.
function results = results_in(folder)
  old_dir = cd(folder);
  clear functions;
  calls = {{1, 1e-15, 1}, {1, 1e-15, 0}, {0.5, 1e-12, 0}, {2, 1e-10, 3}};
  results = {};
  for c = 1:numel(calls)
    [integral, err] = sine_power_tail(calls{c}{:});
    results{end + 1} = strjoin(cellstr(num2hex([integral, err]))', ' ');
  end
  [integral, err] = sine_power_tail_array([0.5; 2], 1e-12, [0 1 10]);
  results{end + 1} = strjoin(cellstr(num2hex([integral(:); err(:)]))', ' ');
  [integral, err] = cosine_power_tail_array([0.5; 2], 1e-12, [0 1 10]);
  results{end + 1} = strjoin(cellstr(num2hex([integral(:); err(:)]))', ' ');
  cd(old_dir);
  clear functions;
end

function setup_one_backslash(s, target)
  % The folder t/x\y beside t/x\\y, with files where the build would put
  % its own: they must stay as they are.
  write_file([s.gateway '/t/x\y/sine_power_tail.m'], 'beside');
  write_file([s.gateway '/t/x\y/private/sine_power_tail_array_kernel.mex'], 'beside');
end

function setup_decoy_tree(s, target)
  % What a glob of a[1] would match: a tree that does not compile.
  write_file([s.root '/a1/tree/mex_gateway/sine_power_tail.cpp'], '#error the tree of the folder a1');
  write_file([s.root '/a1/tree/quadrature/decoy.cpp'], '#error the tree of the folder a1');
end

function setup_decoy_target(s, target)
  % What a glob of o[u]t*? would match, with an earlier build of its own.
  setup_earlier_build(s, [s.root '/outer']);
  setup_earlier_build(s, target);
end

function setup_earlier_build(s, target)
  names = {'sine_power_tail.mex', 'private/sine_power_tail_array_kernel.mex', ...
           'sine_power_tail.m', 'sine_power_tail_array.m', 'notes.txt'};
  for k = 1:numel(names)
    write_file([target '/' names{k}], ['an earlier ' names{k}]);
  end
end

function setup_target_file(s, target)
  write_file([s.root '/target'], 'a file');
end

function setup_private_file(s, target)
  write_file([target '/sine_power_tail.mex'], 'an earlier module');
  write_file([target '/private'], 'a file');
end

function setup_kernel_folder(s, target)
  write_file([target '/sine_power_tail.mex'], 'an earlier module');
  mkdir([target '/private/sine_power_tail_array_kernel.mex']);
end

function setup_read_only_target(s, target)
  write_file([s.root '/read-only/notes.txt'], 'kept');
  run_shell('chmod a-w -- "$SPT_PATH"', [s.root '/read-only']);
end

function setup_read_only_private(s, target)
  write_file([target '/sine_power_tail.mex'], 'an earlier module');
  write_file([target '/private/notes.txt'], 'kept');
  run_shell('chmod a-w -- "$SPT_PATH"', [target '/private']);
end

function setup_read_only_tmpdir(s, target)
  run_shell('chmod a-w -- "$SPT_PATH"', s.tmpdir);
end

function setup_unreadable_source(s, target)
  run_shell('chmod a-r -- "$SPT_PATH"', [fileparts(s.gateway) '/quadrature/fourier_tail_rule.h']);
end

% Runs a fixed shell command on one path, passed in the environment
% (SPT_PATH), so that no character of it is parsed.
function run_shell(command, name)
  setenv('SPT_PATH', name);
  [status, output] = system(command);
  if status ~= 0
    error('%s failed on %s: %s', command, shown(name), output);
  end
end

function name = shown(name)
  name = strrep(strrep(name, char(10), '\n'), char(0), '\0');
end
