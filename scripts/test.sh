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
# the server for the tests that share one database between connections, with
# its administrator's login; a server suite that finds no server fails
# (MV_TEST_SERVER_PFLICHT), it does not skip
passwortdatei=/etc/firebird/3.0/SYSDBA.password
ISC_USER="" ISC_PASSWORD=""
# shellcheck disable=SC1090
[ -r "$passwortdatei" ] && . "$passwortdatei"
if [ -z "$ISC_PASSWORD" ]; then
  echo "== $passwortdatei is missing or names no password: the server tests need the test server's" \
    "administrator (dpkg-reconfigure firebird3.0-server writes it)"
  exit 1
fi
export MV_TEST_SERVER=localhost MV_TEST_SERVER_USER="${ISC_USER:-sysdba}" MV_TEST_SERVER_PASSWORD="$ISC_PASSWORD" \
  MV_TEST_SERVER_PFLICHT=1
unset ISC_USER ISC_PASSWORD
mkdir -p /run/firebird3.0 && chown firebird:firebird /run/firebird3.0
# the server tests' folder, open to the server's account, with this script's probe database
server_ordner=/tmp/moltrevo-server-tests
mkdir -p "$server_ordner" && chmod 777 "$server_ordner"
if ! firebird_bereit "$MV_TEST_SERVER:$server_ordner/test-sh-probe.fdb" 60 \
  su -s /bin/sh firebird -c '/usr/sbin/fbguard -daemon -forever'; then
  echo "== the Firebird server on $MV_TEST_SERVER does not accept the login of $MV_TEST_SERVER_USER" \
    "(started and waited for 60 s)"
  exit 1
fi
t_install=$(date +%s)
# the output of configure and build kept: a warning of the compiler in our
# sources or of the build system itself fails the run (the compiler cache
# replays a cached object's warnings, so a build from a fresh checkout
# shows every one)
mkdir -p "$BUILD_DIR"
configure_log="$BUILD_DIR/configure.log"
configure 2>&1 | tee "$configure_log"
t_configure=$(date +%s)
read -r hits0 misses0 < <(ccache_counts)
build_log="$BUILD_DIR/build.log"
cmake --build "$BUILD_DIR" -j "$JOBS" 2>&1 | tee "$build_log"
t_build=$(date +%s)
warnings="$(bauwarnungen "$configure_log" "$build_log")"
if [ -n "$warnings" ]; then
  echo "== the build warned:"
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
