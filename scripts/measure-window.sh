#!/usr/bin/env bash
# Measures the game in a real window under Xvfb (a virtual X display, SDL's software renderer):
# the CPU the main menu uses sitting idle, the CPU per frame of a level in play, the time from
# start to the first frame, and the peak memory while playing. Prints one line per figure.
#
#   scripts/measure-window.sh                      # the optimised build in build/release
#   scripts/measure-window.sh path/to/brickfall    # another build of the game
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
game="${1:-$here/build/release/brickfall}"
seconds=15   # of each run; the CPU is read from 4 s to 12 s

source "$here/scripts/ensure-packages.sh"
ensure_packages xvfb xauth
[ -x "$game" ] || { echo "measure-window: no game at $game (build it first)" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# SDL's software renderer, as on a machine without a graphics driver; no sound device.
export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=dummy

ticks="$(getconf CLK_TCK)"
# CPU seconds (user + system) the process has used so far.
cpu_of() { awk -v t="$ticks" '{ printf "%.3f", ($14 + $15) / t }' "/proc/$1/stat"; }

# Runs the game in a window with "$@" and prints the cores it used between 4 s and 12 s.
cores() {
  xvfb-run -a -s '-screen 0 1080x1920x24' "$game" --data-dir "$work/data" --seconds "$seconds" "$@" \
    >/dev/null 2>&1 &
  local runner=$! pid=""
  for _ in $(seq 50); do
    pid="$(pgrep -P "$runner" -x brickfall || true)"
    [ -n "$pid" ] && break
    sleep 0.1
  done
  [ -n "$pid" ] || { echo "measure-window: the game did not start" >&2; return 1; }
  sleep 4
  local a; a="$(cpu_of "$pid")"
  sleep 8
  local b; b="$(cpu_of "$pid")"
  wait "$runner" || true
  awk -v a="$a" -v b="$b" 'BEGIN { printf "%.3f", (b - a) / 8 }'
}

idle="$(cores)"
echo "idle main menu: $idle cores"
play="$(cores --level c012 --autoplay)"
echo "play c012 (built-in player): $play cores, $(awk -v c="$play" 'BEGIN { printf "%.2f", c * 1000 / 60 }') ms CPU per frame at 60 frames a second"

# Start to first frame: a run that ends right after its first frame, start-up and exit included.
best=""
for _ in 1 2 3 4 5; do
  ms="$(xvfb-run -a -s '-screen 0 1080x1920x24' bash -c '
    start=$(date +%s%N); "$0" --data-dir "$1" --level c012 --seconds 0.001 >/dev/null 2>&1
    echo $(( ($(date +%s%N) - start) / 1000000 ))' "$game" "$work/data")"
  if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best="$ms"; fi
done
echo "start to first frame (c012, best of 5, exit included): $best ms"

peak="$(xvfb-run -a -s '-screen 0 1080x1920x24' /usr/bin/env bash -c '
  "$0" --data-dir "$1" --level c012 --autoplay --seconds 20 >/dev/null 2>&1 &
  pid=$!; peak=0
  while kill -0 $pid 2>/dev/null; do
    v=$(awk "/VmHWM/ { print \$2 }" /proc/$pid/status 2>/dev/null || echo 0)
    [ -n "$v" ] && [ "$v" -gt "$peak" ] && peak=$v
    sleep 0.5
  done
  echo $peak' "$game" "$work/data")"
echo "peak memory playing c012 for 20 s: $(awk -v k="$peak" 'BEGIN { printf "%.1f", k / 1024 }') MiB"
