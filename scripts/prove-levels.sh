#!/usr/bin/env bash
# Proves levels finishable: the built-in player plays each level headless on an optimised build,
# all levels in parallel, each until its level-complete window or a simulated time limit. Prints
# one line per level, in catalogue order, and a closing "N passed, N failed"; exits 1 when any
# level failed.
#
#   scripts/prove-levels.sh                    # every level of the catalogue
#   scripts/prove-levels.sh a001 c017          # just these
#   scripts/prove-levels.sh --seconds 600 --seed 7 --hearts 1 --jobs 4
#   scripts/prove-levels.sh --wall-seconds 120   # a level still playing after 120 s fails
#
# Each run starts from a fresh save with spare hearts (--hearts, default 20): even a good player
# loses a ball now and then, and the question here is whether the level can be finished, not
# whether one heart is enough. Every line says how many balls were lost.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"

seconds=900
wall_seconds=600
seed=1
hearts=20
jobs="$(nproc)"
levels=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --wall-seconds) wall_seconds="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --hearts) hearts="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    -h|--help) sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "prove-levels: unknown option $1" >&2; exit 2 ;;
    *) levels+=("$1"); shift ;;
  esac
done

source "$here/scripts/ensure-packages.sh"
source "$here/scripts/release-build.sh"
ensure_packages
release_build "$jobs" brickfall >/dev/null
game="$release_build_dir/brickfall"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The catalogue, in order, is the level list of a fresh save; the save for every run is that
# one with the spare hearts.
"$game" --data-dir "$work/fresh" --export-save >"$work/fresh.json" 2>/dev/null
sed 's/"hearts":[0-9-]*/"hearts":'"$hearts"'/' "$work/fresh.json" >"$work/start.json"
if [ ${#levels[@]} -eq 0 ]; then
  mapfile -t levels < <(grep -o '"id":"[a-j][0-9]\{3\}"' "$work/fresh.json" | cut -d'"' -f4)
fi

# Plays one level; writes its line to $work/<id>.line.
play_level() {
  local id="$1" dir="$work/$1" rc=0
  mkdir -p "$dir"
  "$game" --data-dir "$dir/data" --import-save "$work/start.json" >/dev/null 2>&1 || true
  # A run that hangs fails its level instead of holding up the others.
  timeout --foreground --kill-after=10 "$wall_seconds" "$game" --headless --level "$id" --autoplay \
    --until level-complete --seconds "$seconds" --seed "$seed" --data-dir "$dir/data" \
    --dump-state "$dir/state.json" >"$dir/out" 2>&1 || rc=$?
  local frames broken total left
  value() { grep -o "\"$1\": *[0-9-]*" "$dir/state.json" 2>/dev/null | head -1 | tr -dc '0-9-'; }
  frames="$(value frame)"
  broken="$(value brokenBricks)"
  total="$(value totalBricks)"
  left="$(value hearts)"
  local played lost
  played="$(awk -v f="${frames:-0}" 'BEGIN { printf "%.1f", f / 60 }')"
  lost=$((hearts - ${left:-$hearts}))
  case "$rc" in
    0) echo "$id passed in $played s simulated, $lost balls lost" ;;
    3) if [ "$(value gameOver)" != "0" ]; then
         echo "$id FAILED: game over, every heart spent, $broken/$total bricks"
       else
         echo "$id FAILED: not finished in $seconds s, $broken/$total bricks, $lost balls lost"
       fi ;;
    124|137) echo "$id FAILED: still playing after $wall_seconds s of wall time" ;;
    *) echo "$id FAILED: exit $rc: $(head -1 "$dir/out")" ;;
  esac >"$work/$id.line"
  [ -t 2 ] && head -1 "$work/$id.line" >&2
  rm -rf "$dir"
}
export -f play_level
export work game seconds wall_seconds seed hearts

start=$(date +%s)
printf '%s\n' "${levels[@]}" | xargs -P "$jobs" -I{} bash -c 'play_level {}'
passed=0
failed=0
for id in "${levels[@]}"; do
  line="$(cat "$work/$id.line" 2>/dev/null || echo "$id FAILED: no result")"
  echo "$line"
  case "$line" in
    "$id passed"*) passed=$((passed + 1)) ;;
    *) failed=$((failed + 1)) ;;
  esac
done
echo "(wall time $(($(date +%s) - start)) s with $jobs jobs)" >&2
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
