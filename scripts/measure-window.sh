#!/usr/bin/env bash
# Measures the game in a real window under Xvfb (a virtual X display) with SDL's software
# renderer, the way a machine without a graphics driver shows it, one core for the game and one
# for the X server (taskset), with a counter of the frames shown (scripts/present_counter.cpp,
# loaded with LD_PRELOAD):
#   - CPU per drawn frame of c012 and of the dark level c005, the built-in player playing, at
#     540 × 960 (CPU from 4 s to 10 s over the frames shown meanwhile), and per pixel;
#   - the peak memory while playing them (VmHWM);
#   - the time from starting the program to its first frame shown, on the main menu;
#   - the cores the main menu uses sitting idle, and the frames it shows a second.
# Several builds are measured in turns, round after round, so that a busy machine's load falls
# on all of them alike; the table gives the smallest and the median figure of the rounds.
#
#   scripts/measure-window.sh                          # build/release/brickfall, 5 rounds
#   scripts/measure-window.sh [--rounds N] GAME...     # several builds side by side
#
# MEASURE_CORES="GAME_CORE X_CORE" picks the two cores (default "2 3").
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
rounds=5
games=()
while [ $# -gt 0 ]; do
  case "$1" in
    --rounds) rounds="$2"; shift 2 ;;
    -h|--help) sed -n '2,17p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) games+=("$1"); shift ;;
  esac
done
[ ${#games[@]} -gt 0 ] || games=("$here/build/release/brickfall")
read -r game_core x_core <<<"${MEASURE_CORES:-2 3}"

source "$here/scripts/ensure-packages.sh"
ensure_packages xvfb xauth
for game in "${games[@]}"; do
  [ -x "$game" ] || { echo "measure-window: no game at $game (build it first)" >&2; exit 1; }
done
work="$(mktemp -d)"
xpid=""
cleanup() {
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

c++ -std=c++20 -shared -fPIC -O2 "$here/scripts/present_counter.cpp" -o "$work/present_counter.so" -ldl

# One X server for every run, on a display nobody uses.
display=""
for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "measure-window: no free X display" >&2; exit 1; }
taskset -c "$x_core" Xvfb "$display" -screen 0 1080x1920x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
export DISPLAY="$display"
# SDL's software renderer, as on a machine without a graphics driver; no sound device.
export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=dummy

ticks="$(getconf CLK_TCK)"
pixels=$((540 * 960))
# CPU seconds (user + system) the process has used so far.
cpu_of() { awk -v t="$ticks" '{ printf "%.4f", ($14 + $15) / t }' "/proc/$1/stat"; }
# Frames shown so far, and the time of the first (ns), from a counter file.
frames_of() { od -An -t u8 -N 8 "$1" 2>/dev/null | tr -d ' ' || echo 0; }
first_of() { od -An -t u8 -j 8 -N 8 "$1" 2>/dev/null | tr -d ' ' || echo 0; }

# Starts game $1 with data folder $2, counter file $3 and the options after them; sets $pid.
launch() {
  local game="$1" data="$2" counter="$3"
  shift 3
  rm -f "$counter"
  PRESENT_COUNTER="$counter" LD_PRELOAD="$work/present_counter.so" \
    taskset -c "$game_core" "$game" --data-dir "$data" "$@" >/dev/null 2>&1 &
  pid=$!
}

# Runs a game for 11 s with the given options; prints "CPU-seconds frames peak-KiB" for 4 s to 10 s.
window_run() {
  local game="$1" data="$2"
  shift 2
  local counter="$work/counter"
  launch "$game" "$data" "$counter" --seconds 11 "$@"
  sleep 4
  local cpu0 frames0 cpu1 frames1 peak
  cpu0="$(cpu_of "$pid")" frames0="$(frames_of "$counter")"
  sleep 6
  cpu1="$(cpu_of "$pid")" frames1="$(frames_of "$counter")"
  peak="$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status")"
  wait "$pid" || true
  echo "$(awk -v a="$cpu0" -v b="$cpu1" 'BEGIN { printf "%.4f", b - a }') $((frames1 - frames0)) $peak"
}

# Milliseconds from starting the program to its first frame shown, on the main menu.
start_run() {
  local game="$1" data="$2" counter="$work/counter-start" start first
  start="$(date +%s%N)"
  launch "$game" "$data" "$counter" --seconds 0.5
  wait "$pid" || true
  first="$(first_of "$counter")"
  awk -v a="$start" -v b="$first" 'BEGIN { printf "%.1f", (b - a) / 1e6 }'
}

# Figures per build and measure, one line per round: results/<build>.<measure>
results="$work/results"
mkdir -p "$results"
for round in $(seq "$rounds"); do
  for index in "${!games[@]}"; do
    game="${games[$index]}"
    data="$work/data-$index"
    for level in c012 c005; do
      window_run "$game" "$data" --level "$level" --autoplay >"$work/run"
      read -r cpu frames peak <"$work/run"
      awk -v c="$cpu" -v f="$frames" -v p="$pixels" \
        'BEGIN { if (f > 0) printf "%.3f %.2f\n", c * 1000 / f, c * 1e9 / f / p }' \
        >>"$results/$index.$level"
      awk -v k="$peak" 'BEGIN { printf "%.1f\n", k / 1024 }' >>"$results/$index.$level-memory"
    done
    window_run "$game" "$data" >"$work/run"
    read -r cpu frames _ <"$work/run"
    awk -v c="$cpu" -v f="$frames" 'BEGIN { printf "%.4f %.1f\n", c / 6, f / 6 }' \
      >>"$results/$index.idle"
    start_run "$game" "$data" >"$work/run"
    echo "$(cat "$work/run")" >>"$results/$index.start"
  done
  echo "measure-window: round $round of $rounds done" >&2
done

# "min / median" of column $2 of file $1.
stats() {
  sort -g -k"$2,$2" "$1" | awk -v k="$2" '{ v[NR] = $k } END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%s / %s", v[1], m }'
}
for index in "${!games[@]}"; do
  echo "${games[$index]}:"
  for level in c012 c005; do
    echo "  CPU per drawn frame, $level, built-in player, 540x960: $(stats "$results/$index.$level" 1) ms = $(stats "$results/$index.$level" 2) ns/px"
    echo "  peak memory playing $level (VmHWM): $(stats "$results/$index.$level-memory" 1) MiB"
  done
  echo "  start to first frame, menu: $(stats "$results/$index.start" 1) ms"
  echo "  idle main menu: $(stats "$results/$index.idle" 1) cores ($(stats "$results/$index.idle" 2) frames shown a second)"
done
