#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a short, bounded time.
# Usage: scripts/fuzz.sh [build folder] [seconds per target]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build-fuzz}
seconds=${2:-${ORX_FUZZ_SECONDS:-20}}

"$top/scripts/fuzz-configure.sh" "$build"
cmake --build "$build" --target fuzz-all -- -j"$(nproc)" | { grep -vE '^\[[0-9]+/[0-9]+\] ' || true; }

shopt -s nullglob
count=0
for target in "$build"/fuzz/fuzz-*; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    corpus="$top/fuzz/corpus/${name#fuzz-}"
    work=$(mktemp -d)
    seeds=()
    [ -d "$corpus" ] && seeds=("$corpus")
    # One input running for a minute counts as a hang; what fails is kept in the build folder.
    if "$target" -max_total_time="$seconds" -timeout=60 -print_final_stats=0 -artifact_prefix="$build/" \
        "$work" "${seeds[@]}" >"$work.log" 2>&1; then
        echo "fuzz: $name ran ${seconds}s without a finding"
    else
        cat "$work.log"
        echo "fuzz: $name FAILED"
        exit 1
    fi
    rm -rf "$work" "$work.log"
    count=$((count + 1))
done
echo "fuzz: $count target(s)"
