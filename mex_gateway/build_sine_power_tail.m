%BUILD_SINE_POWER_TAIL  Build sine_power_tail and sine_power_tail_array with the host's mex.
%   BUILD_SINE_POWER_TAIL builds them in the folder of this file, beside
%   the help file sine_power_tail.m and the function sine_power_tail_array.m;
%   BUILD_SINE_POWER_TAIL(DIR) builds them in DIR and copies those two files
%   there. The modules are sine_power_tail and, in DIR/private,
%   sine_power_tail_array_kernel (the compiled part of
%   sine_power_tail_array): .mex in GNU Octave, .mexw64 in MATLAB on
%   Windows, built with the host's configured C++ compiler from the
%   gateways and the quadrature sources of this tree.
%   Then: addpath(DIR); [I, err] = sine_power_tail(1, 1e-15, 1)
%
%   The hosts' build and copy commands pass folder names to the shell, so a
%   folder name (DIR, the folder of this tree or the temporary folder)
%   holding $, a backtick, a double quote or a newline is refused, naming
%   the character (spaces and backslashes are fine):
%     sine_power_tail:build:unsafePath  The folder name NAME holds CHARACTER,
%                                       which the build commands would pass
%                                       to the shell; choose a folder name
%                                       without $, backticks, double quotes
%                                       or newlines.
function build_sine_power_tail(output_dir)
  here = fileparts(mfilename('fullpath'));
  root = fileparts(here);
  if nargin < 1
    output_dir = here;
  end
  refuse_unsafe(output_dir);
  refuse_unsafe(here);
  refuse_unsafe(tempdir());
  private_dir = fullfile(output_dir, 'private');
  if ~exist(private_dir, 'dir')
    mkdir(private_dir);
  end
  % Absolute, in both hosts, so that the comparison with this file's folder
  % below holds for '.' or any relative name of it too.
  old_dir = cd(output_dir);
  output_dir = pwd();
  cd(here);
  here = pwd();
  cd(old_dir);
  refuse_unsafe(output_dir);  % a relative name's parents too
  private_dir = fullfile(output_dir, 'private');
  % Each gateway with the core's sources, and the folder it goes to.
  core = dir(fullfile(root, 'quadrature', '*.cpp'));
  core = cellfun(@(name) fullfile(root, 'quadrature', name), {core.name}, 'UniformOutput', false);
  % Every gateway of this folder; a compiled part NAME_kernel goes to private/.
  gateways = dir(fullfile(here, '*.cpp'));
  modules = regexprep({gateways.name}', '\.cpp$', '');
  kernel = ~cellfun(@isempty, regexp(modules, '_kernel$', 'once'));
  modules(:, 2) = {output_dir};
  modules(kernel, 2) = {private_dir};
  include = ['-I' root];
  % The flags of the CMake build (packaging/reproducible_flags.txt, its
  % lines that start with -: C++17, no contraction of a*b+c into fused
  % multiply-adds, no errno from the math functions).
  lines = regexp(fileread(fullfile(root, 'packaging', 'reproducible_flags.txt')), '\n', 'split');
  flags = strjoin(strtrim(lines(strncmp(lines, '-', 1))), ' ');
  if exist('OCTAVE_VERSION', 'builtin')
    % mkoctfile splits a name with spaces, so the sources are copied into a
    % temporary folder and built there under plain names, and the modules
    % moved into place. With the flags above the results are the same as
    % the CMake build's to the last bit.
    build_dir = tempname();
    mkdir(build_dir);
    old_dir = cd(build_dir);
    old_flags = getenv('CXXFLAGS');
    restore = onCleanup(@() restore_state(old_dir, old_flags, build_dir));
    copyfile(fullfile(root, 'quadrature'), fullfile(build_dir, 'quadrature'));
    sources = cellfun(@(name) fullfile('quadrature', name), {dir(fullfile(root, 'quadrature', '*.cpp')).name}, ...
                      'UniformOutput', false);
    setenv('CXXFLAGS', [mkoctfile('-p', 'CXXFLAGS') ' ' flags]);
    for k = 1:size(modules, 1)
      copyfile(fullfile(here, [modules{k, 1} '.cpp']), build_dir);
      mex('-I.', [modules{k, 1} '.cpp'], sources{:}, '-o', [modules{k, 1} '.mex']);
      movefile([modules{k, 1} '.mex'], fullfile(modules{k, 2}, [modules{k, 1} '.mex']));
    end
  else
    % MATLAB: the host operations under their compatible-array-dimensions
    % names (mxCreateDoubleMatrix_700). The flags go to the compilers that
    % take them, through CXXFLAGS: gcc and clang, and MinGW-w64 on Windows;
    % the Microsoft compiler takes none of them (its own options differ).
    compiler = mex.getCompilerConfigurations('C++', 'Selected');
    compiler_flags = {};
    if ~strncmp(compiler.ShortName, 'MSVC', 4)
      compiler_flags = {['CXXFLAGS=$CXXFLAGS ' flags]};
    end
    for k = 1:size(modules, 1)
      mex('-compatibleArrayDims', compiler_flags{:}, include, fullfile(here, [modules{k, 1} '.cpp']), ...
          core{:}, '-outdir', modules{k, 2}, '-output', modules{k, 1});
    end
  end
  if ~strcmp(output_dir, here)
    % The help file or function NAME.m of every module.
    for name = regexprep(modules(:, 1)', '_kernel$', '')
      copyfile(fullfile(here, [name{1} '.m']), output_dir);
    end
  end
end

% Refuses a folder name the shell would read as more than a name inside
% double quotes.
function refuse_unsafe(name)
  unsafe = {'$', 'a $'; '`', 'a backtick (`)'; '"', 'a double quote (")'; ...
            char(10), 'a newline'; char(13), 'a carriage return'};
  for k = 1:size(unsafe, 1)
    if any(name == unsafe{k, 1})
      error('sine_power_tail:build:unsafePath', ...
            'The folder name %s holds %s, which the build commands would pass to the shell; choose a folder name without $, backticks, double quotes or newlines.', ...
            strrep(strrep(name, char(10), '\n'), char(13), '\r'), unsafe{k, 2});
    end
  end
end

function restore_state(old_dir, old_flags, build_dir)
  setenv('CXXFLAGS', old_flags);
  cd(old_dir);
  rmdir(build_dir, 's');
end
