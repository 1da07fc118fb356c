#!/usr/bin/env bash
# Builds Brickfall (optimised) and starts it. Options pass through: ./run.sh --help
#   ./run.sh --web [--port N]   serves the browser build (scripts/build-web.sh) on 127.0.0.1
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
if [ "${1:-}" = "--web" ]; then
  shift
  if [ ! -f "$here/build/web/index.html" ]; then
    echo "run.sh: there is no browser build yet; make it with scripts/build-web.sh" >&2
    exit 1
  fi
  exec /usr/bin/python3 "$here/scripts/serve-web.py" "$@"
fi
source "$here/scripts/ensure-packages.sh"
ensure_packages
build="$here/build/release"
echo "Building Brickfall in $build (the first build takes a minute or two)..."
if ! configure_log="$(cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release \
      -DBRICKFALL_TESTS=OFF -DBRICKFALL_BENCH=OFF 2>&1)"; then
  echo "$configure_log" >&2
  exit 1
fi
# The build's own progress lines ("[ 42%] Building ..."), so a long first build shows it moves.
cmake --build "$build" --target brickfall brickfall-cloud -j"$(nproc)"
exec "$build/brickfall" "$@"
