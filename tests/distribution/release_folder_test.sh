#!/usr/bin/env bash
# Makes the release folder from the built modules with the project's own
# command and checks it: exactly the expected files, the modules (one per
# gateway that packaging/sources.txt lists) and help files as built, the
# version in the folder's name and README, and (where Octave is installed)
# that the README's own build steps give working functions.
# Usage: release_folder_test.sh MODULE_DIR   (module/ of the Windows build)
# Prints "N passed, M failed".
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
modules=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
. "$root/tests/checks.sh"
. "$root/tests/worked_example.sh"

version=$(tr -d '[:space:]' < "$root/VERSION")
release=$("$root/scripts/make_release.sh" --modules "$modules" "$tmp/dist")
check "folder named for the version" test "$release" = "$tmp/dist/sine_power_tail-$version-mexw64"

# The release's own files, the help files beside the module, and every
# shipped file under source/.
shipped=$(grep -v -e '^#' -e '^$' "$root/packaging/sources.txt")
module_files=$(sed -n -e 's|^mex_gateway/\(.*_kernel\)\.cpp$|private/\1.mexw64|p' \
                      -e 's|^mex_gateway/\(.*\)\.cpp$|\1.mexw64|p' <<<"$shipped")
expected=$({ printf '%s\n' CHANGELOG.md LICENSE README.md $module_files
             grep '\.m$' <<<"$shipped" | grep -v '/build_' | xargs -n1 basename
             sed 's|^|source/|' <<<"$shipped"; } | LC_ALL=C sort)
actual=$(cd "$release" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
check "exactly the expected files" test "$actual" = "$expected"
[ "$actual" = "$expected" ] || diff <(echo "$expected") <(echo "$actual")
for file in $module_files; do
  check "$file as built" cmp "$modules/$file" "$release/$file"
done
for file in $(grep '\.m$' <<<"$shipped" | grep -v '/build_'); do
  check "the help file $file" cmp "$root/$file" "$release/$(basename "$file")"
done
check "README names the version" grep -q "sine_power_tail $version for MATLAB" "$release/README.md"
check "no unfilled placeholder" bash -c '! grep -rq @VERSION@ "$1"' - "$release"

# The README's "Build it yourself" steps, as they stand there, run in the
# release folder (with the folder on the path, as installed); then both
# functions, called from another folder, are the built modules.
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
    J = sine_power_tail_array([1 1], 1e-15, 1);
    exit(!($(worked_example_octave I err) && isequal(J, [I I])))"
else
  echo "SKIPPED: Octave not found; the release folder's build steps were not run"
fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
