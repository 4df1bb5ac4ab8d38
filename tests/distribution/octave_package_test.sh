#!/usr/bin/env bash
# Makes the Octave package with the project's own command, installs it with
# `pkg install -local` into a temporary prefix whose folders for the package
# and for its compiled files differ, as a global install's do (a plain local
# install uses one folder for both), and in a new Octave session
# loads it, reads its help, makes the example call and an error call (of
# sine_power_tail, of sine_power_tail_array, threaded, by default and with
# 'plain', and of cosine_power_tail_array, threaded), runs
# `pkg test sine_power_tail` (which must run tests from each function INDEX
# lists, and pass them all), then uninstalls it. Nothing outside the
# temporary folder is touched: HOME, the working folder, the install
# prefixes and both package lists all point into it.
# Prints "N passed, M failed".
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export HOME=$tmp
cd "$tmp"  # pkg test writes its log, fntests.log, here
version=$(tr -d '[:space:]' < "$root/VERSION")
. "$root/tests/worked_example.sh"
. "$root/tests/large_a_example.sh"
. "$root/tests/cosine_example.sh"
# The package's functions, as quoted Octave strings: INDEX's indented lines.
functions=$(awk -v q="'" '/^[ \t]/ { for (i = 1; i <= NF; i++) printf "%s%s%s ", q, $i, q }' "$root/packaging/octave/INDEX")

tarball=$("$root/scripts/make_octave_package.sh" "$tmp/dist")
# The paths reach Octave in the environment, never inside its code.
export PACKAGE_TEST_DIR=$tmp PACKAGE_TARBALL=$tarball
lists="t = getenv('PACKAGE_TEST_DIR'); pkg('prefix', [t '/share'], [t '/arch']);
  pkg('local_list', [t '/local_packages']); pkg('global_list', [t '/global_packages']);"

octave-cli -q -f -H --eval "$lists pkg('install', '-local', getenv('PACKAGE_TARBALL'));" >"$tmp/install.log" 2>&1 || {
  cat "$tmp/install.log"; echo "0 passed, 1 failed"; exit 1; }

octave-cli -q -f -H --eval "$lists
  passed = 0; failed = 0;
  function check(ok, what)
    if ok, evalin('base', 'passed += 1;');
    else, evalin('base', 'failed += 1;'); printf('FAIL %s\n', what); end
  end
  pkg load sine_power_tail;
  check(strncmp(which('sine_power_tail'), [t '/'], numel(t) + 1), 'module comes from the installed package');
  text = evalc('help sine_power_tail');
  check(! isempty(strfind(text, '[INTEGRAL, ERR] = SINE_POWER_TAIL(S, EPS, A)')), 'help text');
  [I, err] = $worked_example_call;
  check($(worked_example_octave I err), 'example call');
  try
    sine_power_tail(1, 1e-15);
    check(false, 'error call raised no error');
  catch e
    check(strcmp(e.identifier, 'MyToolbox:arrayProduct:nrhs'), ['error identifier ' e.identifier]);
  end
  check(strncmp(which('sine_power_tail_array'), [t '/'], numel(t) + 1), 'sine_power_tail_array comes from the installed package');
  text = evalc('help sine_power_tail_array');
  check(! isempty(strfind(text, '[I, ERR] = SINE_POWER_TAIL_ARRAY(S, EPS, A)')), 'help text of sine_power_tail_array');
  J = sine_power_tail_array(repmat([1 0.5], 1, 1500), 1e-15, 1, 4, 'plain');
  [I2, err2] = sine_power_tail(0.5, 1e-15, 1);
  check(isequal(size(J), [1 3000]) && all(J(1:2:end) == I) && all(J(2:2:end) == I2), 'threaded array call with plain: the scalar entry');
  [K, errK] = sine_power_tail_array(1, 1e-15, repmat($large_a_limits, 1, 1500), 4);
  check(isequal(size(K), [1 3000]) && $(large_a_octave 'K(1:2:end)' 'K(2:2:end)' errK), ...
        'threaded array call by default: the accurate entry at large a');
  try
    sine_power_tail_array(1, 1e-15, int32(1));
    check(false, 'array error call raised no error');
  catch e
    check(strcmp(e.identifier, 'sine_power_tail:array:notReal'), ['array error identifier ' e.identifier]);
  end
  check(strncmp(which('cosine_power_tail_array'), [t '/'], numel(t) + 1), 'cosine_power_tail_array comes from the installed package');
  [C, errC] = cosine_power_tail_array(1, 1e-15, repmat(1, 1, 3000), 4);
  check(isequal(size(C), [1 3000]) && $(cosine_example_octave C errC), ...
        'threaded cosine call: -Ci(1)');
  try
    cosine_power_tail_array(1, 1e-15, 1, 'plain');
    check(false, 'cosine option error call raised no error');
  catch e
    check(strcmp(e.identifier, 'cosine_power_tail:array:option'), ['cosine error identifier ' e.identifier]);
  end
  text = evalc('pkg test sine_power_tail');
  summary = regexp(text, 'PASS +(\\d+)\\s+FAIL +(\\d+)', 'tokens', 'once');
  check(numel(summary) == 2 && str2double(summary{2}) == 0 && str2double(summary{1}) > 0, ...
        ['pkg test sine_power_tail passes:' char(10) text]);
  check(! isempty(regexp(text, '\\n0 \\(of \\d+\\) \\.m files have no tests', 'once')), ...
        'pkg test finds no .m file without tests');
  for name = {$functions}
    ran = regexp(text, ['[/.]' name{1} '\\.m \\.* pass +(\\d+)/(\\d+)'], 'tokens', 'once');
    check(numel(ran) == 2 && str2double(ran{1}) > 0 && strcmp(ran{1}, ran{2}), ...
          ['pkg test runs and passes the tests of ' name{1}]);
  end
  pkg uninstall -local sine_power_tail;
  check(isempty(pkg('list')), 'uninstalled');
  check(! exist([t '/share/sine_power_tail-$version'], 'dir') && ! exist([t '/arch/sine_power_tail-$version'], 'dir'), ...
        'install folders removed');
  printf('%d passed, %d failed\n', passed, failed);
  exit(failed > 0);"
