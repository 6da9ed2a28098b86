#!/usr/bin/env bash
# The test server of ./scripts/test.sh: started unless it answers a login
# (another program's process named firebird does not stop the start), waited
# for until it accepts the login, a failure when it does not in time. The
# server here is a stand-in: isql-fb answers while the stand-in "runs" and
# is given the right password.
source "$(dirname "$0")/../../scripts/common.sh"
tmp="$(mktemp -d)"
andere=""
trap '[ -z "$andere" ] || kill "$andere" 2>/dev/null; rm -rf "$tmp"' EXIT
source "$(dirname "$0")/pruefen.sh"

test_sh="$ROOT/scripts/test.sh"
pruefe "test.sh starts its server through firebird_bereit" grep -q '^if ! firebird_bereit ' "$test_sh"
pruefe "test.sh no longer looks for a process named firebird" scheitert grep -q 'pgrep' "$test_sh"
pruefe "test.sh asks the server suites to fail without their server" grep -q 'MV_TEST_SERVER_PFLICHT=1' "$test_sh"

# the stand-in's client: reads what it is given; answers while the server
# "runs" ($tmp/laeuft) and the password is right; a database is made by
# "create database" and read once it exists
mkdir -p "$tmp/bin"
cat > "$tmp/bin/isql-fb" <<'ISQL'
#!/usr/bin/env bash
eingabe="$(cat)"
[ -e "$STAND_IN/laeuft" ] && [ "$ISC_PASSWORD" = richtig ] || exit 1
datei() { printf '%s/db%s' "$STAND_IN" "$(printf '%s' "${1#*:}" | tr / _)"; }
if [[ "$eingabe" =~ create\ database\ \'([^\']*)\' ]]; then
  touch "$(datei "${BASH_REMATCH[1]}")"
else
  [ -e "$(datei "${@: -1}")" ]
fi
ISQL
chmod +x "$tmp/bin/isql-fb"
export PATH="$tmp/bin:$PATH" STAND_IN="$tmp"
export MV_TEST_SERVER_USER=SYSDBA MV_TEST_SERVER_PASSWORD=richtig
probe="localhost:/srv/probe.fdb"
# the start: the server answers a second later
starten() { (sleep 1 && touch "$tmp/laeuft") & echo start >> "$tmp/gestartet"; }

# another program's process named firebird
cp "$(command -v sleep)" "$tmp/firebird"
"$tmp/firebird" 300 &
andere=$!
pruefe "a process named firebird runs" test "$(cat "/proc/$andere/comm")" = firebird
pruefe "the server that does not answer is started and waited for" firebird_bereit "$probe" 30 starten
pruefe "it was started once" test "$(wc -l < "$tmp/gestartet")" -eq 1
pruefe "its probe database was made" test -e "$tmp/db_srv_probe.fdb"
rm -f "$tmp/gestartet"
pruefe "a server that answers is not started again" firebird_bereit "$probe" 30 starten
pruefe "no start" test ! -e "$tmp/gestartet"

# a server that never comes up: a failure once the time is over
rm -f "$tmp/laeuft"
nie() { echo start >> "$tmp/gestartet"; }
start=$SECONDS
pruefe "a server that does not answer in time fails the start" scheitert firebird_bereit "$probe" 2 nie
pruefe "after the time given" test $((SECONDS - start)) -ge 2
pruefe "it was tried" test -e "$tmp/gestartet"
# a running server that refuses the login does not answer
touch "$tmp/laeuft"
MV_TEST_SERVER_PASSWORD=falsch
pruefe "a refused login is no answer" scheitert firebird_antwortet "$probe"
exit $fehler
