#!/usr/bin/env bash
# Makes both distributions in build/dist (or OUTPUT_DIR): the Octave package
# tarball (scripts/make_octave_package.sh) and the release folder for MATLAB
# on 64-bit Windows with its zip (scripts/make_release.sh). The tarball
# needs no compiler (the package compiles at `pkg install`); the release
# folder needs mingw-w64 to cross-build the module, and zip.
#
# Usage: scripts/make_dist.sh [OUTPUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/make_octave_package.sh "$@"
scripts/make_release.sh "$@"
