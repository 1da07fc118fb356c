#!/usr/bin/env bash
# The cloud server's store tests on a real PostgreSQL: installs the server when missing, makes a
# throw-away cluster (loopback only, a free port), runs the tests with two brickfall-cloud
# processes on it, then stops and removes the cluster. Builds the tests in build/test (as
# ./test.sh does) unless BUILD names another build folder.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/scripts/ensure-packages.sh"
source "$here/scripts/postgres-cluster.sh"
ensure_packages postgresql

build="${BUILD:-$here/build/test}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DBRICKFALL_SANITIZE=ON >/dev/null
fi
cmake --build "$build" --target brickfall_server_tests brickfall-cloud -j4 >/dev/null

trap pg_cluster_remove EXIT
pg_cluster_start
echo "PostgreSQL cluster on ${PG_CLUSTER_URL##*@}"

export BRICKFALL_TEST_POSTGRES="$PG_CLUSTER_URL"
export BRICKFALL_TEST_PG_STOP="$PG_CLUSTER_STOP >/dev/null"
export BRICKFALL_TEST_PG_START="$PG_CLUSTER_START >/dev/null"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The tests run one after the other: one of them stops and starts the cluster. (In the caller's
# process group, so that a time limit around this script reaches them too.)
timeout --foreground 900 "$build/tests/server/brickfall_server_tests" --gtest_filter='*/Postgres' --gtest_brief=1
