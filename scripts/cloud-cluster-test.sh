#!/usr/bin/env bash
# The scale-out proof: three brickfall-cloud servers on one PostgreSQL, as a deployment meets
# them, on hosts of their own. Network namespaces on this machine make one database host, three
# server hosts and four load-client hosts, joined by a bridge; every host's link delays each
# packet by 20 ms ± 5 ms both ways (vde_switch and wirefilter: this kernel has no netem), and
# nftables cuts links. The load driver runs against the three servers for a bounded time while
#   - one server is cut off from the database for 10 s: it answers 503 with Retry-After, its
#     /v1/ready fails, and it recovers by itself once the link is back;
#   - another is killed with SIGKILL and started again;
#   - PostgreSQL is restarted once (fast shutdown).
# The players also share levels, read pages of them and levels by code, like and unlike them and
# delete their own. Afterwards: no upload answered 200 is lost, every slot reads back as a whole
# document, each slot's last answered version is what it holds, and the conflict rule held for
# every pair of crossing uploads; every level read was whole, every level shared and not deleted
# is there and every deleted one gone, each like is as last answered, and every level's count of
# likes is the number of its likes in the database. Only addresses inside the namespaces are used (198.18.0.0/24, the range
# kept for benchmarking networks, routed nowhere); everything is removed at the end, also on
# failure or time-out. Needs root.
#   scripts/cloud-cluster-test.sh [--seconds 60] [--players 25] (players per load host)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/scripts/ensure-packages.sh"
source "$here/scripts/postgres-cluster.sh"

seconds=60
players=25
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --players) players="$2"; shift 2 ;;
    *) echo "usage: $0 [--seconds 60] [--players 25]" >&2; exit 2 ;;
  esac
done
[ "$seconds" -ge 50 ] || { echo "error: the faults need --seconds 50 or more" >&2; exit 2; }
if [ "$(id -u)" -ne 0 ]; then
  echo "error: the cluster test makes network namespaces: run it as root" >&2
  exit 2
fi

ensure_packages postgresql iproute2 nftables vde-switch vde-wirefilter curl
build="$here/build/bench"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBRICKFALL_TESTS=OFF -DBRICKFALL_BENCH=ON >/dev/null
cmake --build "$build" --target brickfall-cloud brickfall-cloud-load -j"$(nproc)" >/dev/null

# --- the hosts -------------------------------------------------------------------------------
prefix="bfc$$"
hosts=(db s1 s2 s3 c1 c2 c3 c4)
declare -A address=([db]=198.18.0.10 [s1]=198.18.0.21 [s2]=198.18.0.22 [s3]=198.18.0.23
                    [c1]=198.18.0.31 [c2]=198.18.0.32 [c3]=198.18.0.33 [c4]=198.18.0.34)
servers=(s1 s2 s3)
clients=(c1 c2 c3 c4)
delay_ms=20
jitter_ms=5
port=8787
ns() { echo "$prefix-$1"; }
# Runs a command on a host. Started in the background, it is `ip netns exec` that runs (it
# execs the command), so that $! is the command's own process.
in_host() { local host="$1"; shift; ip netns exec "$(ns "$host")" "$@"; }

work="$(mktemp -d /tmp/brickfall-cluster-XXXXXX)"
pgdir="$(mktemp -d /tmp/brickfall-cluster-pg-XXXXXX)"
declare -A pid=()
watchdog=""

cleanup() {
  local status=$?
  trap - EXIT INT TERM
  set +e
  for name in "${!pid[@]}"; do kill -KILL "${pid[$name]}" 2>/dev/null; done
  for name in "${!pid[@]}"; do wait "${pid[$name]}" 2>/dev/null; done
  if [ -f "$pgdir/data/postmaster.pid" ]; then
    in_host db runuser -u postgres -- "$(pg_cluster_bin)/pg_ctl" -D "$pgdir/data" -m immediate \
      -w -t 20 stop >/dev/null 2>&1
  fi
  local file
  for file in "$work"/vde*.pid; do [ -f "$file" ] && kill "$(cat "$file")" 2>/dev/null; done
  # Each wirefilter runs in a process group of its own, led by the shell that wrote the file.
  for file in "$work"/wf*.pid; do [ -f "$file" ] && kill -- "-$(cat "$file")" 2>/dev/null; done
  for host in sw "${hosts[@]}"; do ip netns del "$(ns "$host")" 2>/dev/null; done
  [ -n "$watchdog" ] && kill "$watchdog" 2>/dev/null
  rm -rf "$work" "$pgdir"
  exit $status
}
trap cleanup EXIT
trap 'exit 124' INT TERM
# However it goes, the test ends: past this it stops itself, and cleans up as on any failure.
(
  trap 'kill "$nap" 2>/dev/null; exit 0' TERM
  sleep $((seconds + 240)) &
  nap=$!
  wait "$nap"
  echo "error: the cluster test ran out of time" >&2
  kill -TERM $$
) &
watchdog=$!

