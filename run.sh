#!/usr/bin/env bash
# Installs what ORX needs, builds it and runs it on the given files and options:
#   ./run.sh [options] [file[s]]
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
"$top/scripts/setup.sh" "$top/build" >&2
exec "$top/build/app/orx" "$@"
