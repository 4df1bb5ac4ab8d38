# Sourced by the test scripts that make things outside their build tree (a
# system user, a folder in /tmp, processes that outlive a killed run): each
# of those things carries in its name the pid of the script's process that
# made it, so that a later run can tell a live run's from the leftovers of
# one that was killed before it could clean up.
#
# stale_run PID: succeeds when PID is not the pid of a live run of this
# script ($0): PID is this very process (which has made nothing yet when it
# looks, so that anything with its pid is an earlier run's), or no process
# PID runs a script of this name. A pid taken over by another process makes
# a run look stale, never a live run.
stale_run() {
  local script=${0##*/}
  [ "$1" = "$$" ] && return 0
  ! tr '\0' '\n' 2>/dev/null < "/proc/$1/cmdline" | grep -qE "(^|/)${script//./\\.}\$"
}

# remove_system_user NAME: ends the processes of the throwaway user NAME and
# removes it and its group (userdel fails while they are still ending).
remove_system_user() {
  pkill -KILL -u "$1" 2>/dev/null
  if getent passwd "$1" >/dev/null; then
    userdel "$1" 2>/dev/null || { sleep 1; userdel "$1"; }
  fi
  if getent group "$1" >/dev/null; then groupdel "$1"; fi
}
