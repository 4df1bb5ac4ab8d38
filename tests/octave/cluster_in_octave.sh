#!/usr/bin/env bash
# A table spread over a cluster of the parallel package (netcellfun) with one
# octave-pserver on 127.0.0.1 gives the same bits as one local call of
# sine_power_tail_array (cluster_table_in_octave.m).
#
# Usage: cluster_in_octave.sh MODULE_DIR [SECONDS]
#
# MODULE_DIR holds sine_power_tail_array.m and its private kernel; it must be
# readable by every user. The run, cleanup included, ends within SECONDS
# (default 150) plus at most 65 s (the checks, the server, cleanup).
#
# The server refuses to run as root, so this script (run as root) creates a
# throwaway system user for it and removes the user at the end. The server
# and the client run in their own network, UTS and process namespaces:
#   - the network has only the loopback device, so the server's ports
#     (12501, 12502; it binds every address) are reachable only on
#     127.0.0.1 and only by the processes started here;
#   - the host name is made for the run, so the files the server writes in
#     /tmp (.octave-HOST.pid, octave_error-HOST*.log) have names of this
#     run alone, and the script removes exactly those;
#   - when the script's process in the namespace ends, the kernel ends the
#     server and its sessions with it.
# Everything else the run writes is in one temporary folder, removed at the
# end, also on failure or interruption (trap). The user, its group, the
# host and the folder carry the pid of this script's process
# (spt-pserver-PID, spt-cluster-PID, /tmp/sine_power_tail_cluster.PID.*):
# a run killed with SIGKILL cannot clean up, and the next run removes what
# such a run left, by these names alone, once no live run has its pid
# (stale_runs.sh). The namespaces end with this script however it ends:
# the kernel kills their processes when it dies (setpriv --pdeathsig).
#
# MODULE_DIR may hold any character: the paths reach Octave as its --path
# options and in an environment variable, never inside Octave code.
#
# Authentication: Debian's build of the parallel package (4.0.1) has no TLS
# (pconnect and the server answer "TLS not available"), so the server runs
# with --no-auth (and the client with use_tls false), confined to the
# private network above; the same holds for a build with TLS.
#
# Exit codes: 0 passed, 1 failed, 77 skipped (not root, or the parallel
# package, octave-pserver or a system tool missing, or no namespaces).

set -u
. "$(dirname "$0")/../stale_runs.sh"

skip() { echo "SKIPPED: $*; the cluster test did not run"; exit 77; }

pserver=/usr/libexec/octave-pserver         # Debian's place for it
[ -x "$pserver" ] || pserver=$(command -v octave-pserver 2>/dev/null) || true

# ---- Inside the namespaces: start the server, run the client, stop. ----
if [ "${1:-}" = --inside ]; then
  shift
  user=$1 work=$2 host=$3 module_dir=$4 jobs=$5 threads=$6 seconds=$7
  here=$(cd "$(dirname "$0")" && pwd)
  pidfile=/tmp/.octave-$host.pid
  ip link set lo up || exit 1
  hostname "$host" || exit 1
  cd "$work" || exit 1
  # The server forks into the background and writes its pid file; it starts
  # a session (octave-cli --eval "pkg load parallel; ...") per client.
  runuser -u "$user" -- env -i HOME="$work/home" PATH=/usr/bin:/bin \
    "$pserver" --octave-binary "$(command -v octave-cli)" --no-auth >"$work/server.log" 2>&1 ||
    { cat "$work/server.log"; exit 1; }
  for _ in $(seq 100); do             # at most 10 s for the server to listen
    ss -Hltn 'sport = :12502' | grep -q . && break
    sleep 0.1
  done
  ss -Hltn 'sport = :12502' | grep -q . || { echo "FAIL the server is not listening on 127.0.0.1:12502"; exit 1; }
  echo "-- octave-pserver (pid $(cat "$pidfile" 2>/dev/null)) as $user on 127.0.0.1; $jobs jobs of $threads threads"
  MODULE_DIR=$module_dir timeout --kill-after=5 "$seconds" octave-cli -q -f -H --path "$here" --path "$module_dir" \
    --eval "exit(cluster_table_in_octave(getenv('MODULE_DIR'), $jobs, $threads, struct('use_tls', false)) > 0)"
  status=$?
  [ $status -eq 124 ] && { echo "FAIL the client did not finish within $seconds s"; status=1; }
  if [ $status -ne 0 ]; then
    for log in /tmp/octave_error-"$host"*.log; do
      [ -s "$log" ] && { echo "-- the server's $log:"; cat "$log"; }
    done
  fi
  [ -s "$pidfile" ] && kill "$(cat "$pidfile")" 2>/dev/null
  exit $status
fi

