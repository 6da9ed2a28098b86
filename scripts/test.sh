#!/usr/bin/env bash
# Installs what Moltrevo needs (also a Firebird server on loopback for the
# multi-user tests), builds everything and runs all tests.
source "$(dirname "$0")/common.sh"
start=$(date +%s)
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
t0=$(date +%s)
build
t1=$(date +%s)
cd "$BUILD_DIR"
set +e
ctest -j "$JOBS" --output-on-failure --timeout 600 2>&1 | tail -n 40
rc=${PIPESTATUS[0]}
set -e
t2=$(date +%s)
echo "== setup $((t0 - start)) s, build $((t1 - t0)) s, tests $((t2 - t1)) s"
exit "$rc"
