#!/usr/bin/env bash
# Makes the Octave package with the project's own command, installs it with
# `pkg install` into a temporary prefix, and in a new Octave session loads
# it, reads its help, makes the example call and an error call, then
# uninstalls it. Nothing outside the temporary folder is touched: HOME, the
# install prefixes and both package lists all point into it.
# Prints "N passed, M failed".
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export HOME=$tmp

tarball=$("$root/scripts/make_octave_package.sh" "$tmp/dist")
lists="pkg prefix '$tmp/share' '$tmp/arch'; pkg local_list '$tmp/local_packages'; pkg global_list '$tmp/global_packages';"

octave-cli -q -f -H --eval "$lists pkg install -local '$tarball';" >"$tmp/install.log" 2>&1 || {
  cat "$tmp/install.log"; echo "0 passed, 1 failed"; exit 1; }

octave-cli -q -f -H --eval "$lists
  passed = 0; failed = 0;
  function check(ok, what)
    if ok, evalin('base', 'passed += 1;');
    else, evalin('base', 'failed += 1;'); printf('FAIL %s\n', what); end
  end
  pkg load sine_power_tail;
  check(strncmp(which('sine_power_tail'), '$tmp/', numel('$tmp/')), 'module comes from the installed package');
  text = evalc('help sine_power_tail');
  check(! isempty(strfind(text, '[INTEGRAL, ERR] = SINE_POWER_TAIL(S, EPS, A)')), 'help text');
  [I, err] = sine_power_tail(1, 1e-15, 1);
  check(abs(I - 0.624713256427713604289968377817) <= 2e-15 && err > 0 && err < 1e-13, 'example call');
  try
    sine_power_tail(1, 1e-15);
    check(false, 'error call raised no error');
  catch e
    check(strcmp(e.identifier, 'MyToolbox:arrayProduct:nrhs'), ['error identifier ' e.identifier]);
  end
  pkg uninstall -local sine_power_tail;
  check(isempty(pkg('list')), 'uninstalled');
  check(! exist('$tmp/share/sine_power_tail-$(tr -d '[:space:]' < "$root/VERSION")', 'dir'), 'install folder removed');
  printf('%d passed, %d failed\n', passed, failed);
  exit(failed > 0);"
