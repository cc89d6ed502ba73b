#!/usr/bin/env bash
# Installs what the build needs, builds ORX and runs every test: the unit, screen and
# end-to-end tests through ctest, a Release build of the program (as a packager makes
# it, warnings as errors), a short run of each fuzz target, then the unit and
# screen tests again under the address and undefined-behaviour sanitizers, in the
# fuzz targets' clang build. The layout of the sources is checked right after the build.
# Each step's time is printed, so a slow step shows in the log.
#   ./test.sh
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
# The programs under test keep copies of unsaved text in a state folder of the run's
# own, never the user's, where a copy left by the user's own session would be announced
# at every start (the end-to-end tests' tmux sessions and the tests that look at copies
# name folders of their own as well).
XDG_STATE_HOME=$(mktemp -d /tmp/orx-test-state-XXXXXX)
export XDG_STATE_HOME
trap 'rm -rf "$XDG_STATE_HOME"' EXIT

step() {
    local started=$SECONDS
    "$@"
    echo "test.sh: $(basename "$1") took $((SECONDS - started)) s"
}

step "$top/scripts/setup.sh" "$top/build"
step "$top/scripts/format-check.sh"
step ctest --test-dir "$top/build" --output-on-failure -j"$(nproc)"
step "$top/scripts/build-type.sh" Release
step "$top/scripts/fuzz.sh" "$top/build-fuzz" "${ORX_FUZZ_SECONDS:-10}"
step "$top/scripts/sanitize.sh" "$top/build-fuzz"
echo "test.sh: every step passed in $SECONDS s"
