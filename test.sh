#!/usr/bin/env bash
# Installs what the build needs, builds ORX and runs every test: the unit, screen and
# end-to-end tests through ctest, then a short run of each fuzz target.
#   ./test.sh
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
"$top/scripts/setup.sh" "$top/build"
(cd "$top/build" && ctest --output-on-failure -j"$(nproc)")
"$top/scripts/fuzz.sh" "$top/build-fuzz"
