#!/usr/bin/env bash
# Installs what Moltrevo needs (also a Firebird server on loopback for the
# multi-user tests), builds everything and runs all tests. Prints the time of
# each phase at the end (install, configure, build, tests) and what the
# compiler cache served.
source "$(dirname "$0")/common.sh"
t_start=$(date +%s)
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
cmake --build "$BUILD_DIR" -j "$JOBS"
t_build=$(date +%s)
read -r hits1 misses1 < <(ccache_counts)
cd "$BUILD_DIR"
set +e
ctest -j "$JOBS" --output-on-failure --timeout 3000 2>&1 | tail -n 40
rc=${PIPESTATUS[0]}
set -e
t_tests=$(date +%s)
echo "== phases on $JOBS cores: install $((t_install - t_start)) s, configure $((t_configure - t_install)) s," \
  "build $((t_build - t_configure)) s, tests $((t_tests - t_build)) s, total $((t_tests - t_start)) s"
echo "== compiler cache: $((hits1 - hits0)) hits, $((misses1 - misses0)) misses"
exit "$rc"
