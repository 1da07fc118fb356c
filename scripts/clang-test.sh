#!/usr/bin/env bash
# Builds everything with clang 14 (scripts/clang-build.sh: warnings as errors, AddressSanitizer
# and UndefinedBehaviorSanitizer, the fuzz targets too) and runs the tests with CTest, as
# ./test.sh does with g++. The browser build compiles the same sources with emscripten's clang.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/scripts/ensure-packages.sh"
source "$here/scripts/clang-build.sh"
ensure_packages "${brickfall_clang_packages[@]}"
jobs="$(nproc)"
clang_build "$jobs"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$clang_build_dir" --output-on-failure --timeout 60 -j"$jobs"
