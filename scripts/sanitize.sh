#!/usr/bin/env bash
# Builds the unit and screen tests in the fuzz build (clang with the address and
# undefined-behaviour sanitizers) and runs them there; any sanitizer report fails.
# Run after scripts/fuzz.sh on the same folder, it compiles little more than the tests.
# The end-to-end tests that drive programs in tmux run in the normal build only
# (ORX_SANITIZE_EXCLUDE, a ctest -E pattern, names them; empty runs them too).
# Usage: scripts/sanitize.sh [build folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build-fuzz}

"$top/scripts/fuzz-configure.sh" "$build"
# Only the test programs (and what they run) are built; the libraries are those the
# fuzz targets were built with.
mapfile -t targets < <(cmake --build "$build" --target help | sed -n 's/^\(test-[a-z0-9-]*\): .*/\1/p')
cmake --build "$build" --target "${targets[@]}" -- -j"$(nproc)" | { grep -vE '^\[[0-9]+/[0-9]+\] ' || true; }

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
exclude=${ORX_SANITIZE_EXCLUDE-Tmux|E2e|KwtEcho|KwtScroll}
(cd "$build" && ctest --output-on-failure -j"$(nproc)" ${exclude:+-E "$exclude"})
