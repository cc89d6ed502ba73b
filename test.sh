#!/usr/bin/env bash
# Installs what the build needs, builds ORX and runs every test: the layout check, the
# unit, screen and end-to-end tests through ctest, the unit and screen tests again
# built with the sanitizers, then a short run of each fuzz target.
#   ./test.sh
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
"$top/scripts/setup.sh" "$top/build"
"$top/scripts/format-check.sh"
(cd "$top/build" && ctest --output-on-failure -j"$(nproc)")
"$top/scripts/sanitize.sh" "$top/build-fuzz"
"$top/scripts/fuzz.sh" "$top/build-fuzz"
