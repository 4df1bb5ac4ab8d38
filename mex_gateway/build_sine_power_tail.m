%BUILD_SINE_POWER_TAIL  Build sine_power_tail, sine_power_tail_array and cosine_power_tail_array with the host's mex.
%   BUILD_SINE_POWER_TAIL builds them in the folder of this file, beside
%   the help file sine_power_tail.m and the functions sine_power_tail_array.m
%   and cosine_power_tail_array.m; BUILD_SINE_POWER_TAIL(DIR) builds them in
%   DIR (made, with its missing parents, if it does not exist) and copies
%   those files there, with what the two functions share
%   (private/power_tail_array_checked.m). The modules are sine_power_tail
%   and, in DIR/private, sine_power_tail_array_kernel and
%   cosine_power_tail_array_kernel (the compiled parts of the two
%   functions): .mex in GNU Octave, .mexw64 in MATLAB on Windows, built with
%   the host's configured C++ compiler from the gateways and the quadrature
%   sources of this tree.
%   Then: addpath(DIR); [I, err] = sine_power_tail(1, 1e-15, 1)
%
%   DIR is a character row vector, absolute or relative to the current
%   folder; in Octave a leading ~ is the home folder, as for Octave's own
%   file functions. No folder name reaches a shell or a wildcard: the
%   sources are copied into a temporary folder and compiled there under
%   plain names, and every file is moved or copied by the host's own file
%   functions, so spaces, quotes, backslashes, $, brackets or newlines in
%   DIR, in the folder of this tree or in the temporary folder are fine.
%   Refused, as the file functions would take the name for another: a NUL
%   character; in Octave, a ~ after a space, a tab or a colon (Octave's
%   file functions, all but its unlink, read it as a home folder); in
%   MATLAB, a * (its movefile and delete read it as a wildcard).
%
%   The folders and their permissions are checked before anything is made
%   or built. The modules are then built, and only when both are built are
%   the files put in place: each first beside its destination under a name
%   of this build, then each in place of its old version; if one cannot
%   be, the ones already replaced are put back. An error thus leaves DIR
%   as it was (nothing made, nothing replaced); its identifier and message:
%     sine_power_tail:build:notAName       The folder to build in must be
%         given as a character row vector; it was a SIZE CLASS.
%     sine_power_tail:build:unsafePath     The folder name NAME holds a NUL
%         character (char(0)), which ends a name for the operating system.
%       or: ... holds a ~ after a space, a tab or a colon, which Octave's
%         file functions read as a home folder.
%       or: ... holds *, which MATLAB's movefile and delete read as a
%         wildcard.
%     sine_power_tail:build:notAFolder     Cannot build in DIR: NAME is a
%         file, not a folder.
%     sine_power_tail:build:notAFile       Cannot build in DIR: NAME is a
%         folder where the build puts a file.
%     sine_power_tail:build:cannotWrite    Cannot build in DIR: the folder
%         NAME cannot be written (CAUSE).
%     sine_power_tail:build:cannotRead     Cannot build in DIR: the source
%         file NAME cannot be read (CAUSE).
%     sine_power_tail:build:buildFailed    Cannot build in DIR: building
%         MODULE in the temporary folder NAME failed (CAUSE).
%     sine_power_tail:build:installFailed  Cannot build in DIR: moving
%         NAME into place failed (CAUSE); the files it replaced were put
%         back.
%       or, if one of them could not be: ...; FILE could not be put back
%         from OLD (CAUSE).
%   NAME is the folder (DIR, this tree's folder or the temporary folder)
%   or file concerned, CAUSE the system's reason. An old file that cannot
%   be removed once the new ones are in place is left under its name of
%   this build, with the warning sine_power_tail:build:oldFileLeft.
%
%   In MATLAB the script runs mex -compatibleArrayDims, with the CMake
%   build's flags for gcc, clang and MinGW-w64 (not for the Microsoft
%   compiler), and MATLAB's movefile; that path is written from MATLAB's
%   documentation and not tested.
function build_sine_power_tail(output_dir)
  in_octave = exist('OCTAVE_VERSION', 'builtin') > 0;
  here = fileparts(mfilename('fullpath'));
  root = fileparts(here);
  if nargin < 1
    output_dir = here;
  end
  output_dir = folder_name(output_dir, in_octave);
  refuse_unsafe(here, in_octave);

  % The temporary folder: its own name, tempname's letters, digits and
  % dashes, also names the files staged in the target; the compiler sees
  % only names relative to it. It goes, and the current folder and the
  % environment are restored, when this function ends or fails.
  build_dir = absolute(tempname(), in_octave);
  [temp_dir, token] = parent_folder(build_dir);
  [made, message] = make_folder(build_dir, in_octave);
  if made
    [made, message] = make_folder(fullfile(build_dir, 'quadrature'), in_octave);
  end
  if ~made
    fail('cannotWrite', output_dir, 'the folder %s cannot be written (%s)', shown(temp_dir), message);
  end
  old_dir = pwd();
  old_env = {getenv('TMPDIR'), getenv('CXXFLAGS')};
  restore = onCleanup(@() restore_state(old_dir, old_env, build_dir, in_octave));

  % What is built from what, and where each file goes: every gateway
  % NAME.cpp of this folder is a module (with the headers of this folder
  % beside it), a compiled part NAME_kernel goes to private/, and the help
  % file or function NAME.m of every module goes beside the modules, and
  % the functions' shared files of private/ into private/, unless they are
  % built here.
  private_dir = fullfile(output_dir, 'private');
  gateways = files_in(here, '.cpp', in_octave);
  gateway_headers = files_in(here, '.h', in_octave);
  core = [files_in(fullfile(root, 'quadrature'), '.cpp', in_octave), ...
          files_in(fullfile(root, 'quadrature'), '.h', in_octave)];
  modules = regexprep(gateways, '\.cpp$', '');
  kernel = ~cellfun(@isempty, regexp(modules, '_kernel$', 'once'));
  module_files = strcat(modules, ['.' mexext()]);
  folders = repmat({output_dir}, size(modules));
  folders(kernel) = {private_dir};
  help_files = strcat(unique(regexprep(modules, '_kernel$', '')), '.m');
  shared_files = files_in(fullfile(here, 'private'), '.m', in_octave);
  if same_folder(output_dir, here, in_octave)
    help_files = {};
    shared_files = {};
  end
  sources = [in_folder(build_dir, module_files), in_folder(here, help_files), ...
             in_folder(fullfile(here, 'private'), shared_files)];
  movable = [true(size(module_files)), false(size(help_files)), false(size(shared_files))];
  destinations = [cellfun(@fullfile, folders, module_files, 'UniformOutput', false), ...
                  in_folder(output_dir, help_files), in_folder(private_dir, shared_files)];

  % Everything that can be checked before anything is made in the target.
  missing = check_target(output_dir, private_dir, destinations, token, in_octave);

  % The sources, copied by their bytes (no name is globbed or passed to a
  % shell), then each module built.
  for k = 1:numel(core)
    copy_source(fullfile(root, 'quadrature', core{k}), fullfile(build_dir, 'quadrature', core{k}), output_dir);
  end
  gateway_sources = [gateways, gateway_headers];
  for k = 1:numel(gateway_sources)
    copy_source(fullfile(here, gateway_sources{k}), fullfile(build_dir, gateway_sources{k}), output_dir);
  end
  compiled = strcat(['quadrature' filesep], core(~cellfun(@isempty, regexp(core, '\.cpp$', 'once'))));
  % The flags of the CMake build (packaging/reproducible_flags.txt, its
  % lines that start with -: C++17, no contraction of a*b+c into fused
  % multiply-adds, no errno from the math functions), so that the results
  % are the same to the last bit.
  flags_file = fullfile(root, 'packaging', 'reproducible_flags.txt');
  bytes = read_source(flags_file, output_dir);
  lines = regexp(char(bytes(:)'), '\n', 'split');
  flags = strjoin(strtrim(lines(strncmp(lines, '-', 1))), ' ');
  cd(build_dir);
  if in_octave
    % mkoctfile passes the names of its object files, made in TMPDIR, to
    % the shell unquoted: TMPDIR is this folder, named relatively.
    setenv('CXXFLAGS', [mkoctfile('-p', 'CXXFLAGS') ' ' flags]);
    setenv('TMPDIR', '.');
    compiler_flags = {};
  else
    % MATLAB: the flags go to the compilers that take them, through
    % CXXFLAGS: gcc and clang, and MinGW-w64 on Windows; the Microsoft
    % compiler takes none of them (its own options differ).
    compiler = mex.getCompilerConfigurations('C++', 'Selected');
    compiler_flags = {};
    if ~strncmp(compiler.ShortName, 'MSVC', 4)
      compiler_flags = {['CXXFLAGS=$CXXFLAGS ' flags]};
    end
  end
  for k = 1:numel(modules)
    try
      if in_octave
        mex('-I.', gateways{k}, compiled{:}, '-o', module_files{k});
      else
        % MATLAB (not tested here, where MATLAB is not installed): the
        % host operations under their compatible-array-dimensions names
        % (mxCreateDoubleMatrix_700), the module written to this folder.
        mex('-compatibleArrayDims', compiler_flags{:}, '-I.', gateways{k}, compiled{:}, ...
            '-output', modules{k});
      end
    catch failure
      fail('buildFailed', output_dir, 'building %s in the temporary folder %s failed (%s)', ...
           modules{k}, shown(build_dir), strtrim(failure.message));
    end
  end
  cd(old_dir);

  install(sources, movable, destinations, missing, output_dir, token, in_octave);
end

function names = in_folder(folder, names)
  names = cellfun(@(name) fullfile(folder, name), names, 'UniformOutput', false);
end

% The target's folders: those of DIR to make (outermost first), then
% private/ if it is missing. Refuses a file where a folder is needed or a
% folder where a file goes, and a folder that cannot be written, tried by
% making and removing a file in it.
function missing = check_target(output_dir, private_dir, destinations, token, in_octave)
  missing = {};
  name = output_dir;
  while ~(isfolder(name) || isfile(name))
    missing = [{name}, missing];
    parent = parent_folder(name);
    if strcmp(parent, name)
      break;
    end
    name = parent;
  end
  if ~isfolder(name)
    fail('notAFolder', output_dir, '%s is a file, not a folder', shown(name));
  end
  writable = {name};
  if isempty(missing)
    if isfile(private_dir)
      fail('notAFolder', output_dir, '%s is a file, not a folder', shown(private_dir));
    end
    for k = 1:numel(destinations)
      if isfolder(destinations{k})
        fail('notAFile', output_dir, '%s is a folder where the build puts a file', shown(destinations{k}));
      end
    end
    if isfolder(private_dir)
      writable{end + 1} = private_dir;
    end
  end
  if ~isfolder(private_dir)
    missing{end + 1} = private_dir;
  end
  for k = 1:numel(writable)
    probe = fullfile(writable{k}, ['.sine_power_tail-probe-' token]);
    [file, message] = fopen(probe, 'wb');
    if file < 0
      fail('cannotWrite', output_dir, 'the folder %s cannot be written (%s)', shown(writable{k}), message);
    end
    fclose(file);
    remove_file(probe, in_octave);
  end
end

% Puts the files in place: makes the missing folders, stages every file
% beside its destination under a name of this build (the built modules
% moved there, or copied where the temporary folder is on another file
% system; the tree's help files copied), then moves each old file aside
% and the staged one in, renames within one folder, and removes the old
% ones only when all are in. A failure undoes every step before the error.
function install(sources, movable, destinations, missing, output_dir, token, in_octave)
  made = {};
  for k = 1:numel(missing)
    % A name ending in '..' or '.' exists once its parent is made.
    if isfolder(missing{k})
      continue;
    end
    [ok, message] = make_folder(missing{k}, in_octave);
    if ~ok
      undo(made, {}, {}, {}, 0, in_octave);
      fail('cannotWrite', output_dir, 'the folder %s cannot be written (%s)', shown(parent_folder(missing{k})), message);
    end
    made{end + 1} = missing{k};
  end
  staged = cell(size(destinations));
  for k = 1:numel(destinations)
    [folder, name, extension] = fileparts(destinations{k});
    staged{k} = fullfile(folder, ['.' name extension '.new-' token]);
    message = '';
    if ~(movable(k) && move_file(sources{k}, staged{k}, in_octave))
      message = copy_file(sources{k}, staged{k});
    end
    if ~isempty(message)
      undo(made, staged(1:k), {}, {}, 0, in_octave);
      fail('cannotWrite', output_dir, 'the folder %s cannot be written (%s)', shown(folder), message);
    end
  end
  old = repmat({''}, size(destinations));
  for k = 1:numel(destinations)
    [folder, name, extension] = fileparts(destinations{k});
    moved = true;
    if isfile(destinations{k})
      old_name = fullfile(folder, ['.' name extension '.old-' token]);
      [moved, message] = move_file(destinations{k}, old_name, in_octave);
      if moved
        old{k} = old_name;
      end
    end
    if moved
      [moved, message] = move_file(staged{k}, destinations{k}, in_octave);
    end
    if ~moved
      problem = undo(made, staged(k:end), destinations(1:k), old(1:k), k - 1, in_octave);
      fail('installFailed', output_dir, 'moving %s into place failed (%s); %s', shown(destinations{k}), message, problem);
    end
  end
  for k = 1:numel(old)
    if ~isempty(old{k}) && ~remove_file(old{k}, in_octave)
      warning('sine_power_tail:build:oldFileLeft', 'The replaced file %s could not be removed.', shown(old{k}));
    end
  end
end

% Undoes an install: puts each old file moved aside back over its
% destination, removes the first COMMITTED destinations that had none,
% the staged files and the folders made. Says what became of the old
% files.
function problem = undo(made, staged, destinations, old, committed, in_octave)
  problem = 'the files it replaced were put back';
  for k = numel(destinations):-1:1
    if ~isempty(old{k})
      [moved, message] = move_file(old{k}, destinations{k}, in_octave);
      if ~moved
        problem = sprintf('%s could not be put back from %s (%s)', shown(destinations{k}), shown(old{k}), message);
      end
    elseif k <= committed
      remove_file(destinations{k}, in_octave);
    end
  end
  for k = 1:numel(staged)
    if isfile(staged{k})
      remove_file(staged{k}, in_octave);
    end
  end
  for k = numel(made):-1:1
    [~, ~] = rmdir(made{k});
  end
end

% DIR as an absolute name, checked: a character row vector (or a MATLAB
% string) that names one folder for every file function.
function name = folder_name(name, in_octave)
  if ~in_octave && isstring(name) && isscalar(name)
    name = char(name);
  end
  if ~ischar(name) || isempty(name) || size(name, 1) ~= 1
    dims = sprintf('%dx', size(name));
    error('sine_power_tail:build:notAName', ...
          'The folder to build in must be given as a character row vector; it was a %s %s.', dims(1:end - 1), class(name));
  end
  name = absolute(name, in_octave);
end

% NAME absolute, and refused if the file functions would read it as
% another's.
function name = absolute(name, in_octave)
  if in_octave
    % A leading ~ as Octave's file functions read it.
    [head, tail] = strtok(name, '/');
    if name(1) == '~'
      name = [tilde_expand(head) tail];
    end
    relative = ~is_absolute_filename(name);
  else
    relative = isempty(regexp(name, '^([\\/]|[A-Za-z]:[\\/])', 'once'));
  end
  if relative
    name = [pwd() filesep name];
  end
  refuse_unsafe(name, in_octave);
end

% Refuses a name the file functions would take for another: a NUL ends it
% for the operating system; Octave's file functions, all but unlink,
% replace a ~ after a space, a tab or a colon by a home folder; in MATLAB,
% movefile, delete and dir read * as a wildcard.
function refuse_unsafe(name, in_octave)
  if any(name == char(0))
    error('sine_power_tail:build:unsafePath', ...
          'The folder name %s holds a NUL character (char(0)), which ends a name for the operating system.', shown(name));
  end
  if in_octave && ~strcmp(tilde_expand(name), name)
    error('sine_power_tail:build:unsafePath', ...
          'The folder name %s holds a ~ after a space, a tab or a colon, which Octave''s file functions read as a home folder.', shown(name));
  end
  if ~in_octave && any(name == '*')
    error('sine_power_tail:build:unsafePath', ...
          'The folder name %s holds *, which MATLAB''s movefile and delete read as a wildcard.', shown(name));
  end
end

function fail(mnemonic, output_dir, format, varargin)
  error(['sine_power_tail:build:' mnemonic], ['Cannot build in %s: ' format '.'], shown(output_dir), varargin{:});
end

% A name as a message shows it: newlines, returns and NULs escaped.
function name = shown(name)
  name = strrep(strrep(strrep(name, char(10), '\n'), char(13), '\r'), char(0), '\0');
end

% The regular files of FOLDER whose names end in EXTENSION (none where
% FOLDER is missing). Octave's dir globs the folder's own name, readdir does
% not.
function names = files_in(folder, extension, in_octave)
  if ~isfolder(folder)
    names = {};
  elseif in_octave
    names = readdir(folder)';
  else
    listing = dir(folder);
    names = {listing.name};
  end
  names = sort(names(~cellfun(@isempty, regexp(names, ['\' extension '$'], 'once'))));
  names = names(cellfun(@(name) isfile(fullfile(folder, name)), names));
end

% The folder holding NAME, and NAME's last component.
function [parent, last] = parent_folder(name)
  while numel(name) > 1 && any(name(end) == ['/' filesep])
    name(end) = [];
  end
  [parent, last, extension] = fileparts(name);
  last = [last extension];
end

% Makes a folder in its existing parent, named as the system resolves it:
% Octave's mkdir would otherwise resolve a '..' after a symbolic link by
% the name alone.
function [made, message] = make_folder(name, in_octave)
  [parent, last] = parent_folder(name);
  if isfolder(parent)
    [made, message] = mkdir(canonical(parent, in_octave), last);
  else
    [made, message] = deal(false, 'No such file or directory');
  end
end

% An existing folder's name as the system resolves it (links, '..').
function name = canonical(name, in_octave)
  if in_octave
    name = canonicalize_file_name(name);
  else
    old_dir = cd(name);
    name = pwd();
    cd(old_dir);
  end
end

function same = same_folder(first, second, in_octave)
  same = isfolder(first) && strcmp(canonical(first, in_octave), canonical(second, in_octave));
end

function copy_source(source, destination, output_dir)
  message = write_bytes(destination, read_source(source, output_dir));
  if ~isempty(message)
    fail('cannotWrite', output_dir, 'the folder %s cannot be written (%s)', shown(fileparts(destination)), message);
  end
end

% The bytes of a source file; sine_power_tail:build:cannotRead if it
% cannot be read.
function bytes = read_source(name, output_dir)
  [bytes, message] = read_bytes(name);
  if ~isempty(message)
    fail('cannotRead', output_dir, 'the source file %s cannot be read (%s)', shown(name), message);
  end
end

% Copies the bytes of a file; returns the reason it could not, or ''.
function message = copy_file(source, destination)
  [bytes, message] = read_bytes(source);
  if isempty(message)
    message = write_bytes(destination, bytes);
  end
end

function [bytes, message] = read_bytes(name)
  bytes = [];
  [file, message] = fopen(name, 'rb');
  if file >= 0
    bytes = fread(file, Inf, 'uint8=>uint8');
    fclose(file);
    message = '';
  end
end

function message = write_bytes(name, bytes)
  [file, message] = fopen(name, 'wb');
  if file >= 0
    count = fwrite(file, bytes, 'uint8');
    if fclose(file) ~= 0 || count ~= numel(bytes)
      message = 'the file could not be written in full';
    else
      message = '';
    end
  end
end

% Renames a file: Octave's rename (one file system); in MATLAB, which has
% no rename, its own movefile (not tested here).
function [moved, message] = move_file(source, destination, in_octave)
  if in_octave
    [status, message] = rename(source, destination);
    moved = status == 0;
  else
    [moved, message] = movefile(source, destination, 'f');
  end
end

% Octave's delete globs its argument, unlink does not.
function removed = remove_file(name, in_octave)
  if in_octave
    removed = unlink(name) == 0;
  else
    delete(name);
    removed = ~isfile(name);
  end
end

function restore_state(old_dir, old_env, build_dir, in_octave)
  cd(old_dir);
  if in_octave
    names = {'TMPDIR', 'CXXFLAGS'};
    for k = 1:numel(names)
      if isempty(old_env{k})
        unsetenv(names{k});
      else
        setenv(names{k}, old_env{k});
      end
    end
    confirm_recursive_rmdir(false, 'local');
  end
  [~, ~] = rmdir(build_dir, 's');
end