step() { printf '[%5.1f s] %s\n' "$(awk -v t0="$t0" -v now="$(date +%s.%N)" 'BEGIN { print now - t0 }')" "$*"; }
t0="$(date +%s.%N)"
fail() { echo "FAILED: $*" >&2; exit 1; }

# The switch: a bridge in a namespace of its own. Each host's link runs through a delaying
# hop: eth0 (host) - v<i> - bridge b<i> - tA<i> - vde_switch - wirefilter - tB<i> - br0.
ip netns add "$(ns sw)"
in_host sw ip link set lo up
in_host sw ip link add br0 type bridge
in_host sw ip link set br0 up
i=0
for host in "${hosts[@]}"; do
  i=$((i + 1))
  ip netns add "$(ns "$host")"
  in_host "$host" ip link set lo up
  in_host sw ip link add "v$i" type veth peer name eth0 netns "$(ns "$host")"
  in_host "$host" ip addr add "${address[$host]}/24" dev eth0
  in_host "$host" ip link set eth0 up
  in_host sw ip link add "b$i" type bridge
  in_host sw ip tuntap add dev "tA$i" mode tap
  in_host sw ip tuntap add dev "tB$i" mode tap
  in_host sw ip link set "v$i" master "b$i"
  in_host sw ip link set "tA$i" master "b$i"
  in_host sw ip link set "tB$i" master br0
  for link in "v$i" "b$i" "tA$i" "tB$i"; do in_host sw ip link set "$link" up; done
  mkdir "$work/vde$i"
  in_host sw vde_switch --daemon --hub --tap "tA$i" --sock "$work/vde$i" --pidfile "$work/vde$i.pid" \
    </dev/null >"$work/vde$i.log" 2>&1
  in_host sw setsid -f sh -c "echo \$\$ > '$work/wf$i.pid'; sleep infinity | wirefilter -v '$work/vde$i:tap://tB$i' -d $delay_ms+$jitter_ms" \
    </dev/null >"$work/wf$i.log" 2>&1
done
# Static neighbours: no ARP through the delaying hops.
for host in "${hosts[@]}"; do
  mac="$(in_host "$host" cat /sys/class/net/eth0/address)"
  for other in "${hosts[@]}"; do
    [ "$other" = "$host" ] || in_host "$other" ip neigh replace "${address[$host]}" lladdr "$mac" dev eth0 nud permanent
  done
done
step "8 hosts on one bridge, ${delay_ms} ms ± ${jitter_ms} ms on every link"

# --- PostgreSQL on its host ------------------------------------------------------------------
bin="$(pg_cluster_bin)"
chown postgres: "$pgdir"
password="$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
(umask 077 && printf '%s\n' "$password" > "$pgdir/pwfile")
chown postgres: "$pgdir/pwfile"
runuser -u postgres -- "$bin/initdb" -D "$pgdir/data" -U brickfall --pwfile="$pgdir/pwfile" \
  -A scram-sha-256 --no-sync -E UTF8 >"$work/initdb.log" 2>&1 || { cat "$work/initdb.log" >&2; fail "initdb"; }
rm -f "$pgdir/pwfile"
echo "host all brickfall ${address[db]%.*}.0/24 scram-sha-256" >> "$pgdir/data/pg_hba.conf"
pg_options="-c listen_addresses=${address[db]} -p 5432 -c unix_socket_directories=$pgdir -c max_connections=100"
in_host db runuser -u postgres -- "$bin/pg_ctl" -D "$pgdir/data" -o "$pg_options" -l "$pgdir/server.log" \
  -w -t 30 start >/dev/null || { tail -n 20 "$pgdir/server.log" >&2; fail "PostgreSQL did not start"; }
(umask 077 && printf '%s:5432:*:brickfall:%s\n' "${address[db]}" "$password" > "$work/pgpass")
store="postgresql://brickfall@${address[db]}:5432/postgres"
step "PostgreSQL on ${address[db]}"

