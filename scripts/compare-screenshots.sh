#!/usr/bin/env bash
# Takes the same headless screenshots (fixed seed, fixed time) with two builds of the game and
# compares them pixel for pixel: the menu (at two moments), a normal level (c012), a dark level
# lit by a point light (c005), a level with a sliding row (h015, at two moments), and each of the
# three levels after 10 s and 25 s of the built-in player (bricks broken, balls and drops in
# flight).
#
#   scripts/compare-screenshots.sh OLD/brickfall NEW/brickfall [--max-channel N] [--max-pixels N]
#
# Prints one line per screenshot; exits 1 when any pair differs beyond the tolerance (by default
# any difference at all). The pictures are kept in $SHOTS (default: a new temporary folder).
# NEW_OPTIONS adds options to the new build's runs only: NEW_OPTIONS=--draw-every-frame has it
# draw every frame, as in a window, so that its pictures show what frames drawn one after
# another make.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
[ $# -ge 2 ] || { sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 2; }
old="$1" new="$2"
shift 2
diff_tool="$here/build/release/bench/brickfall-screenshot-diff"
[ -x "$diff_tool" ] || cmake --build "$here/build/release" --target brickfall-screenshot-diff >/dev/null
shots="${SHOTS:-$(mktemp -d)}"
mkdir -p "$shots/old" "$shots/new"

cases=(
  "menu|--seconds 2"
  "menu-7s|--seconds 7"
  "c012|--level c012 --seconds 2"
  "c005|--level c005 --seconds 2"
  "h015|--level h015 --seconds 2"
  "h015-5s|--level h015 --seconds 5"
  "c012-play-10s|--level c012 --autoplay --seconds 10"
  "c005-play-10s|--level c005 --autoplay --seconds 10"
  "h015-play-10s|--level h015 --autoplay --seconds 10"
  "c012-play|--level c012 --autoplay --seconds 25"
  "c005-play|--level c005 --autoplay --seconds 25"
  "h015-play|--level h015 --autoplay --seconds 25"
)
status=0
for entry in "${cases[@]}"; do
  name="${entry%%|*}"
  read -r -a args <<<"${entry#*|}"
  for side in old new; do
    game="$old" extra=()
    if [ "$side" = new ]; then
      game="$new"
      read -r -a extra <<<"${NEW_OPTIONS:-}"
    fi
    rm -rf "$shots/data-$side"
    "$game" --headless --seed 1 --data-dir "$shots/data-$side" "${args[@]}" "${extra[@]}" \
      --screenshot "$shots/$side/$name.png" >/dev/null 2>&1 || true
  done
  if line="$("$diff_tool" "$shots/old/$name.png" "$shots/new/$name.png" "$@")"; then
    echo "$name: $line"
  else
    echo "$name: $line  <- DIFFERENT"
    status=1
  fi
done
echo "screenshots in $shots"
exit $status
