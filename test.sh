#!/usr/bin/env bash
# Installs what the build needs, builds ORX and runs every test: the unit, screen and
# end-to-end tests through ctest, then a short run of each fuzz target.
# scripts/format-check.sh (the layout) and scripts/sanitize.sh (the tests under the
# address and undefined-behaviour sanitizers) join this list once the tree has been
# reformatted and what the sanitizers report in the core and control tests is fixed.
#   ./test.sh
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
"$top/scripts/setup.sh" "$top/build"
(cd "$top/build" && ctest --output-on-failure -j"$(nproc)")
"$top/scripts/fuzz.sh" "$top/build-fuzz"
