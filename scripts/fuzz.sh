#!/usr/bin/env bash
# Runs the libFuzzer targets of fuzz/ all at once, each for SECONDS (default 60), starting from its
# seed corpus and the corpus that earlier runs kept under build/fuzz/corpus/. The targets come
# from the clang build (scripts/clang-build.sh: clang 14, AddressSanitizer and
# UndefinedBehaviorSanitizer, in build/clang), made or brought up to date first. Prints the
# executions of each target; exits 1 when any target found a crash, a sanitizer report, a broken
# property, a time-out or runaway memory. The input that did it is kept under
# build/fuzz/findings/<target>/, the log under build/fuzz/logs/.
#
#   scripts/fuzz.sh            # 60 s each
#   scripts/fuzz.sh 600        # ten minutes each
#   scripts/fuzz.sh 30 save_file cloud_document
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
[ $# -gt 0 ] && shift
source "$here/scripts/ensure-packages.sh"
source "$here/scripts/clang-build.sh"
ensure_packages "${brickfall_clang_packages[@]}"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(save_file level_file level_picture level_png cloud_document import_save input_script
    sprite_atlas_file level_upload mo_catalog)
fi
build_targets=(fuzz_seeds)
for target in "${targets[@]}"; do build_targets+=("fuzz_$target"); done
clang_build "${JOBS:-$(nproc)}" "${build_targets[@]}" >/dev/null
fuzz_build="$clang_build_dir"
# The corpora, findings and logs stay apart from the build tree.
kept="$here/build/fuzz"

export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
pids=()
for target in "${targets[@]}"; do
  mkdir -p "$kept/corpus/$target" "$kept/findings/$target" "$kept/logs"
  "$fuzz_build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$kept/findings/$target/" \
    "$kept/corpus/$target" "$fuzz_build/fuzz-seeds/$target" >"$kept/logs/$target.log" 2>&1 &
  pids+=($!)
done

failed=0
total=0
printf '%-16s %14s %12s %8s  %s\n' target executions "exec/s" corpus result
for i in "${!targets[@]}"; do
  target="${targets[$i]}"
  rc=0
  wait "${pids[$i]}" || rc=$?
  log="$kept/logs/$target.log"
  runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | tr -dc '0-9' || true)"
  speed="$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | tr -dc '0-9' || true)"
  corpus="$(find "$kept/corpus/$target" -type f | wc -l)"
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
