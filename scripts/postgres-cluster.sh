#!/usr/bin/env bash
# A throw-away PostgreSQL cluster in a temporary folder, listening on 127.0.0.1 only, on a free
# port, with a random password. Sourced by postgres-test.sh and cloud-load.sh:
#   pg_cluster_start   sets PG_CLUSTER_URL (postgresql://..., without the password), exports
#                      PGPASSFILE (a password file of the cluster's, which libpq reads, so that
#                      the password is on no command line), and sets PG_CLUSTER_STOP and
#                      PG_CLUSTER_START (shell commands that stop and start it again)
#   pg_cluster_remove  stops it and removes its folder
# As root, the server runs as the "postgres" user, which initdb requires.

pg_cluster_bin() {
  local dir
  dir="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
  [ -n "$dir" ] && [ -x "$dir/initdb" ] || { echo "error: no PostgreSQL server installed" >&2; return 1; }
  echo "$dir"
}

# Runs a command as the cluster's owner.
pg_cluster_as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

pg_cluster_start() {
  local bin
  bin="$(pg_cluster_bin)" || return 1
  PG_CLUSTER_DIR="$(mktemp -d /tmp/brickfall-pg-XXXXXX)"
  [ "$(id -u)" -eq 0 ] && chown postgres: "$PG_CLUSTER_DIR"
  local password
  password="$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
  printf '%s\n' "$password" > "$PG_CLUSTER_DIR/pwfile"
  [ "$(id -u)" -eq 0 ] && chown postgres: "$PG_CLUSTER_DIR/pwfile"
  chmod 600 "$PG_CLUSTER_DIR/pwfile"
  pg_cluster_as_owner "$bin/initdb" -D "$PG_CLUSTER_DIR/data" -U brickfall \
    --pwfile="$PG_CLUSTER_DIR/pwfile" -A scram-sha-256 --no-sync -E UTF8 >"$PG_CLUSTER_DIR/initdb.log" 2>&1 ||
    { cat "$PG_CLUSTER_DIR/initdb.log" >&2; return 1; }
  rm -f "$PG_CLUSTER_DIR/pwfile"

  local port tries
  for tries in 1 2 3 4 5 6 7 8; do
    port=$((20000 + RANDOM % 20000))
    local options="-c listen_addresses=127.0.0.1 -p $port -c unix_socket_directories=$PG_CLUSTER_DIR -c max_connections=300"
    PG_CLUSTER_START="$(printf '%q ' pg_cluster_as_owner "$bin/pg_ctl" -D "$PG_CLUSTER_DIR/data" -o "$options" -l "$PG_CLUSTER_DIR/server.log" -w -t 30 start)"
    if eval "$PG_CLUSTER_START" >/dev/null 2>&1; then
      PG_CLUSTER_STOP="$(printf '%q ' pg_cluster_as_owner "$bin/pg_ctl" -D "$PG_CLUSTER_DIR/data" -m fast -w -t 30 stop)"
      PG_CLUSTER_URL="postgresql://brickfall@127.0.0.1:$port/postgres"
      (umask 077 && printf '127.0.0.1:%s:*:brickfall:%s\n' "$port" "$password" > "$PG_CLUSTER_DIR/pgpass")
      export PGPASSFILE="$PG_CLUSTER_DIR/pgpass"
      # The test's own shell runs these commands: they must not need this file's functions.
      if [ "$(id -u)" -eq 0 ]; then
        PG_CLUSTER_START="${PG_CLUSTER_START/pg_cluster_as_owner/runuser -u postgres --}"
        PG_CLUSTER_STOP="${PG_CLUSTER_STOP/pg_cluster_as_owner/runuser -u postgres --}"
      else
        PG_CLUSTER_START="${PG_CLUSTER_START/pg_cluster_as_owner/}"
        PG_CLUSTER_STOP="${PG_CLUSTER_STOP/pg_cluster_as_owner/}"
      fi
      export PG_CLUSTER_URL PG_CLUSTER_STOP PG_CLUSTER_START PG_CLUSTER_DIR
      return 0
    fi
  done
  echo "error: the PostgreSQL cluster did not start:" >&2
  tail -n 20 "$PG_CLUSTER_DIR/server.log" >&2 2>/dev/null
  return 1
}

pg_cluster_remove() {
  [ -n "${PG_CLUSTER_DIR:-}" ] && [ -d "$PG_CLUSTER_DIR" ] || return 0
  local bin
  bin="$(pg_cluster_bin)" && pg_cluster_as_owner "$bin/pg_ctl" -D "$PG_CLUSTER_DIR/data" -m immediate -w -t 30 stop >/dev/null 2>&1
  rm -rf "$PG_CLUSTER_DIR"
  PG_CLUSTER_DIR=""
}
