#!/usr/bin/env bash
# The clang 14 build in build/clang: the whole tree (game, tools, tests, benchmarks and the fuzz
# targets of fuzz/) with warnings as errors, AddressSanitizer and UndefinedBehaviorSanitizer
# throughout and the fuzzer's coverage instrumentation in the game's floors; lightly optimised,
# with line tables, so that both the tests and the fuzzers run at a good pace and name the line
# of a report. scripts/clang-test.sh runs its tests, scripts/fuzz.sh its fuzz targets.
# Sourced; defines:
#   clang_build_dir          the build's folder
#   clang_build JOBS [TARGET...]
#                            configures the build (quietly; the output only when it fails) and
#                            builds TARGETs (everything when none) with JOBS jobs; the build's own
#                            output goes to stdout
clang_build_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/clang"

clang_build() {
  local jobs="$1"
  shift
  local root configure_log targets=()
  root="${clang_build_dir%/build/clang}"
  if ! configure_log="$(cmake -S "$root" -B "$clang_build_dir" -DCMAKE_BUILD_TYPE=Check \
        -DCMAKE_CXX_FLAGS_CHECK="-O1 -gline-tables-only" -DCMAKE_CXX_COMPILER=clang++-14 \
        -DCMAKE_CXX_FLAGS="-Werror" -DBRICKFALL_FUZZ=ON 2>&1)"; then
    echo "$configure_log" >&2
    return 1
  fi
  for target in "$@"; do targets+=(--target "$target"); done
  cmake --build "$clang_build_dir" "${targets[@]}" -j"$jobs"
}
