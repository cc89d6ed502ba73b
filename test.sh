#!/usr/bin/env bash
# Installs what the build needs, builds ORX and runs every test: the unit, screen and
# end-to-end tests through ctest, then a short run of each fuzz target.
# scripts/sanitize.sh (the unit and screen tests again under the address and
# undefined-behaviour sanitizers, in the fuzz targets' clang build) and
# scripts/format-check.sh (the layout) join this list once the sanitizer run of the
# whole merged tree is clean and the tree has been reformatted.
#   ./test.sh
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
"$top/scripts/setup.sh" "$top/build"
(cd "$top/build" && ctest --output-on-failure -j"$(nproc)")
"$top/scripts/fuzz.sh" "$top/build-fuzz" "${ORX_FUZZ_SECONDS:-10}"
