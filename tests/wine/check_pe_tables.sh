#!/usr/bin/env bash
# Checks a Windows module's PE export and import tables, as read by objdump:
# - it exports mexFunction and nothing else (by name or by ordinal);
# - from each host DLL given with --dll it imports exactly the listed
#   operations, by name, and no listed operation comes from another DLL;
# - it imports from no DLL besides those, the C runtime (msvcrt.dll or the
#   api-ms-win-crt-*.dll set) and KERNEL32.dll; in particular from no
#   compiler runtime DLL.
# Usage: check_pe_tables.sh OBJDUMP MODULE --dll DLL OPERATION... [--dll DLL OPERATION...]
set -euo pipefail
objdump=$1 module=$2; shift 2

# "DLL OPERATION" lines of the expected host imports.
expected=""
dll=""
for word in "$@"; do
  if [ "$word" = "--dll" ]; then dll=next; continue; fi
  if [ "$dll" = next ]; then dll=$word; continue; fi
  [ -n "$dll" ] || { echo "usage: $0 OBJDUMP MODULE --dll DLL OPERATION..." >&2; exit 2; }
  expected+="$dll $word"$'\n'
done

tables=$("$objdump" -p "$module")

# Imports as "DLL NAME" lines; an import by ordinal has the name <none>.
imports=$(awk '
  /^The Import Tables/ { in_imports = 1; next }
  /^There is an export table|^The Export Tables|^The Function Table/ { in_imports = 0 }
  in_imports && /^\tDLL Name: / { dll = $3; next }
  in_imports && /^\tvma:/ { next }
  in_imports && dll != "" && NF == 3 && /^\t/ { print dll, $3 }
  in_imports && dll != "" && NF == 0 { dll = "" }
' <<<"$tables")
dlls=$(awk '/^\tDLL Name: / { print $3 }' <<<"$tables" | sort -u)

# Exported names, and the size of the export address table (which also
# counts exports by ordinal only).
exports=$(awk '
  /^\[Ordinal\/Name Pointer\] Table/ { in_names = 1; next }
  in_names && NF == 0 { in_names = 0 }
  in_names { print $NF }
' <<<"$tables" | sort)
address_entries=$(awk '/^\tExport Address Table[ \t]+[0-9a-fA-F]+$/ { print $NF; exit }' <<<"$tables")

status=0
fail() { echo "FAIL $module $*"; status=1; }

if [ "$(echo $exports)" != "mexFunction" ]; then
  fail "exports: $(echo ${exports:-nothing}), expected mexFunction only"
fi
if [ $((16#${address_entries:-0})) -ne 1 ]; then
  fail "has $((16#${address_entries:-0})) entries in its export address table, expected 1"
fi

host_dlls=$(awk 'NF { print $1 }' <<<"$expected" | sort -u)
for dll in $dlls; do
  lower=${dll,,}
  case $lower in
    kernel32.dll | msvcrt.dll | api-ms-win-crt-*.dll) continue ;;
  esac
  grep -qixF "$dll" <<<"$host_dlls" || fail "imports from $dll, which is not allowed"
done

while read -r dll name; do
  [ -n "$dll" ] || continue
  if [ "$name" = "<none>" ]; then
    fail "imports by ordinal from $dll"
    continue
  fi
  owner=$(awk -v name="$name" '$2 == name { print $1; exit }' <<<"$expected")
  if [ -n "$owner" ] && [ "${owner,,}" != "${dll,,}" ]; then
    fail "imports $name from $dll; it belongs to $owner"
  elif [ -z "$owner" ] && grep -qixF "$dll" <<<"$host_dlls"; then
    fail "imports $name from $dll, which is not a listed host operation"
  fi
done <<<"$imports"

while read -r dll name; do
  [ -n "$dll" ] || continue
  awk -v dll="${dll,,}" -v name="$name" 'tolower($1) == dll && $2 == name { found = 1 } END { exit !found }' \
    <<<"$imports" || fail "does not import $name from $dll"
done <<<"$expected"

if [ $status -eq 0 ]; then
  echo "$module: exports only mexFunction; imports $(awk 'NF { print $2 }' <<<"$expected" | xargs)" \
       "by name from $(echo $host_dlls), and otherwise only from $(comm -23 <(echo "$dlls") <(echo "$host_dlls") | xargs)"
fi
exit $status
