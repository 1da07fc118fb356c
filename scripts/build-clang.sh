#!/usr/bin/env bash
# Builds everything (game, tools, tests, benchmarks) with clang 14, warnings as errors, into
# build/clang. The browser build compiles the same sources with emscripten's clang.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/scripts/ensure-packages.sh"
ensure_packages clang-14
build="$here/build/clang"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_CXX_FLAGS="-Werror" >/dev/null
cmake --build "$build" -j"$(nproc)"
