#!/usr/bin/env bash
# Configures the clang build that the fuzz targets and the sanitizer run of the tests
# share: every library with the fuzzer's coverage, AddressSanitizer and
# UndefinedBehaviorSanitizer. Usage: scripts/fuzz-configure.sh [build folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build-fuzz}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
if [ ! -f "$build/build.ninja" ] || ! grep -q '^ORX_TESTS:BOOL=ON' "$build/CMakeCache.txt" ||
    ! grep -q '^ORX_WERROR:BOOL=ON' "$build/CMakeCache.txt"; then
    cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORX_WERROR=ON \
        -DCMAKE_CXX_COMPILER=clang++ -DORX_FUZZ=ON -DORX_TESTS=ON -DORX_BENCH=OFF "${launcher[@]}" >/dev/null
fi
