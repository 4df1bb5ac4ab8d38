#!/usr/bin/env bash
# Runs the PE table check on faulty_module.mexw64 and passes only when the
# check fails, naming each of the DLL's faults.
# Usage: expect_rejections.sh CHECK OBJDUMP FAULTY_MODULE CHECK-ARGUMENTS...
set -uo pipefail
output=$("$@")
status=$?
echo "$output"
if [ $status -eq 0 ]; then
  echo "the check accepted the faulty DLL"
  exit 1
fi
missing=0
for fault in \
    "exports: faulty_helper mexFunction" \
    "entries in its export address table, expected 1" \
    "imports mxGetPr from libmex.dll; it belongs to libmx.dll" \
    "imports mxCreateDoubleMatrix from libmx.dll, which is not a listed host operation" \
    "does not import mxCreateDoubleMatrix_700 from libmx.dll" \
    "imports by ordinal from libmx.dll" \
    "does not import mxIsComplex from libmx.dll" \
    "imports from USER32.dll, which is not allowed"; do
  grep -qF "$fault" <<<"$output" || { echo "not reported: $fault"; missing=1; }
done
exit $missing
