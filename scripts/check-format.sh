#!/usr/bin/env bash
# Checks that every C++ file of the repository is formatted as .clang-format says; lists the ones
# that are not and exits 1. Fix them with: git ls-files '*.cpp' '*.hpp' | xargs clang-format -i
# clang-format runs on batches of files, a batch for each core at a time.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure-packages.sh
ensure_packages clang-format
mapfile -d '' files < <(git ls-files -z '*.cpp' '*.hpp' '*.h')
status=0
report="$(printf '%s\0' "${files[@]}" |
  xargs -0 -n 32 -P "$(nproc)" clang-format --dry-run --Werror 2>&1 >/dev/null)" || status=$?
mapfile -t unformatted < <(printf '%s\n' "$report" |
  sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)
if [ ${#unformatted[@]} -gt 0 ]; then
  printf 'not formatted: %s\n' "${unformatted[@]}"
  exit 1
fi
if [ "$status" -ne 0 ]; then
  # clang-format itself failed (a file it cannot read, a broken .clang-format).
  printf '%s\n' "$report" >&2
  echo "format: clang-format failed (exit $status)" >&2
  exit 1
fi
echo "format: ${#files[@]} files formatted"
