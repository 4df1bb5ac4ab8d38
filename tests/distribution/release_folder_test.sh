#!/usr/bin/env bash
# Makes the release folder from the built modules with the project's own
# command and checks it: exactly the expected files, the modules (one per
# gateway that packaging/sources.txt lists) and help files as built, the
# version in the folder's name and README, its Contents.m (also made from a
# copy of the tree with another version and one more function), its zip
# (the folder's files, fixed modes and times, no extra fields, and the same
# bytes when made from a copy of the tree elsewhere, under another umask
# and time zone), the README's figures, links and host API names, and
# (where Octave is installed) that the README's own build steps give
# working functions.
# Usage: release_folder_test.sh MODULE_DIR   (module/ of the Windows build)
# Prints "N passed, M failed".
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
modules=$(cd "$1" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
. "$root/tests/checks.sh"
. "$root/tests/worked_example.sh"
. "$root/tests/large_a_example.sh"
. "$root/tests/cosine_example.sh"

version=$(tr -d '[:space:]' < "$root/VERSION")
release=$("$root/scripts/make_release.sh" --modules "$modules" "$tmp/dist")
check "folder named for the version" test "$release" = "$tmp/dist/sine_power_tail-$version-mexw64"

# The release's own files, the help files beside the module, and every
# shipped file under source/.
shipped=$(grep -v -e '^#' -e '^$' "$root/packaging/sources.txt")
module_files=$(sed -n -e 's|^mex_gateway/\(.*_kernel\)\.cpp$|private/\1.mexw64|p' \
                      -e 's|^mex_gateway/\(.*\)\.cpp$|\1.mexw64|p' <<<"$shipped")
# The .m files beside the modules, as in the folder: the functions' shared
# files of mex_gateway/private/ in private/.
help_files=$(grep '\.m$' <<<"$shipped" | grep -v '/build_' | sed -e 's|^mex_gateway/||')
expected=$({ printf '%s\n' CHANGELOG.md Contents.m LICENSE README.md $module_files $help_files
             sed 's|^|source/|' <<<"$shipped"; } | LC_ALL=C sort)
actual=$(cd "$release" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
check "exactly the expected files" test "$actual" = "$expected"
[ "$actual" = "$expected" ] || diff <(echo "$expected") <(echo "$actual")
for file in $module_files; do
  check "$file as built" cmp "$modules/$file" "$release/$file"
done
for file in $help_files; do
  check "the help file $file" cmp "$root/mex_gateway/$file" "$release/$file"
done
check "README names the version" grep -q "sine_power_tail $version for MATLAB" "$release/README.md"
check "no unfilled placeholder" bash -c '! grep -rq @VERSION@ "$1"' - "$release"

# The README: no figure without its host, no link to a file the folder
# lacks; it names the API the modules were built for, and every host
# operation it names is one the modules import (the .def lists).
check "README: figures name their host, links and paths are in the folder" \
  "$root/tests/distribution/check_release_readme.sh" "$release"
check "README names the API: mex -compatibleArrayDims, mxCreateDoubleMatrix_700" \
  bash -c 'grep -q "mex -compatibleArrayDims" "$1" && grep -q "mxCreateDoubleMatrix_700" "$1"' _ "$release/README.md"
for name in $(grep -oE '\b(mx|mex)[A-Z][A-Za-z0-9_]*' "$release/README.md" | sort -u); do
  check "README's host operation $name is imported" \
    bash -c '[ "$1" = mexFunction ] || grep -qx "    $1" "$2"/lib*.def' _ "$name" "$root/packaging/windows"
done

# Contents.m: the name, the version, and one line for each function of the
# folder with the first line of its help.
contents_ok() {  # RELEASE VERSION
  local contents=$1/Contents.m file expected actual
  expected=$(cd "$1" && for file in $(ls -- *.m | grep -vx Contents.m | LC_ALL=C sort); do
               echo "${file%.m} - $(sed -n '1s/^%[A-Za-z0-9_]* *//p' "$file")"; done)
  actual=$(sed -n 's/^%   \([A-Za-z0-9_]*\)  *- /\1 - /p' "$contents")
  sed -n 1p "$contents" | grep -q '^% sine_power_tail ' &&
    [ "$(sed -n 2p "$contents")" = "% Version $2" ] &&
    [ "$actual" = "$expected" ] || { cat "$contents"; return 1; }
}
check "Contents.m: name, version, a line per function" contents_ok "$release" "$version"
# Made from a copy of the tree with another version and one more function,
# it follows them.
copy_tree() {  # DEST: what the release is made from, with new modes and times
  mkdir -p "$1" && (cd "$root" && cp -r --parents VERSION LICENSE CHANGELOG.md \
    scripts/make_release.sh packaging $shipped "$1")
}
copy_tree "$tmp/next"
echo 9.8.7 > "$tmp/next/VERSION"
printf '%s\n' '%ADDED_POWER_TAIL  A function added to the shipped files.' \
  'function I = added_power_tail(s, eps, a)' 'end' > "$tmp/next/mex_gateway/added_power_tail.m"
echo mex_gateway/added_power_tail.m >> "$tmp/next/packaging/sources.txt"
next=$("$tmp/next/scripts/make_release.sh" --modules "$modules" "$tmp/next/dist")
check "Contents.m follows VERSION and the shipped functions" contents_ok "$next" 9.8.7
check "Contents.m lists the new function" grep -qE '^%   added_power_tail +- A function added to the shipped files\.$' "$next/Contents.m"

# The zip beside the folder: the folder's files under its name, in sorted
# order, each 644 with the fixed time stamp and no extra field.
zip=$release.zip
name=$(basename "$release")
check "the zip beside the folder" test -f "$zip"
check "the zip holds the folder's files, sorted" test "$(unzip -Z1 "$zip")" = \
  "$(cd "$tmp/dist" && find "$name" -type f | LC_ALL=C sort)"
mkdir "$tmp/unzipped"
check "the zip's files are the folder's" bash -c 'unzip -q "$1" -d "$2" && diff -r "$3" "$2/$4"' _ \
  "$zip" "$tmp/unzipped" "$release" "$name"
check "the zip's entries: mode 644, 2000-01-01 00:00:00" bash -c '
  unzip -Z -T "$1" | awk "/^-/ && !(\$1 == \"-rw-r--r--\" && \$7 == \"20000101.000000\") { print; bad = 1 } END { exit bad }"' _ "$zip"
check "the zip's entries have no extra fields" bash -c '
  [ "$(unzip -Z -v "$1" | grep -c "length of extra field: *0 bytes")" -eq "$(unzip -Z1 "$1" | wc -l)" ]' _ "$zip"
# The same bytes from a copy of the tree in another folder, with other file
# times, another umask and time zone, and another output folder.
copy_tree "$tmp/other/tree"
other=$(umask 077; cd /; TZ=Pacific/Kiritimati \
        "$tmp/other/tree/scripts/make_release.sh" --modules "$modules" "$tmp/other/a/longer/output")
check "the zip is the same from another folder" cmp "$zip" "$other.zip"

# The README's "Build it yourself" steps, as they stand there, run in the
# release folder (with the folder on the path, as installed); then both
# functions, called from another folder, are the built modules: the array
# function with 'plain' gives the scalar entry's bits, and by default the
# accurate entry's values at large a.
steps=$(sed -n '/^## Build it yourself/,/^## /s/^    //p' "$release/README.md")
check "README has build steps" test -n "$steps"
if command -v octave-cli >/dev/null && command -v mkoctfile >/dev/null; then
  mkdir -p "$tmp/elsewhere"
  # The paths reach Octave in the environment, never inside its code.
  check "its own build steps give working functions" \
    env HOME="$tmp" RELEASE_DIR="$release" ELSEWHERE="$tmp/elsewhere" octave-cli -q -f -H --eval "
    addpath(getenv('RELEASE_DIR')); cd(getenv('RELEASE_DIR'));
    $steps
    cd(getenv('ELSEWHERE')); [I, err] = $worked_example_call;
    J = sine_power_tail_array([1 1], 1e-15, 1, 'plain');
    [K, errK] = sine_power_tail_array(1, 1e-15, $large_a_limits);
    [Ci, errCi] = cosine_power_tail_array(1, 1e-15, 1);
    exit(!($(worked_example_octave I err) && isequal(J, [I I]) && $(large_a_octave 'K(1)' 'K(2)' errK) \
           && $(cosine_example_octave Ci errCi)))"
else
  echo "SKIPPED: Octave not found; the release folder's build steps were not run"
fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
