# A Firebird server of one test's own, for the script tests that set up a
# firm's server (sourced): its own root folder (configuration, user database
# with a SYSDBA password of this run, lock folder), its own port on
# loopback. The machine's server, its users and its configuration are never
# touched; the server ends with the test.
#
#   privatserver_starten DIR   starts it below DIR (made); sets PRIVAT_HOST
#                              ("localhost/PORT", for "host:path" names),
#                              PRIVAT_KENNWORT (SYSDBA's) and PRIVAT_PID;
#                              returns 77 when no server program is installed
#   privatserver_beenden       ends it (SIGTERM, then SIGKILL)
#   privat_isql DATABASE       isql-fb as SYSDBA of the private server, the
#                              statements from standard input
#
#   privatserver_oder_ende DIR as privatserver_starten, ending the test when
#                              it cannot (77: skipped; a failure when the run
#                              asks for the server, MV_TEST_SERVER_PFLICHT=1)
#   warten COMMAND...          until the command succeeds (two minutes as the
#                              last guard)
#
# And the test's own mount namespace (as root, where the kernel lets it):
#   im_eigenen_namensraum "$0" "$@"   runs the test script again in one, with
#                              MV_EIGENER_NAMENSRAUM=1; returns when it
#                              cannot (the test goes on as it is)
#   eigenes_etc DIR            there: a copy of /etc in DIR mounted over
#                              /etc (groups a script makes are the test's)

PRIVAT_HOST=""
PRIVAT_KENNWORT=""
PRIVAT_PID=""
PRIVAT_WURZEL=""

privatserver_starten() {
  local wurzel="$1" lib="" port versuch
  for lib in /usr/lib/x86_64-linux-gnu/firebird/3.0 /usr/lib/firebird/3.0 ""; do
    [ -z "$lib" ] || [ -f "$lib/firebird.msg" ] && break
  done
  if [ -z "$lib" ] || [ ! -x /usr/sbin/firebird ] || [ ! -f /usr/share/firebird/3.0/security.sql ]; then
    echo "no Firebird server program (firebird3.0-server): skipped"
    return 77
  fi
  mkdir -p "$wurzel/lock" "$wurzel/tmp" || return 1
  PRIVAT_WURZEL="$(cd "$wurzel" && pwd)"
  cp "$lib/firebird.msg" "$PRIVAT_WURZEL/"
  ln -sfn "$lib/plugins" "$PRIVAT_WURZEL/plugins"
  # the character sets: the module and its configuration as files of this
  # root (linked, the engine knows no WIN1252)
  mkdir -p "$PRIVAT_WURZEL/intl"
  cp -L "$lib/intl/fbintl.conf" "$PRIVAT_WURZEL/intl/"
  cp "$lib/intl/libfbintl.so" "$PRIVAT_WURZEL/intl/"
  cp "$lib/plugins.conf" "$PRIVAT_WURZEL/plugins.conf"
  printf 'RemoteBindAddress = 127.0.0.1\nServerMode = Super\nUdfAccess = None\nSecurityDatabase = %s\n' \
    "$PRIVAT_WURZEL/security3.fdb" > "$PRIVAT_WURZEL/firebird.conf"
  : > "$PRIVAT_WURZEL/databases.conf"
  PRIVAT_KENNWORT="privat-$(od -An -N6 -tx1 /dev/urandom | tr -d ' \n')"
  # the user database as Debian's installation makes it, through the embedded
  # engine of this root
  (
    export FIREBIRD="$PRIVAT_WURZEL" FIREBIRD_LOCK="$PRIVAT_WURZEL/lock" FIREBIRD_TMP="$PRIVAT_WURZEL/tmp"
    echo "create database '$PRIVAT_WURZEL/security3.fdb';" | isql-fb -q &&
      isql-fb -q -user SYSDBA -i /usr/share/firebird/3.0/security.sql "$PRIVAT_WURZEL/security3.fdb" &&
      printf "create or alter user SYSDBA password '%s' using plugin Srp;\ncommit;\n" "$PRIVAT_KENNWORT" |
      isql-fb -q -user SYSDBA "$PRIVAT_WURZEL/security3.fdb"
  ) >"$PRIVAT_WURZEL/anlegen.log" 2>&1 || { cat "$PRIVAT_WURZEL/anlegen.log" >&2; return 1; }
  # a port nobody listens on: tried until the server keeps one
  for versuch in 1 2 3 4 5 6 7 8 9 10; do
    port=$((20000 + $(od -An -N2 -tu2 /dev/urandom | tr -d ' ') % 30000))
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && continue
    # (it ends with the test's shell, also when a time limit kills that)
    FIREBIRD="$PRIVAT_WURZEL" FIREBIRD_LOCK="$PRIVAT_WURZEL/lock" FIREBIRD_TMP="$PRIVAT_WURZEL/tmp" \
      setpriv --pdeathsig KILL /usr/sbin/firebird -p "$port" -e "$PRIVAT_WURZEL" -el "$PRIVAT_WURZEL/lock" \
      </dev/null >>"$PRIVAT_WURZEL/server.log" 2>&1 &
    PRIVAT_PID=$!
    # its end is the test's to see (server.log), not the shell's to announce
    disown "$PRIVAT_PID"
    local i
    for i in $(seq 1 300); do
      kill -0 "$PRIVAT_PID" 2>/dev/null || break
      if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
        PRIVAT_HOST="localhost/$port"
        return 0
      fi
      sleep 0.1
    done
    privatserver_beenden
  done
  echo "the private Firebird server did not start:" >&2
  cat "$PRIVAT_WURZEL/server.log" >&2
  return 1
}

privatserver_oder_ende() {
  local rc
  privatserver_starten "$1"
  rc=$?
  if [ $rc -eq 77 ] && [ "${MV_TEST_SERVER_PFLICHT:-}" = 1 ]; then
    echo "the run asks for the Firebird server (MV_TEST_SERVER_PFLICHT=1), but its program is not installed"
    exit 1
  fi
  [ $rc -ne 77 ] || exit 77
  [ $rc -eq 0 ] || exit 1
}

privatserver_beenden() {
  local pid="$PRIVAT_PID" i
  PRIVAT_PID=""
  [ -n "$pid" ] || return 0
  kill -TERM "$pid" 2>/dev/null || return 0
  for i in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null
  return 0
}

privat_isql() {
  ISC_USER=SYSDBA ISC_PASSWORD="$PRIVAT_KENNWORT" isql-fb -q -b -ch UTF8 "$1"
}

im_eigenen_namensraum() {
  [ -z "${MV_EIGENER_NAMENSRAUM:-}" ] || return 0
  [ "$(id -u)" = 0 ] && unshare -m --propagation private true 2>/dev/null || return 0
  exec env MV_EIGENER_NAMENSRAUM=1 unshare -m --propagation private bash "$@"
}

eigenes_etc() {
  [ -n "${MV_EIGENER_NAMENSRAUM:-}" ] || return 1
  cp -a /etc "$1/etc" && mount --bind "$1/etc" /etc
}


warten() {
  local i
  for i in $(seq 1 1200); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
