#!/usr/bin/env bash
# Crash trials: kills the game with SIGKILL at random moments while it saves, imports and
# completes levels, and at chosen system calls of those saves (through strace's fault injection,
# when strace can trace here), then checks after every kill that the save file loads, that
# nothing saved before the kill is lost (no level un-passed, no star or unlock taken back, no
# save put aside as damaged) and that play time never goes back. Prints the trials of each kind
# and exits 1 at the first trial that lost anything, keeping its folder.
#
#   scripts/crash-trials.sh 200            # 200 trials over --jobs lanes, each its own save
#   scripts/crash-trials.sh 40 --jobs 1 --seed 7
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
trials="${1:-200}"
[ $# -gt 0 ] && shift
jobs="$(nproc)"
seed="$$"
while [ $# -gt 0 ]; do
  case "$1" in
    --jobs) jobs="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    -h|--help) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "crash-trials: unknown option $1" >&2; exit 2 ;;
  esac
done

source "$here/scripts/ensure-packages.sh"
source "$here/scripts/release-build.sh"
ensure_packages python3 strace
release_build "$jobs" brickfall >/dev/null
game="$release_build_dir/brickfall"
work="$(mktemp -d)"
keep=""
trap '[ -z "$keep" ] && rm -rf "$work"' EXIT

# strace's fault injection needs ptrace; some containers forbid it.
strace_ok=0
if command -v strace >/dev/null 2>&1 &&
   strace -f -o /dev/null -e trace=none true >/dev/null 2>&1; then
  strace_ok=1
fi

# Compares the record before a trial (and the one an import offered) with the one after.
cat >"$work/check.py" <<'PY'
import json, sys
before, after = json.load(open(sys.argv[1])), json.load(open(sys.argv[2]))
offered = json.load(open(sys.argv[3])) if len(sys.argv) > 3 else None
faults = []
if after["secondsPlayed"] < before["secondsPlayed"]:
    faults.append(f"play time went back: {before['secondsPlayed']} -> {after['secondsPlayed']}")
now = {level["id"]: level for level in after["levels"]}
for level in before["levels"]:
    kept = now.get(level["id"])
    if kept is None:
        faults.append(f"level {level['id']} is gone")
        continue
    for flag in ("passed", "unlocked"):
        if level[flag] and not kept[flag]:
            faults.append(f"level {level['id']} is no longer {flag}")
    if kept["stars"] < level["stars"]:
        faults.append(f"level {level['id']} lost stars: {level['stars']} -> {kept['stars']}")
if offered is not None:
    # An import is all or nothing: the old record or the offered one, whole.
    def strip(record):
        return {k: v for k, v in record.items() if k != "sfxVolume"}
    if strip(after) not in (strip(before), strip(offered)):
        faults.append("the import left a record that is neither the old nor the new one")
print("\n".join(faults))
sys.exit(1 if faults else 0)
PY

# Makes the document an import trial offers: the record with some more progress.
cat >"$work/offer.py" <<'PY'
import json, random, sys
record = json.load(open(sys.argv[1]))
rng = random.Random(int(sys.argv[3]))
record["secondsPlayed"] += rng.randint(1, 600)
record["hearts"] = rng.randint(1, 30)
for level in rng.sample(record["levels"], 5):
    level["unlocked"] = True
    if rng.random() < 0.6:
        level["passed"] = True
        level["stars"] = max(level["stars"], rng.randint(0, 5))
json.dump(record, open(sys.argv[2], "w"), separators=(",", ":"))
PY

# Lists the system calls a traced run made while it wrote a save file (the save, the import's
# backup) as "name:n", the n-th call of that name by the main thread: the points where strace
# will kill the same run again. A write starts where a file named "brick.data..." is opened for
# writing and ends at the second close after that: its own file's, then the folder's.
cat >"$work/savecalls.py" <<'PY'
import re, sys
call = re.compile(r"^(\d+) +([a-z0-9_]+)\((.*)")
counts, points, main, closes = {}, [], None, None
for line in open(sys.argv[1]):
    m = call.match(line)
    if not m:
        continue
    pid, name, rest = m.groups()
    main = main or pid
    if pid != main:
        continue
    counts[name] = counts.get(name, 0) + 1
    if name == "openat" and "brick.data" in rest and ("O_WRONLY" in rest or "O_RDWR" in rest):
        closes = 0
    if closes is not None:
        points.append(f"{name}:{counts[name]}")
        if name == "close":
            closes += 1
            if closes == 2:
                closes = None
print("\n".join(points))
PY

# Runs a command, killing it: after a random delay (ms range), or at the n-th call of a system
# call through strace. Sets $killed to 1 when the kill landed.
run_killed() {
  local how="$1" arg="$2"; shift 2
  local rc=0
  if [ "$how" = strace ]; then
    # In a subshell of its own, whose report of the kill goes nowhere.
    (strace -f -o /dev/null -e trace="${arg%%:*}" \
      -e inject="${arg%%:*}:signal=SIGKILL:when=${arg#*:}" "$@"; exit $?) >/dev/null 2>&1 || rc=$?
  else
    "$@" >/dev/null 2>&1 &
    local pid=$!
    sleep "$(awk -v ms="$arg" 'BEGIN { printf "%.3f", ms / 1000 }')"
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || rc=$?
  fi
  killed=0
  [ "$rc" -eq 137 ] && killed=1
  return 0
}

# One lane: its own save, trial after trial. Writes a line per trial to $work/lane<k>.log and
# "ok"/"lost" at the end.
lane() {
  local k="$1" count="$2"
  local dir="$work/lane$k" data="$work/lane$k/data"
  RANDOM=$((seed + k))
  mkdir -p "$data"
  "$game" --data-dir "$data" --export-save >"$dir/fresh.json" 2>/dev/null
  sed 's/"hearts":[0-9]*/"hearts":50/' "$dir/fresh.json" >"$dir/start.json"
  "$game" --data-dir "$data" --import-save "$dir/start.json" >/dev/null
  "$game" --data-dir "$data" --export-save >"$dir/before.json"
  local levels=(a001 a002 a003 a004 a005 b001 b002 c001 d001 e001)
  local traced=openat,write,fsync,fdatasync,rename,renameat,renameat2,close,unlink,unlinkat
  for ((t = 1; t <= count; t++)); do
    local kind how arg offer="" level="${levels[RANDOM % ${#levels[@]}]}"
    case $((RANDOM % 4)) in
      0) kind=import ;;
      1) kind=menu ;;
      *) kind=play ;;
    esac
    how=delay
    if [ "$strace_ok" -eq 1 ] && [ $((RANDOM % 3)) -eq 0 ]; then how=strace; fi
    local cmd=() run_seed="$RANDOM"
    case "$kind" in
      import)
        python3 "$work/offer.py" "$dir/before.json" "$dir/offer.json" "$RANDOM"
        offer="$dir/offer.json"
        cmd=("$game" --import-save "$offer")
        arg=$((RANDOM % 20)) ;;
      menu)
        cmd=("$game" --headless --seconds 8)
        arg=$((RANDOM % 100)) ;;
      play)
        cmd=("$game" --headless --level "$level" --autoplay --until level-complete --seconds 120
             --seed "$run_seed")
        arg=$((RANDOM % 1500)) ;;
    esac
    if [ "$how" = strace ]; then
      # A dry run on a copy of the save lists the calls of its saves; the same run (headless runs
      # repeat themselves) is then killed at one of them.
      rm -rf "$dir/dry" && cp -a "$data" "$dir/dry"
      strace -f -o "$dir/dry.trace" -e trace="$traced" "${cmd[@]}" --data-dir "$dir/dry" \
        >/dev/null 2>&1 || true
      mapfile -t points < <(python3 "$work/savecalls.py" "$dir/dry.trace")
      if [ ${#points[@]} -gt 0 ]; then
        arg="${points[RANDOM % ${#points[@]}]}"
      else
        how=delay
      fi
    fi
    run_killed "$how" "$arg" "${cmd[@]}" --data-dir "$data"

    local problem=""
    if ! "$game" --data-dir "$data" --export-save >"$dir/after.json" 2>"$dir/export.err"; then
      problem="the save does not load: $(head -1 "$dir/export.err")"
    elif compgen -G "$data/brick.data.corrupt-*" >/dev/null; then
      problem="a save was put aside as damaged"
    elif ! problem="$(python3 "$work/check.py" "$dir/before.json" "$dir/after.json" $offer)"; then
      :
    else
      problem=""
    fi
    if [ -z "$problem" ] && [ -e "$data/brick.data.bak" ]; then
      mkdir -p "$dir/bak" && cp "$data/brick.data.bak" "$dir/bak/brick.data"
      "$game" --data-dir "$dir/bak" --export-save >/dev/null 2>&1 || problem="the backup does not load"
      rm -rf "$dir/bak"
    fi
    echo "$kind $how $arg killed=$killed ${problem:+LOST: $problem}" >>"$dir/trials.log"
    if [ -n "$problem" ]; then
      echo "lost" >"$dir/result"
      return 0
    fi
    cp "$dir/after.json" "$dir/before.json"
  done
  echo "ok" >"$dir/result"
}
export -f lane run_killed
export work game seed strace_ok

start=$(date +%s)
per=$(( (trials + jobs - 1) / jobs ))
for ((k = 0; k < jobs; k++)); do
  n=$(( trials - k * per < per ? trials - k * per : per ))
  [ "$n" -le 0 ] && break
  bash -c "lane $k $n" &
done
wait

cat "$work"/lane*/trials.log >"$work/all.log"
total=$(wc -l <"$work/all.log")
landed=$(grep -c 'killed=1' "$work/all.log" || true)
echo "crash trials: $total run, $landed killed mid-run (seed $seed, $(($(date +%s) - start)) s)"
for kind in play menu import; do
  for how in delay strace; do
    n=$(grep -c "^$kind $how " "$work/all.log" || true)
    [ "$n" -gt 0 ] || continue
    kills=$(grep "^$kind $how " "$work/all.log" | grep -c 'killed=1' || true)
    printf '  %-7s %-21s %4d trials, %4d killed\n' "$kind" \
      "$([ "$how" = strace ] && echo "at a system call" || echo "at a random moment")" "$n" "$kills"
  done
done
temporaries=$(find "$work" -name 'brick.data.tmp-*' | wc -l)
echo "  $temporaries temporary files left behind by kills (never read)"
for result in "$work"/lane*/before.json; do
  python3 -c 'import json, sys
r = json.load(open(sys.argv[1]))
print("  lane %s ended with %d levels passed, %d stars, %d s played" % (sys.argv[2],
      sum(l["passed"] for l in r["levels"]), sum(l["stars"] for l in r["levels"]), r["secondsPlayed"]))' \
    "$result" "$(basename "$(dirname "$result")")"
done
if grep -q LOST "$work/all.log"; then
  keep=1
  grep LOST "$work/all.log" | head -5
  echo "PROGRESS LOST: the trial folders are kept in $work"
  exit 1
fi
echo "nothing lost: every save loaded, no progress went back, play time never went back"
