#!/usr/bin/env bash
# The optimised native build in build/release that ./run.sh plays, without tests or benchmarks;
# the level proof, the crash trials and the browser build (for its level files) use it too.
# Sourced; defines:
#   release_build_dir        the build's folder
#   release_build JOBS TARGET...
#                            configures the build (quietly; the output only when it fails) and
#                            builds TARGETs with JOBS jobs; the build's own output goes to stdout
release_build_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/release"

release_build() {
  local jobs="$1"
  shift
  local root configure_log
  root="${release_build_dir%/build/release}"
  if ! configure_log="$(cmake -S "$root" -B "$release_build_dir" -DCMAKE_BUILD_TYPE=Release \
        -DBRICKFALL_TESTS=OFF -DBRICKFALL_BENCH=OFF 2>&1)"; then
    echo "$configure_log" >&2
    return 1
  fi
  cmake --build "$release_build_dir" --target "$@" -j"$jobs"
}
