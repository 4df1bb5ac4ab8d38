#!/usr/bin/env bash
# Checks Windows modules' PE export and import tables, as read by objdump,
# against what is expected of them, by diff:
# - each module's exports and the DLLs it imports from must be exactly the
#   lines of EXPECTED;
# - what it imports from each host library must be operations of that
#   library's .def list (the .def lists are the one statement of the host
#   operations), and every operation of the lists must be imported by one
#   of the modules at least;
# - the C runtime must supply no math function: the modules' math is their
#   own, linked in, so their results are the same on every Windows machine.
# Every difference is printed.
# Usage: check_pe_tables.sh OBJDUMP EXPECTED HOST.def... -- DLL...
set -euo pipefail
objdump=$1 expected=$2; shift 2
defs=()
while [ "$1" != "--" ]; do defs+=("$1"); shift; done
shift

host_dlls=""
operations=""
for def in "${defs[@]}"; do
  library=$(awk '$1 == "LIBRARY" { print $2 }' "$def")
  host_dlls+=" ${library,,}"
  operations+=$(awk -v dll="$library" '/^[ \t]+[A-Za-z_][A-Za-z_0-9]*[ \t]*$/ { print "import", dll, $1 }' "$def")$'\n'
done
operations=$(LC_ALL=C sort -u <<<"$operations" | grep .)
expected_lines=$(grep -v '^#' "$expected" | grep . | LC_ALL=C sort -u)

status=0
used=""
for dll in "$@"; do
  tables=$("$objdump" -p "$dll")
  dll_status=0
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

  host_imports=$(grep -E "^import [^ ]+ [^ ]+$" <<<"$actual" | awk -v host_dlls="$host_dlls" '
    BEGIN { n = split(host_dlls, h, " "); for (i = 1; i <= n; i++) host[h[i]] = 1 }
    tolower($2) in host' || true)
  others=$(grep -vxF -f <(echo "${host_imports:-#}") <<<"$actual" || true)
  if ! diff <(echo "$expected_lines") <(grep . <<<"$others") >"$dll.pe_diff"; then
    echo "FAIL $dll: its PE tables differ from the expected (< expected, > found):"
    cat "$dll.pe_diff"
    dll_status=1
  fi
  rm -f "$dll.pe_diff"
  unknown=$(grep -vxF -f <(echo "$operations") <<<"$host_imports" || true)
  if [ -n "$unknown" ]; then
    echo "FAIL $dll imports what no .def list holds: $(echo $unknown)"
    dll_status=1
  fi
  used+=$host_imports$'\n'

  # Math functions imported from the C runtime (msvcrt.dll or the
  # api-ms-win-crt-*.dll set).
  math=$(awk '
    /^\tDLL Name: / { crt = tolower($3) ~ /^(msvcrt|ucrtbase|api-ms-win-crt-)/; next }
    crt && /^\t[0-9a-f]+\t/ && NF == 3 { print $3 }
  ' <<<"$tables" | grep -E '^_?(a?(sin|cos|tan)h?|atan2|pow|exp|exp2|expm1|log|log10|log1p|log2|sqrt|cbrt|hypot|fmod|remainder|ldexp|frexp|modf|floor|ceil|round|trunc|fabs)[fl]?$' || true)
  if [ -n "$math" ]; then
    echo "FAIL $dll imports math functions from the C runtime: $(echo $math)"
    dll_status=1
  fi
  [ $dll_status -eq 0 ] && echo "$dll: PE tables as expected ($(grep -c . <<<"$actual") lines); no math function from the C runtime"
  [ $dll_status -eq 0 ] || status=1
done

unused=$(grep -vxF -f <(grep . <<<"$used" || echo "#") <<<"$operations" || true)
if [ -n "$unused" ]; then
  echo "FAIL no module imports these host operations: $(echo $unused)"
  status=1
fi
exit $status