# --- the servers -----------------------------------------------------------------------------
start_server() {
  local host="$1"
  : >"$work/$host.log"
  ip netns exec "$(ns "$host")" env PGPASSFILE="$work/pgpass" "$build/brickfall-cloud" \
    --listen "${address[$host]}:$port" --store "$store" --threads 8 --store-timeout 3000 \
    --no-access-log --limit-address 0 --limit-account 0 --limit-sign-in 0 --limit-share 0 \
    2>>"$work/$host.log" &
  pid[$host]=$!
}
wait_ready() {  # host, seconds: until its /v1/ready answers 200
  local host="$1" deadline=$((SECONDS + $2))
  while [ $SECONDS -lt $deadline ]; do
    [ "$(probe "$host")" = 200 ] && return 0
    sleep 0.2
  done
  return 1
}
probe() {  # host: the status of its /v1/ready, asked from the last load host
  in_host c4 curl -s -o /dev/null -m 5 -w '%{http_code}' "http://${address[$1]}:$port/v1/ready" || true
}
for host in "${servers[@]}"; do start_server "$host"; done
for host in "${servers[@]}"; do
  wait_ready "$host" 30 || { cat "$work/$host.log" >&2; fail "$host did not start"; }
done
rtt="$(in_host c1 curl -s -o /dev/null -w '%{time_connect}' "http://${address[s1]}:$port/v1/health")"
step "3 servers ready; a TCP handshake from a load host takes $(awk -v t="$rtt" 'BEGIN { printf "%.0f", t * 1000 }') ms"

# Every second, each server's readiness as a load balancer sees it: "time host status retry".
prober() {
  local host="$1"
  while [ ! -f "$work/stop" ]; do
    local now status retry headers
    headers="$(in_host c4 curl -s -D - -o /dev/null -m 5 "http://${address[$host]}:$port/v1/ready" || true)"
    now="$(awk -v t0="$t0" -v now="$(date +%s.%N)" 'BEGIN { printf "%.1f", now - t0 }')"
    status="$(printf '%s' "$headers" | awk 'NR == 1 { print $2 }')"
    retry="$(printf '%s' "$headers" | tr -d '\r' | awk -F': ' 'tolower($1) == "retry-after" { print $2 }')"
    echo "$now $host ${status:-000} ${retry:--}" >> "$work/ready.log"
    sleep 1
  done
}
for host in "${servers[@]}"; do prober "$host" & pid[prober-$host]=$!; done

# --- the load, and the faults while it runs --------------------------------------------------
load_start="$(date +%s.%N)"
k=0
for host in "${clients[@]}"; do
  k=$((k + 1))
  ip netns exec "$(ns "$host")" "$build/brickfall-cloud-load" \
    --server "${address[s1]}:$port" --server "${address[s2]}:$port" --server "${address[s3]}:$port" \
    --players "$players" --seconds "$seconds" --think-ms 500 --first-player $((k * 10000)) --levels \
    --timeline "$work/timeline-$host" --title "load host $host" >"$work/load-$host.txt" 2>&1 &
  pid[load-$host]=$!
done
since_load() { awk -v t0="$load_start" -v now="$(date +%s.%N)" 'BEGIN { printf "%.1f", now - t0 }'; }
at() { while [ "$(awk -v a="$(since_load)" -v b="$1" 'BEGIN { print (a < b) }')" = 1 ]; do sleep 0.1; done; }
declare -A fault_from fault_to

at 10
fault_from[partition]="$(since_load)"
in_host s1 nft -f - <<EOF
table inet brickfall_partition {
  chain output { type filter hook output priority 0; policy accept; ip daddr ${address[db]} drop; }
  chain input { type filter hook input priority 0; policy accept; ip saddr ${address[db]} drop; }
}
EOF
step "s1 cut off from the database"
at 20
in_host s1 nft delete table inet brickfall_partition
wait_ready s1 30 || fail "s1 did not recover by itself after the partition"
fault_to[partition]="$(since_load)"
step "s1's link to the database is back; s1 is ready again ($(since_load) s into the load)"

at 28
fault_from[kill]="$(since_load)"
kill -KILL "${pid[s2]}"
wait "${pid[s2]}" 2>/dev/null || true
[ "$(probe s2)" = 000 ] || fail "s2 still answers after SIGKILL"
step "s2 killed with SIGKILL"
sleep 2
start_server s2
wait_ready s2 30 || { cat "$work/s2.log" >&2; fail "s2 did not come back"; }
fault_to[kill]="$(since_load)"
step "s2 started again and ready"

at 40
fault_from[restart]="$(since_load)"
in_host db runuser -u postgres -- "$bin/pg_ctl" -D "$pgdir/data" -m fast -w -t 30 restart \
  -o "$pg_options" -l "$pgdir/server.log" >/dev/null || fail "PostgreSQL did not restart"
step "PostgreSQL restarted (fast shutdown)"
for host in "${servers[@]}"; do wait_ready "$host" 30 || fail "$host did not recover after the restart"; done
fault_to[restart]="$(since_load)"
step "every server ready again"

for host in "${servers[@]}"; do
  kill -0 "${pid[$host]}" 2>/dev/null || fail "$host is no longer running: $(tail -n 3 "$work/$host.log")"
done
load_failed=0
for host in "${clients[@]}"; do
  wait "${pid[load-$host]}" || load_failed=1
  unset "pid[load-$host]"
