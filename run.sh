#!/usr/bin/env bash
# Builds Brickfall (optimised) and starts it. Options pass through: ./run.sh --help
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/scripts/ensure-packages.sh"
ensure_packages
build="$here/build/release"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBRICKFALL_TESTS=OFF -DBRICKFALL_BENCH=OFF >/dev/null
cmake --build "$build" --target brickfall -j"$(nproc)" >/dev/null
exec "$build/brickfall" "$@"
