#!/usr/bin/env bash
# Fails when a source includes a header of a layer above its own: the toolkit nothing
# of the application, the document layer nothing of the windows or the desktop, the
# file tools and the inspectors nothing of the desktop. Usage: scripts/layer-check.sh
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

status=0
check() {  # folder, then the folders it must not include from
    local folder=$1
    shift
    local pattern
    pattern=$(printf '|%s/' "$@")
    if grep -rnE "^#include \"(${pattern:1})" "$folder" --include='*.cpp' --include='*.h'; then
        echo "layer-check: $folder includes from a layer above it ($*)"
        status=1
    fi
}
check kw-text desk bases tools app res
check desk bases tools app
check bases tools app
check tools bases app
exit $status
