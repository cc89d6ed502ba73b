#!/usr/bin/env bash
# Installs what the build needs, builds ORX and runs every test: the unit, screen and
# end-to-end tests through ctest, the unit and screen tests again built with the
# sanitizers, then a short run of each fuzz target. (scripts/format-check.sh checks
# the layout; it joins this list once the tree has been reformatted.)
#   ./test.sh
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
"$top/scripts/setup.sh" "$top/build"
(cd "$top/build" && ctest --output-on-failure -j"$(nproc)")
"$top/scripts/sanitize.sh" "$top/build-fuzz"
"$top/scripts/fuzz.sh" "$top/build-fuzz"
