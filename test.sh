#!/usr/bin/env bash
# Installs what the build needs, builds ORX and runs every test: the unit, screen and
# end-to-end tests through ctest, a short run of each fuzz target, then the unit and
# screen tests again under the address and undefined-behaviour sanitizers, in the
# fuzz targets' clang build. The layout of the sources is checked right after the build.
#   ./test.sh
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
"$top/scripts/setup.sh" "$top/build"
"$top/scripts/format-check.sh"
(cd "$top/build" && ctest --output-on-failure -j"$(nproc)")
"$top/scripts/fuzz.sh" "$top/build-fuzz" "${ORX_FUZZ_SECONDS:-10}"
"$top/scripts/sanitize.sh" "$top/build-fuzz"
