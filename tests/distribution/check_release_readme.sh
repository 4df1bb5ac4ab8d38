#!/usr/bin/env bash
# Checks the README of a release folder for MATLAB users, who have neither
# the source tree nor Octave's or Linux's figures at hand:
# - every figure (a number with a unit of time, size or ratio, digits, ulps
#   or evaluations, or a number in scientific notation in the prose, where
#   inputs stand in code spans) is in a paragraph that names its host,
#   "under Wine" or "in MATLAB", and names neither Octave nor Linux;
# - every link, and every path in a code span (a word with a slash), is a
#   file or folder of the release folder.
# Usage: check_release_readme.sh FOLDER   Prints each fault; fails if any.
set -uo pipefail
folder=$1
readme=$folder/README.md
faults=0

# Figures, paragraph by paragraph: the lines indented by four spaces are
# code, where only numbers with a unit count (the calls' inputs are
# numbers too).
figures=$(awk -v RS= '
  {
    prose = ""; code = ""
    n = split($0, lines, "\n")
    for (i = 1; i <= n; i++)
      if (lines[i] ~ /^    /) code = code " " lines[i]; else prose = prose " " lines[i]
    gsub(/`[^`]*`/, "", prose)
    number = "[0-9]+([.][0-9]+)?([eE][-+]?[0-9]+)?"
    unit = "(µs|us|ns|ms|seconds?|microseconds?|milliseconds?|minutes?|bytes|[kKMG]B|%|×|times|digits|ulps?|evaluations)([^A-Za-z0-9_]|$)"
    figure = prose ~ (number " ?(" unit "|(s|x)([^A-Za-z0-9_]|$))") ||
             prose ~ /[0-9]([.][0-9]+)?[eE][-+]?[0-9]/ || code ~ (number " ?" unit)
    labelled = $0 ~ /under Wine|in MATLAB/ && $0 !~ /Octave|Linux|glibc/
    if (figure && !labelled) { sub(/\n.*/, ""); print "a figure whose paragraph does not name its host as under Wine or in MATLAB, or names Octave or Linux: " $0 }
  }' "$readme")
if [ -n "$figures" ]; then
  printf '%s\n' "$figures"; faults=1
fi

# Links and the paths in code spans.
targets=$({ grep -oE '\]\([^)]*\)' "$readme" | sed -e 's/^](//' -e 's/)$//' -e 's/#.*//'
            grep -oE '`[^` ]*/[^` ]*`' "$readme" | tr -d '`' | grep -v '[\\:(]'; } | sort -u)
for target in $targets; do
  if [ -z "$target" ] || ! [ -e "$folder/$target" ]; then
    echo "a link or path to a file the folder does not ship: $target"; faults=1
  fi
done
exit $faults