done
touch "$work/stop"
for host in "${servers[@]}"; do wait "${pid[prober-$host]}" 2>/dev/null || true; unset "pid[prober-$host]"; done
step "the load has ended"

# --- what it shows ---------------------------------------------------------------------------
for host in "${clients[@]}"; do cat "$work/load-$host.txt"; done
# Errors by window of the run, from the four timelines.
window() {  # from to: answered errors 503s 503s-without-Retry-After in [from, to)
  cat "$work"/timeline-* | awk -v from="$1" -v to="$2" \
    '$1 >= from && $1 < to { a += $2; e += $3; u += $4; n += $5 } END { printf "%d %d %d %d", a, e, u, n }'
}
floor() { awk -v x="$1" 'BEGIN { printf "%d", x }'; }
ceil() { awk -v x="$1" 'BEGIN { printf "%d", (x == int(x)) ? x : int(x) + 1 }'; }
read -r _ _ _ unretried <<<"$(window 0 100000)"
report() {  # name from to
  read -r answered errors unavailable _ <<<"$(window "$2" "$3")"
  printf '  %-34s %4s-%-4s s  %6d answered  %5d errors  (%d of them 503)\n' "$1" "$2" "$3" \
    "$answered" "$errors" "$unavailable"
}
quiet_from=$(( $(ceil "${fault_to[restart]}") + 3 ))
echo "Answers/errors by second of the load:"
cat "$work"/timeline-* | awk '{ a[$1] += $2; e[$1] += $3; if ($1 > n) n = $1 }
  END { for (i = 0; i <= n; i++) { printf " %d:%d/%d", i, a[i], e[i]; if (i % 10 == 9) printf "\n" } printf "\n" }'
echo "Errors by window of the run (seconds from the load's start):"
report "before the faults" 0 10
report "s1 cut off from the database" "$(floor "${fault_from[partition]}")" "$(ceil "${fault_to[partition]}")"
report "s2 killed and started again" "$(floor "${fault_from[kill]}")" "$(ceil "${fault_to[kill]}")"
report "PostgreSQL restarted" "$(floor "${fault_from[restart]}")" "$(ceil "${fault_to[restart]}")"
report "after recovery" "$quiet_from" "$seconds"
read -r _ partition_errors partition_503 _ <<<"$(window "$(floor "${fault_from[partition]}")" "$(ceil "${fault_to[partition]}")")"
read -r _ quiet_errors _ _ <<<"$(window "$quiet_from" "$seconds")"
s1_refused="$(awk -v from="${fault_from[partition]}" -v to="${fault_to[partition]}" -v t0="$load_start" -v base="$t0" \
  '$2 == "s1" && $3 == 503 && $4 != "-" && $1 + base - t0 >= from && $1 + base - t0 <= to { n++ } END { print n + 0 }' "$work/ready.log")"
echo "s1's /v1/ready answered 503 with Retry-After $s1_refused times while cut off:"
awk -v from="${fault_from[partition]}" -v to="${fault_to[partition]}" -v t0="$load_start" -v base="$t0" \
  '$2 == "s1" { t = $1 + base - t0; if (t >= from - 2 && t <= to + 1) printf "  %5.1f s  %s  Retry-After: %s\n", t, $3, $4 }' \
  "$work/ready.log"

# The database's own word on the levels: each level's count of likes is its likes.
sql() { in_host db env PGPASSFILE="$work/pgpass" "$bin/psql" "$store" -X -A -t -c "$1"; }
read -r level_count like_count <<<"$(sql "SELECT COUNT(*), COALESCE(SUM(likes), 0) FROM levels" | tr '|' ' ')"
miscounted="$(sql "SELECT COUNT(*) FROM levels l WHERE l.likes <> (SELECT COUNT(*) FROM level_likes k WHERE k.code = l.code)")"
echo "The database holds $level_count shared levels with $like_count likes; $miscounted miscounted"

[ "$load_failed" = 0 ] || fail "a load host found a lost or damaged slot or level, a wrong like or a broken conflict rule"
[ "$level_count" -gt 0 ] || fail "no level was shared"
[ "$miscounted" = 0 ] || fail "$miscounted levels' counts of likes differ from their likes"
[ "$partition_503" -gt 0 ] || fail "no 503 while s1 was cut off from the database"
[ "$unretried" = 0 ] || fail "$unretried answers 503 had no Retry-After"
[ "$s1_refused" -gt 0 ] || fail "s1's /v1/ready did not fail while it was cut off"
[ "$quiet_errors" = 0 ] || fail "$quiet_errors errors after every server had recovered"
echo "cluster test passed: $partition_errors errors while s1 was cut off, 0 after recovery, 0 lost"