# ---- Outside: check, create the user and the folder, clean up. ----
module_dir=${1:?usage: cluster_in_octave.sh MODULE_DIR [SECONDS]}
seconds=${2:-150}
module_dir=$(cd "$module_dir" && pwd) || exit 1

[ "$(id -u)" -eq 0 ] || skip "not root: the script creates a throwaway user for octave-pserver, which refuses root"
command -v octave-cli >/dev/null || skip "octave-cli not found"
[ -n "$pserver" ] && [ -x "$pserver" ] || skip "octave-pserver not found (Debian: octave-parallel)"
for tool in unshare setpriv runuser useradd userdel groupdel ip ss timeout; do
  command -v $tool >/dev/null || skip "$tool not found (Debian: util-linux, passwd, iproute2, coreutils)"
done
timeout 10 unshare --kill-child --net --uts --pid --fork --mount-proc true 2>/dev/null ||
  skip "unshare cannot make network, UTS and process namespaces here (a container without CAP_SYS_ADMIN?)"
timeout 30 octave-cli -q -f -H --eval "pkg load parallel" >/dev/null 2>&1 ||
  skip "the parallel package (Debian: octave-parallel) is not installed"

# remove_run PID: removes what the run of pid PID made: its user and group
# (their processes first), the server's files in /tmp, its folder.
remove_run() {
  local user=spt-pserver-$1 host=spt-cluster-$1 home folder
  home=$(awk -F: -v user="$user" '$1 == user { print $6 }' /etc/passwd)
  remove_system_user "$user"
  rm -f "/tmp/.octave-$host.pid" "/tmp/octave_error-$host.log" /tmp/octave_error-"$host"_*.log
  for folder in /tmp/sine_power_tail_cluster."$1".* "${home%/home}"; do
    case $folder in /tmp/sine_power_tail_cluster.?*) ;; *) continue ;; esac
    [ -d "$folder" ] && [ ! -L "$folder" ] && [ -O "$folder" ] && rm -rf "$folder"
  done
}

# Earlier runs' leftovers, by the pids in their names; a live run's stay.
for pid in $({ sed -n 's/^spt-pserver-\([0-9][0-9]*\):.*/\1/p' /etc/passwd /etc/group
              ls -A /tmp | sed -n -E 's/^(\.octave-spt-cluster-|octave_error-spt-cluster-|sine_power_tail_cluster\.)([0-9]+)[._].*/\2/p'
            } | sort -u); do
  if stale_run "$pid"; then
    echo "-- removing what an earlier run (pid $pid) left"
    remove_run "$pid"
  fi
done

# Processes: the server's jobs times their threads, and the client, within
# the usable cores.
cores=$(nproc)
jobs=2; [ "$cores" -ge 3 ] || jobs=1
threads=$(( (cores - 1) / jobs )); [ $threads -le 2 ] || threads=2; [ $threads -ge 1 ] || threads=1

user=spt-pserver-$$
host=spt-cluster-$$
runner=
stop_runner() {               # timeout's child is unshare
  local pid
  [ -n "$runner" ] || return 0
  for pid in $(pgrep -P "$runner"); do kill -KILL "$pid" 2>/dev/null; done
  kill -KILL "$runner" 2>/dev/null
  wait "$runner" 2>/dev/null
  runner=
}
trap 'stop_runner; remove_run $$' EXIT
trap 'exit 1' INT TERM HUP

work=$(mktemp -d "/tmp/sine_power_tail_cluster.$$.XXXXXX") || exit 1
chmod 755 "$work"
useradd --system --user-group --no-create-home --home-dir "$work/home" --shell /usr/sbin/nologin "$user" || exit 1
mkdir "$work/home" && chown "$user:" "$work/home" || exit 1
for file in "$module_dir/sine_power_tail_array.m" "$module_dir/private/sine_power_tail_array_kernel.mex"; do
  runuser -u "$user" -- test -r "$file" ||
    { echo "FAIL the server's user cannot read $file: the module's folder must be readable by every user"; exit 1; }
done

# In the background, so that a signal reaches the trap at once. unshare
# ignores SIGTERM; SIGKILL (from timeout at the end of the budget, or from
# stop_runner) ends it, and --kill-child then ends the namespace's processes.
# If this script is killed, the kernel sends SIGKILL to timeout, and then to
# unshare (setpriv --pdeathsig: to each when its parent dies).
setpriv --pdeathsig KILL -- timeout -s KILL $((seconds + 15)) \
  setpriv --pdeathsig KILL -- unshare --kill-child --net --uts --pid --fork --mount-proc \
  "$0" --inside "$user" "$work" "$host" "$module_dir" $jobs $threads "$seconds" &
runner=$!
wait $runner
status=$?
runner=
case $status in       # timeout -s KILL exits with 128 + 9
  124|137) echo "FAIL the cluster run did not end within $((seconds + 15)) s"; status=1 ;;
esac
exit $status
