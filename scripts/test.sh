#!/usr/bin/env bash
# Installs what Moltrevo needs (also a Firebird server on loopback for the
# multi-user tests), builds everything and runs all tests. Prints the time of
# each phase at the end (install, configure, build, tests) and what the
# compiler cache served.
source "$(dirname "$0")/common.sh"
t_start=$(date +%s)
# the machine's load beside the phase times: a slow phase on a busy machine
# says something else than on an idle one
load_start="$(cut -d' ' -f1-3 /proc/loadavg)"
install_packages firebird3.0-server
# the server for the tests that share one database between connections
mkdir -p /run/firebird3.0 && chown firebird:firebird /run/firebird3.0
if ! pgrep -x firebird >/dev/null; then
  su -s /bin/sh firebird -c '/usr/sbin/fbguard -daemon -forever'
  for _ in $(seq 1 30); do pgrep -x firebird >/dev/null && break; sleep 0.5; done
fi
if [ -f /etc/firebird/3.0/SYSDBA.password ]; then
  # shellcheck disable=SC1091
  . /etc/firebird/3.0/SYSDBA.password
  export MV_TEST_SERVER=localhost MV_TEST_SERVER_USER="${ISC_USER:-sysdba}" MV_TEST_SERVER_PASSWORD="${ISC_PASSWORD:-}"
fi
t_install=$(date +%s)
configure
t_configure=$(date +%s)
read -r hits0 misses0 < <(ccache_counts)
# the build's output kept: a warning from our sources fails the run (the
# compiler cache replays a cached object's warnings, so a build from a fresh
# checkout shows every one; Debian's headers are not ours)
build_log="$BUILD_DIR/build.log"
cmake --build "$BUILD_DIR" -j "$JOBS" 2>&1 | tee "$build_log"
t_build=$(date +%s)
warnings="$(grep -E '^[^ :]+:[0-9]+:[0-9]+: warning:' "$build_log" | grep -v '^/usr/' | sort -u || true)"
if [ -n "$warnings" ]; then
  echo "== the build warned in our sources ($(wc -l <<<"$warnings") places):"
  printf '%s\n' "$warnings"
  echo "== a warning fails the run: mend it"
  exit 1
fi
read -r hits1 misses1 < <(ccache_counts)
cd "$BUILD_DIR"
set +e
# two tests per core: a test waits part of its time (for the server, the
# processes it starts, the disk); with one per core a quarter of the cores'
# time went unused
ctest_log="$BUILD_DIR/ctest.log"
ctest -j "$((JOBS * 2))" --output-on-failure --timeout 3000 > "$ctest_log" 2>&1
rc=$?
set -e
if [ "$rc" -eq 0 ]; then
  tail -n 40 "$ctest_log"
else
  # all but the passed tests' lines: the failed tests with their output
  grep -v -E '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed ' "$ctest_log" || true
fi
t_tests=$(date +%s)
echo "== phases on $JOBS cores: install $((t_install - t_start)) s, configure $((t_configure - t_install)) s," \
  "build $((t_build - t_configure)) s, tests $((t_tests - t_build)) s, total $((t_tests - t_start)) s"
echo "== compiler cache: $((hits1 - hits0)) hits, $((misses1 - misses0)) misses"
echo "== load (1, 5, 15 min) on $(nproc) cores: at start $load_start, at end $(cut -d' ' -f1-3 /proc/loadavg)"
exit "$rc"
