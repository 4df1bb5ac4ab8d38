#!/usr/bin/env bash
# The quick start's arguments (scripts/run_in_octave.sh): a table of
# argument lists, each refused with exit status 2 and its one line on
# stderr before anything is installed, configured or built, or accepted
# and read by Octave as the doubles written beside it.
#
# The script runs from a copy in a temporary tree, with dpkg-query (every
# package installed), apt-get and cmake stood in for by stubs that log
# their calls; the cmake stub leaves, as the built module, a function that
# prints the three doubles it was called with. octave-cli is the real one,
# behind a stub that logs the call; without it the accepted rows are
# skipped.
# Prints "N passed, M failed".
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
. "$root/tests/checks.sh"

tree=$tmp/tree bin=$tmp/bin calls=$tmp/calls
mkdir -p "$tree/scripts" "$bin"
cp "$root/scripts/run_in_octave.sh" "$root/scripts/packages.sh" "$tree/scripts/"
octave=$(command -v octave-cli || true)
stub() {  # NAME BODY: a command that logs its call, then runs BODY
  printf '#!/usr/bin/env bash\necho "%s $*" >> "%s"\n%s\n' "$1" "$calls" "$2" > "$bin/$1"
  chmod +x "$bin/$1"
}
stub dpkg-query "echo 'ii '"
stub apt-get "exit 1"
stub cmake "mkdir -p build/quick_start/octave
cat > build/quick_start/octave/sine_power_tail.m <<'EOF'
function [integral, err] = sine_power_tail(s, epsilon, a)
  printf('read %.17g %.17g %.17g\n', s, epsilon, a);
  integral = 0; err = 0;
end
EOF"
[ -z "$octave" ] || stub octave-cli "exec '$octave' \"\$@\""

run() {  # ARGUMENTS...: runs the copy, with the stubs first on the path
  rm -rf "$tree/build" "$calls"
  : > "$calls"
  PATH="$bin:$PATH" "$tree/scripts/run_in_octave.sh" "$@" > "$tmp/stdout" 2> "$tmp/stderr"
  echo $? > "$tmp/status"
}
# refused MESSAGE ARGUMENTS...: status 2, nothing on stdout, on stderr one line,
# the message for MESSAGE (usage, or the argument it names: S, EPS, A;
# EPS>0 for a non-positive EPS), and no stub called, no build folder made.
refused() {
  local message=$1; shift
  local script="$tree/scripts/run_in_octave.sh" expected value
  case $message in
    usage) expected="usage: $script [S EPS A] " ;;
    EPS\>0) expected="$script: EPS must be greater than 0; it is '$2'." ;;
    *) case $message in S) value=$1 ;; EPS) value=$2 ;; A) value=$3 ;; esac
       expected="$script: $message must be a finite decimal number such as 0.5 or 1e-12; it is '$value'." ;;
  esac
  run "$@"
  check "($*) refused with status 2" test "$(cat "$tmp/status")" = 2
  # The line is the message, or begins with the usage.
  check "($*) says why on one line: $message" bash -c '
    [ "$(wc -l < "$1")" -eq 1 ] && { [ "$(cat "$1")" = "$2" ] || [[ $2 = "usage: "* && $(cat "$1") = "$2"* ]]; } ||
      { cat "$1"; exit 1; }' _ "$tmp/stderr" "$expected"
  check "($*) prints nothing else" test ! -s "$tmp/stdout"
  check "($*) installs, builds and runs nothing" bash -c '! [ -s "$1" ] && ! [ -e "$2" ] || { cat "$1"; exit 1; }' _ "$calls" "$tree/build"
}
# accepted DOUBLES ARGUMENTS...: status 0, the call printed as given, and
# Octave read the doubles DOUBLES (as %.17g prints them).
accepted() {
  local doubles=$1; shift
  if [ -z "$octave" ]; then echo "SKIPPED: octave-cli not found; ($*) not run"; return; fi
  run "$@"
  local shown=("$@"); [ $# -gt 0 ] || shown=(1 1e-15 1)
  check "($*) accepted" test "$(cat "$tmp/status")" = 0
  check "($*) read as $doubles" bash -c 'grep -qxF "$2" "$1" || { cat "$1" "$3"; exit 1; }' _ \
    "$tmp/stdout" "read $doubles" "$tmp/stderr"
  check "($*) printed as given" grep -qxF "sine_power_tail(${shown[0]}, ${shown[1]}, ${shown[2]})" "$tmp/stdout"
}

# The number of arguments: three or none.
refused usage 1
refused usage 1 1e-15
refused usage 1 1e-15 1 4
refused usage 1 1e-15 1 ''
# Values that are not decimal numbers, in each position.
refused S '' 1e-15 1
refused EPS 1 '' 1
refused A 1 1e-15 ''
refused S abc 1e-15 1
refused S '1;exit(3)' 1e-15 1
refused A 1 1e-15 "'); system('touch x'); ('"
refused S '$(touch x)' 1e-15 1
refused S Inf 1e-15 1
refused EPS 1 NaN 1
refused A 1 1e-15 -inf
refused S 0x10 1e-15 1
refused S '1 ' 1e-15 1
refused A 1 1e-15 1e
refused A 1 1e-15 .
refused EPS 1 1e-15, 1
# Literals whose double overflows to Inf.
refused S 1e400 1e-15 1
refused A 1 1e-15 -1.7976931348623159e308
refused EPS 1 1e309 1
# EPS not greater than 0 as a double.
refused 'EPS>0' 1 0 1
refused 'EPS>0' 1 -0 1
refused 'EPS>0' 1 -1e-15 1
refused 'EPS>0' 1 1e-400 1
# Accepted: none (the worked example), and the forms of a decimal literal,
# the largest finite double and an underflow to 0 in S and A.
accepted '1 1.0000000000000001e-15 1'
accepted '0.5 0.001 -2' +.5 1E-3 -2.
accepted '1.7976931348623157e+308 4.9406564584124654e-324 -0' 1.7976931348623157e308 5e-324 -0
accepted '0 1e-10 -1000' 1e-400 0.0000000001 -1e+3

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
