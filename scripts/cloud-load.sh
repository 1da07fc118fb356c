#!/usr/bin/env bash
# The cloud server's load benchmark: simulated players (sign-in, read, upload, two devices
# uploading at once) against (a) one brickfall-cloud on SQLite and (b) two brickfall-cloud on one
# throw-away PostgreSQL cluster. Loopback only; stops by itself.
#   scripts/cloud-load.sh [--seconds 30] [--players 200] [--think-ms 0] [--only sqlite|postgresql]
# Options other than --only pass to brickfall-cloud-load. Exit status 1 if a document was lost or
# damaged.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/scripts/ensure-packages.sh"
source "$here/scripts/postgres-cluster.sh"

only=""
load_args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --only) only="$2"; shift 2 ;;
    *) load_args+=("$1"); shift ;;
  esac
done

ensure_packages
[ "$only" = sqlite ] || ensure_packages postgresql
build="$here/build/bench"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBRICKFALL_TESTS=OFF -DBRICKFALL_BENCH=ON >/dev/null
cmake --build "$build" --target brickfall-cloud brickfall-cloud-load -j4 >/dev/null

work="$(mktemp -d /tmp/brickfall-load-XXXXXX)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  pids=()
  pg_cluster_remove
  rm -rf "$work"
}
trap cleanup EXIT

# Starts a server with the store $2 (no rate or connection limits per address: every player
# comes from 127.0.0.1) and sets $port to its port.
start_server() {
  local name="$1" store="$2"
  "$build/brickfall-cloud" --listen 127.0.0.1:0 --store "$store" --no-access-log \
    --limit-address 0 --limit-account 0 --limit-sign-in 0 --max-connections-per-address 0 \
    2>"$work/$name.log" &
  pids+=($!)
  local i
  for i in $(seq 1 200); do
    port="$(sed -n 's/.*listening on http:\/\/127\.0\.0\.1:\([0-9]*\),.*/\1/p' "$work/$name.log")"
    [ -n "$port" ] && return 0
    sleep 0.1
  done
  echo "error: $name did not start:" >&2
  cat "$work/$name.log" >&2
  return 1
}

status=0
if [ "$only" != postgresql ]; then
  start_server sqlite "sqlite:$work/cloud.sqlite"
  "$build/brickfall-cloud-load" --server "127.0.0.1:$port" --title "(a) SQLite, one server" \
    "${load_args[@]}" || status=1
  # The log is copied back into the database as the server runs: it stays small.
  wal_bytes="$(stat -c %s "$work/cloud.sqlite-wal" 2>/dev/null || echo 0)"
  db_bytes="$(stat -c %s "$work/cloud.sqlite")"
  awk -v wal="$wal_bytes" -v db="$db_bytes" \
    'BEGIN { printf "  SQLite log after the run: %.1f MiB (the database: %.1f MiB)\n", wal / 1048576, db / 1048576 }'
  cleanup
  work="$(mktemp -d /tmp/brickfall-load-XXXXXX)"
fi
if [ "$only" != sqlite ]; then
  pg_cluster_start
  start_server first "$PG_CLUSTER_URL"
  first="$port"
  start_server second "$PG_CLUSTER_URL"
  "$build/brickfall-cloud-load" --server "127.0.0.1:$first" --server "127.0.0.1:$port" \
    --title "(b) PostgreSQL, two servers" "${load_args[@]}" || status=1
fi
exit $status
