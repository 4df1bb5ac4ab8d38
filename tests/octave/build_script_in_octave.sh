#!/usr/bin/env bash
# build_sine_power_tail's cases (build_script_in_octave.m) in Octave.
#
# Usage: build_script_in_octave.sh OCTAVE_CLI SOURCE_DIR MODULE_DIR WORK_PARENT
#
# SOURCE_DIR is the tree, MODULE_DIR the CMake build's Octave modules;
# everything the run writes is in one folder made in WORK_PARENT and in one
# on another file system (/dev/shm, for a TMPDIR there), both removed at
# the end, also on failure or interruption (trap). The folders reach Octave
# in the environment, so that no character of them is parsed.
#
# Root writes into read-only folders, so as root the read-only cases run
# in a second Octave as a throwaway system user made for the run
# (spt-build-test-PID, removed at the end); a user or folder of an earlier
# run that was killed (its PID no longer running) is removed at the start,
# matched by that name and nothing else.
#
# Exit codes: 0 passed, 1 failed, 77 skipped (the read-only cases could
# not run: root without useradd or runuser, or the user could not be made).

set -u
octave=$1 source_dir=$2 module_dir=$3 work_parent=$4
here=$(cd "$(dirname "$0")" && pwd)
prefix=spt-build-test-

# Leftovers of killed runs (tests/stale_runs.sh): users, their groups,
# folders, each named with the pid of the run that made it.
. "$here/../stale_runs.sh"
stale() { [[ $1 =~ ^$prefix([0-9]+)(\..*)?$ ]] && stale_run "${BASH_REMATCH[1]}"; }
if [ "$(id -u)" -eq 0 ]; then
  for name in $(getent passwd | cut -d: -f1; getent group | cut -d: -f1); do
    stale "$name" && remove_system_user "$name"
  done
fi
mkdir -p "$work_parent" || exit 1
for folder in "$work_parent"/"$prefix"* /dev/shm/"$prefix"*; do
  [ -d "$folder" ] && stale "$(basename "$folder")" && rm -rf "$folder"
done

user=$prefix$$
created=
work=
other=
cleanup() {
  [ -n "$created" ] && remove_system_user "$user"
  [ -n "$work" ] && rm -rf "$work"
  [ -n "$other" ] && rm -rf "$other"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

work=$(mktemp -d "$work_parent/$prefix$$.XXXXXX") || exit 1
chmod 755 "$work"
if [ -d /dev/shm ] && [ "$(stat -c %d /dev/shm)" != "$(stat -c %d "$work")" ]; then
  other=$(mktemp -d "/dev/shm/$prefix$$.XXXXXX") || exit 1
fi

run() {  # PART WORK_DIR [COMMAND PREFIX...]
  local part=$1 dir=$2
  shift 2
  "$@" env SPT_TEST_DIR="$here" SPT_SOURCE_DIR="$source_dir" SPT_MODULE_DIR="$module_dir" \
    SPT_WORK_DIR="$dir" SPT_OTHER_FS_DIR="$other" SPT_BUILD_TEST_PART="$part" \
    "$octave" -q -f -H --eval 'cd(getenv("SPT_TEST_DIR")); exit(build_script_in_octave())'
}

if [ "$(id -u)" -ne 0 ]; then
  run all "$work"
  exit $?
fi
if ! command -v useradd >/dev/null || ! command -v runuser >/dev/null; then
  echo "-- no useradd or runuser (Debian: passwd, util-linux): the read-only cases run as root, which skips them"
  run all "$work"
  exit $?
fi
run writable "$work/root"
status=$?
useradd --system --user-group --no-create-home --home-dir "$work/user" --shell /usr/sbin/nologin "$user" ||
  { echo "SKIPPED: the user $user could not be made; the read-only cases did not run"; [ $status -eq 0 ] && status=77; exit $status; }
created=yes
mkdir "$work/user" && chown "$user:" "$work/user" || exit 1
echo "-- the read-only cases as $user"
run read_only "$work/user" runuser -u "$user" -- env HOME="$work/user" TMPDIR="$work/user"
read_only=$?
[ $status -eq 0 ] && status=$read_only
[ $read_only -eq 1 ] && status=1
exit $status
