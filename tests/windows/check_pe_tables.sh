#!/usr/bin/env bash
# Checks a Windows DLL's PE export and import tables, as read by objdump,
# against what is expected of them, by diff:
# - the exports, the DLLs it imports from and what it imports from each
#   host library must be exactly the lines of EXPECTED plus, for each host
#   library's .def list given, an "import DLL NAME" line per operation of
#   the list (the .def lists are the one statement of the host operations);
# - the C runtime must supply no math function: the module's math is its
#   own, linked in, so its results are the same on every Windows machine.
# Every difference is printed.
# Usage: check_pe_tables.sh OBJDUMP DLL EXPECTED [HOST.def ...]
set -euo pipefail
objdump=$1 dll=$2 expected=$3; shift 3

tables=$("$objdump" -p "$dll")
host_dlls=""
expected_lines=$(grep -v '^#' "$expected")
for def in "$@"; do
  library=$(awk '$1 == "LIBRARY" { print $2 }' "$def")
  host_dlls+=" ${library,,}"
  expected_lines+=$'\n'$(awk -v dll="$library" '/^[ \t]+[A-Za-z_][A-Za-z_0-9]*[ \t]*$/ { print "import", dll, $1 }' "$def")
done

# "export NAME" per exported name, "exports N" for the size of the export
# address table (which also counts exports by ordinal only), "import DLL"
# per DLL, and "import DLL NAME" per operation imported from a host
# library (NAME <none> for an import by ordinal).
actual=$(awk -v host_dlls="$host_dlls" '
  BEGIN { n = split(host_dlls, h, " "); for (i = 1; i <= n; i++) host[h[i]] = 1 }
  /^The Import Tables/ { in_imports = 1; next }
  /^There is an export table|^The Export Tables|^The Function Table/ { in_imports = 0 }
  in_imports && /^\tDLL Name: / { dll = $3; print "import", dll; next }
  in_imports && /^\tvma:/ { next }
  in_imports && dll != "" && NF == 3 && /^\t/ && (tolower(dll) in host) { print "import", dll, $3 }
  in_imports && dll != "" && NF == 0 { dll = "" }
  /^\tExport Address Table[ \t]+[0-9a-fA-F]+$/ && !counted++ { n = $NF; sub(/^0+/, "", n); print "exports", n }
  /^\[Ordinal\/Name Pointer\] Table/ { in_names = 1; next }
  in_names && NF == 0 { in_names = 0 }
  in_names { print "export", $NF }
' <<<"$tables" | LC_ALL=C sort -u)

status=0
if ! diff <(LC_ALL=C sort -u <<<"$expected_lines" | grep .) <(grep . <<<"$actual") >"$dll.pe_diff"; then
  echo "FAIL $dll: its PE tables differ from the expected (< expected, > found):"
  cat "$dll.pe_diff"
  status=1
fi
rm -f "$dll.pe_diff"

# Math functions imported from the C runtime (msvcrt.dll or the
# api-ms-win-crt-*.dll set).
math=$(awk '
  /^\tDLL Name: / { crt = tolower($3) ~ /^(msvcrt|ucrtbase|api-ms-win-crt-)/; next }
  crt && /^\t[0-9a-f]+\t/ && NF == 3 { print $3 }
' <<<"$tables" | grep -E '^_?(a?(sin|cos|tan)h?|atan2|pow|exp|exp2|expm1|log|log10|log1p|log2|sqrt|cbrt|hypot|fmod|remainder|ldexp|frexp|modf|floor|ceil|round|trunc|fabs)[fl]?$' || true)
if [ -n "$math" ]; then
  echo "FAIL $dll imports math functions from the C runtime: $(echo $math)"
  status=1
fi
[ $status -eq 0 ] && echo "$dll: PE tables as expected ($(grep -c . <<<"$actual") lines); no math function from the C runtime"
exit $status
