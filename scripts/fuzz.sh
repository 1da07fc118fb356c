#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang 14 (AddressSanitizer and
# UndefinedBehaviorSanitizer) into build/fuzz and runs them all at once, each for SECONDS
# (default 60), starting from its seed corpus and the corpus that earlier runs kept under
# build/fuzz/corpus/. Prints the executions of each target; exits 1 when any target found a
# crash, a sanitizer report, a broken property, a time-out or runaway memory. The input that
# did it is kept under build/fuzz/findings/<target>/, the log under build/fuzz/logs/.
#
#   scripts/fuzz.sh            # 60 s each
#   scripts/fuzz.sh 600        # ten minutes each
#   scripts/fuzz.sh 30 save_file cloud_document
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
[ $# -gt 0 ] && shift
source "$here/scripts/ensure-packages.sh"
ensure_packages clang-14 libclang-rt-14-dev
build="$here/build/fuzz"
jobs="${JOBS:-$(nproc)}"
# Light optimisation and line tables only: quick to build, with assertions on and stack traces
# that name the line.
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Fuzz -DCMAKE_CXX_FLAGS_FUZZ="-O1 -gline-tables-only" \
  -DCMAKE_CXX_COMPILER=clang++-14 -DBRICKFALL_FUZZ=ON -DBRICKFALL_TESTS=OFF -DBRICKFALL_BENCH=OFF \
  >/dev/null
cmake --build "$build" -j"$jobs" >/dev/null

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(save_file level_file level_picture level_png cloud_document import_save input_script
    sprite_atlas_file level_upload)
fi
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
pids=()
for target in "${targets[@]}"; do
  mkdir -p "$build/corpus/$target" "$build/findings/$target" "$build/logs"
  "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$target/" \
    "$build/corpus/$target" "$build/fuzz-seeds/$target" >"$build/logs/$target.log" 2>&1 &
  pids+=($!)
done

failed=0
total=0
printf '%-16s %14s %12s %8s  %s\n' target executions "exec/s" corpus result
for i in "${!targets[@]}"; do
  target="${targets[$i]}"
  rc=0
  wait "${pids[$i]}" || rc=$?
  log="$build/logs/$target.log"
  runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | tr -dc '0-9' || true)"
  speed="$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | tr -dc '0-9' || true)"
  corpus="$(find "$build/corpus/$target" -type f | wc -l)"
  if [ "$rc" -eq 0 ]; then
    result="nothing found"
  else
    result="FOUND (exit $rc): see $log"
    failed=$((failed + 1))
  fi
  total=$((total + ${runs:-0}))
  printf '%-16s %14s %12s %8s  %s\n' "$target" "${runs:-?}" "${speed:-?}" "$corpus" "$result"
done
echo "$total executions in all, ${seconds} s a target, ${#targets[@]} targets, $failed with findings"
[ "$failed" -eq 0 ]
