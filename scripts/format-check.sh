#!/usr/bin/env bash
# Checks that every C++ source is laid out as .clang-format says; lists the files that
# are not and fails. Reformat with: git ls-files '*.cpp' '*.h' | xargs clang-format -i
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror --style=file
