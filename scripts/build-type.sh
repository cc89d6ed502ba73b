#!/usr/bin/env bash
# Builds ORX in one of CMake's build types, as a packager would, with our warnings as
# errors. Only the program and its files are built, unless --tests is given: then the
# tests are built too and ctest runs them. The compiler is CMake's choice (CXX=clang++
# picks clang when the folder is first configured).
#   scripts/build-type.sh Debug|Release|RelWithDebInfo|MinSizeRel [folder] [--tests]
# The folder defaults to build-<type in lower case>; test.sh builds Release there.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
type=${1:?usage: scripts/build-type.sh Debug|Release|RelWithDebInfo|MinSizeRel [folder] [--tests]}
shift
build=$top/build-${type,,}
tests=OFF
for arg in "$@"; do
    case $arg in
        --tests) tests=ON ;;
        *) build=$arg ;;
    esac
done

cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DORX_WERROR=ON -DORX_TESTS=$tests \
    -DORX_BENCH=OFF >/dev/null
cmake --build "$build" -- -j"$(nproc)" | { grep -vE '^\[[0-9]+/[0-9]+\] ' || true; }
if [ "$tests" = ON ]; then
    ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
fi
