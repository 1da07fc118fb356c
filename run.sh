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
source "$here/scripts/release-build.sh"
ensure_packages
echo "Building Brickfall in $release_build_dir (the first build takes a minute or two)..."
# The build's own progress lines ("[ 42%] Building ..."), so a long first build shows it moves.
release_build "$(nproc)" brickfall brickfall-cloud
exec "$release_build_dir/brickfall" "$@"
