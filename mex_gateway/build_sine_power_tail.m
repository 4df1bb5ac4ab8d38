%BUILD_SINE_POWER_TAIL  Build the module sine_power_tail with the host's mex.
%   BUILD_SINE_POWER_TAIL builds it in the folder of this file, beside the
%   help file sine_power_tail.m; BUILD_SINE_POWER_TAIL(DIR) builds it in
%   DIR. Runs in GNU Octave (sine_power_tail.mex) and in MATLAB
%   (sine_power_tail.mexw64 on Windows), with the host's configured C++
%   compiler, from the gateway and the quadrature sources of this tree.
%   Then: addpath(DIR); [I, err] = sine_power_tail(1, 1e-15, 1)
function build_sine_power_tail(output_dir)
  here = fileparts(mfilename('fullpath'));
  root = fileparts(here);
  if nargin < 1
    output_dir = here;
  end
  if ~exist(output_dir, 'dir')
    mkdir(output_dir);
  end
  sources = {fullfile(here, 'sine_power_tail.cpp'), ...
             fullfile(root, 'quadrature', 'sine_power_tail_integral.cpp')};
  include = ['-I' root];
  if exist('OCTAVE_VERSION', 'builtin')
    % Object files go to a temporary folder; C++17, no contraction of
    % a*b+c into fused multiply-adds and no errno from the math functions,
    % as in the CMake build, so results are the same to the last bit.
    build_dir = tempname();
    mkdir(build_dir);
    output_dir = make_absolute_filename(output_dir);
    old_dir = cd(build_dir);
    old_flags = getenv('CXXFLAGS');
    restore = onCleanup(@() restore_state(old_dir, old_flags, build_dir));
    setenv('CXXFLAGS', [mkoctfile('-p', 'CXXFLAGS') ' -std=c++17 -ffp-contract=off -fno-math-errno']);
    mex(include, sources{:}, '-o', fullfile(output_dir, 'sine_power_tail.mex'));
  else
    % MATLAB: the host operations under their compatible-array-dimensions
    % names (mxCreateDoubleMatrix_700).
    mex('-compatibleArrayDims', include, sources{:}, '-outdir', output_dir, ...
        '-output', 'sine_power_tail');
  end
  if ~strcmp(output_dir, here)
    copyfile(fullfile(here, 'sine_power_tail.m'), output_dir);
  end
end

function restore_state(old_dir, old_flags, build_dir)
  setenv('CXXFLAGS', old_flags);
  cd(old_dir);
  rmdir(build_dir, 's');
end
