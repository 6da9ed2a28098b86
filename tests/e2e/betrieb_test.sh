#!/usr/bin/env bash
# A firm on the Firebird server as scripts/server.sh sets it up, and its
# backup with scripts/sicherung.sh, against the test server (MV_TEST_SERVER,
# MV_TEST_SERVER_PASSWORD; without them the test is skipped, or fails when
# the run asks for the server: MV_TEST_SERVER_PFLICHT=1). The server's
# installation and its administrator's password are left alone
# (--nur-datenbank): the password of the test server is the one given.
#   the databases made (the demo firm), the workstations' Haupt.ini pointing
#   at them, a second run upgrading them and keeping the earlier file, the
#   refusals of weak passwords and open password files; a backup restored
#   into a new database that opens with the same rows, and a restore onto an
#   existing database refused without --ersetzen; a damaged backup and a
#   database in use leave everything as it was.
set -uo pipefail
if [ -z "${MV_TEST_SERVER:-}" ]; then
  # a run that asks for the server (scripts/test.sh) fails without one
  if [ "${MV_TEST_SERVER_PFLICHT:-}" = 1 ]; then
    echo "the run asks for the Firebird server (MV_TEST_SERVER_PFLICHT=1), but MV_TEST_SERVER names none"
    exit 1
  fi
  echo "no Firebird server configured (MV_TEST_SERVER): skipped"
  exit 77
fi
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
: "${MV_BIN:?MV_BIN names the built programs}"
export MV_BIN
tmp="$(mktemp -d)"
ordner="/tmp/moltrevo-server-tests/betrieb-$$"
# the logins server.sh makes, of names of this run only
praefix="T$$"
konfig="$tmp/konfig"
aufraeumen() {
  local n
  for n in ARCHIV ARCHIVDIENST MAIL EDI; do
    printf 'drop user %s_%s;\ncommit;\n' "$praefix" "$n"
  done | ISC_USER=SYSDBA ISC_PASSWORD="${MV_TEST_SERVER_PASSWORD:-}" isql-fb -q "$MV_TEST_SERVER:$ordner/Moltrevo.fdb" >/dev/null 2>&1
  rm -rf "$tmp" "$ordner"
}
trap aufraeumen EXIT
mkdir -p "$ordner" && chmod 777 "$ordner"
source "$(dirname "$0")/pruefen.sh"

kennwort="$tmp/kennwort"
(umask 077 && printf '%s\n' "${MV_TEST_SERVER_PASSWORD:-}" > "$kennwort")
server() {
  "$ROOT/scripts/server.sh" --nur-datenbank --host "$MV_TEST_SERVER" --ordner "$ordner" \
    --freigabe "$tmp/freigabe" --programm /opt/moltrevo/moltrevo --konfig "$konfig" --praefix "$praefix" "$@"
}

# --- the scripts' help: their comment, no line of code ------------------------------
hilfe="$("$ROOT/scripts/server.sh" --help)"
pruefe "server.sh --help names its options" grep -q -- "--kennwort-datei" <<<"$hilfe"
pruefe "server.sh --help shows no line of code" scheitert grep -qE "^(source|set|ROOT=)" <<<"$hilfe"
hilfe="$("$ROOT/scripts/sicherung.sh" 2>&1)"
pruefe "sicherung.sh's usage names its commands" grep -q "zuruecksichern" <<<"$hilfe"
pruefe "sicherung.sh's usage shows no line of code" scheitert grep -qE "^(source|set|ROOT=|BIN=)" <<<"$hilfe"

# --- the refusals, before anything is made ---------------------------------------
(umask 077 && echo kurz > "$tmp/kurz")
pruefe "a password shorter than 8 characters is refused" scheitert server --kennwort-datei "$tmp/kurz"
(umask 077 && echo masterkey > "$tmp/bekannt")
pruefe "the well-known password masterkey is refused" scheitert server --kennwort-datei "$tmp/bekannt"
cp "$kennwort" "$tmp/offen" && chmod 644 "$tmp/offen"
pruefe "a password file others can read is refused" scheitert server --kennwort-datei "$tmp/offen"
pruefe "without a terminal and without a password file it stops" scheitert server < /dev/null
# a password the server could never take: bytes that are no UTF-8 text
(umask 077 && printf 'Gr\xf6\xdfe-2026!\n' > "$tmp/latin1")
pruefe "a password file that is not UTF-8 is refused" scheitert server --kennwort-datei "$tmp/latin1"
# a password the workstations' Haupt.ini cannot hold scrambled
(umask 077 && printf 'Пароль-1234\n' > "$tmp/kyrillisch")
pruefe "moltrevo-kennwort refuses a password beyond Windows-1252" \
  scheitert "$MV_BIN/moltrevo-kennwort" 10001 < "$tmp/kyrillisch"
pruefe "moltrevo-kennwort writes nothing changed for it" \
  test -z "$("$MV_BIN/moltrevo-kennwort" 10001 < "$tmp/kyrillisch" 2>/dev/null)"
pruefe "nothing was made by the refused runs" test ! -e "$ordner/Moltrevo.fdb"

# --- the firm's databases and the workstations' Haupt.ini ------------------------------
ausgabe="$(server --demo --kennwort-datei "$kennwort" 2>&1)"
rc=$?
pruefe "server.sh creates the databases with the demo firm (rc $rc)" test $rc -eq 0
[ $rc -eq 0 ] || printf '%s\n' "$ausgabe"
pruefe "the firm's database lies in the server's folder" test -s "$ordner/Moltrevo.fdb"
pruefe "the archive's database lies beside it" test -s "$ordner/Archiv.fdb"
ini="$tmp/freigabe/Haupt.ini"
pruefe "Haupt.ini names the database on the server" grep -qx "Database=$MV_TEST_SERVER:$ordner/Moltrevo.fdb" "$ini"
pruefe "Haupt.ini names the archive on the server" grep -qx "DB=$MV_TEST_SERVER:$ordner/Archiv.fdb" "$ini"
pruefe "Haupt.ini names the workstations' program" grep -qx "MV_EXE_AKTUELL=/opt/moltrevo/moltrevo" "$ini"
pruefe "Haupt.ini names the shared report folder" grep -qx "ReportDir=$tmp/freigabe/Reports/" "$ini"
# no administrator's password on a workstation, in the clear or scrambled
pruefe "Haupt.ini holds no administrator's password" scheitert grep -q "^Password=" "$ini"
pruefe "Haupt.ini never holds the password in the clear" scheitert grep -qF "${MV_TEST_SERVER_PASSWORD:-}" "$ini"
verschluesselt="$(printf '%s\n' "${MV_TEST_SERVER_PASSWORD:-}" | "$MV_BIN/moltrevo-kennwort" 10001)"
pruefe "Haupt.ini never holds it scrambled" scheitert grep -qF "$verschluesselt" "$ini"
pruefe "Haupt.ini makes no logins with the administrator's password" grep -qx "IBUser-Automatic=Nein" "$ini"
pruefe "Haupt.ini holds the users' password scrambled" grep -q "^DB_BENUTZER_PASSWORT=..*" "$ini"
pruefe "Haupt.ini keeps no placeholder" scheitert grep -q "@DATEN@\|@PROGRAMM@" "$ini"
pruefe "no password file lies on the share" test ! -e "$tmp/freigabe/DMS/archiv.passwort"
# the archive's and the services' own logins, each password in its own file
wert() {  # wert SECTION KEY
  sed -n "/^\[$1\]/,/^\[/s/^$2=//p" "$ini" | head -1
}
pruefe "the archive is reached with its own login" test "$(wert DMS_DATENBANK USER)" = "${praefix}_ARCHIV"
pruefe "the archive service has its own login and role" \
  test "$(wert DMS_ARCHIVDIENST USER) $(wert DMS_ARCHIVDIENST ROLLE)" = "${praefix}_ARCHIVDIENST MV_ARCHIVDIENST"
pruefe "Haupt.ini has the mail service's section" test "$(wert MAILDIENST USER)" = "${praefix}_MAIL"
pruefe "Haupt.ini has the EDI service's section" test "$(wert EDI_DIENST USER)" = "${praefix}_EDI"
for f in archivdienst maildienst edidienst mailkonten benutzer; do
  pruefe "the password file $f is its owner's only" test "$(stat -c %a "$konfig/$f.passwort")" = 600
done
pruefe "the workstations' archive password file is its owner's and group's only" \
  test "$(stat -c %a "$konfig/archiv.passwort")" = 640
als() {  # als LOGIN FILE DATABASE SQL [ROLE]: the values, one per line
  printf 'set heading off;\n%s\n' "$4" > "$tmp/als.sql"
  ISC_USER="$1" ISC_PASSWORD="$(head -1 "$konfig/$2.passwort")" isql-fb -q ${5:+-r "$5"} -i "$tmp/als.sql" "$3" 2>&1 |
    sed -e 's/^[[:space:]]*//' -e 's/[[:space:]]*$//' -e '/^$/d'
}
archiv_db="$MV_TEST_SERVER:$ordner/Archiv.fdb"
firma_db="$MV_TEST_SERVER:$ordner/Moltrevo.fdb"
pruefe "a workstation reads the archive with its login" \
  grep -qx "[0-9][0-9]*" <<<"$(als "${praefix}_ARCHIV" archiv "$archiv_db" "select count(*) from DOKUMENTE;")"
pruefe "the archive service reads the archive with its login and role" \
  grep -qx "[0-9][0-9]*" <<<"$(als "${praefix}_ARCHIVDIENST" archivdienst "$archiv_db" "select count(*) from DOKUMENTE_TYP;" MV_ARCHIVDIENST)"
pruefe "the mail service reads the firm's database with its login" \
  grep -qx "[0-9][0-9]*" <<<"$(als "${praefix}_MAIL" maildienst "$firma_db" "select count(*) from KUNDEN;")"
pruefe "the EDI service reads the firm's database with its login" \
  grep -qx "[0-9][0-9]*" <<<"$(als "${praefix}_EDI" edidienst "$firma_db" "select count(*) from AUFSTAMM;")"
pruefe "the mail service starts on the Haupt.ini written" "$MV_BIN/moltrevo-maildienst" --ini "$ini" --einmal
pruefe "the report projects are in the shared folder" test -n "$(ls "$tmp/freigabe/Reports")"
# the demo firm is there: its customer ALPHA
# the values of queries as the firm's administrator, one per line
abfrage() {  # abfrage DATABASE SQL
  printf 'set heading off;\n%s\n' "$2" > "$tmp/abfrage.sql"
  ISC_USER=SYSDBA ISC_PASSWORD="$MV_TEST_SERVER_PASSWORD" isql-fb -q -i "$tmp/abfrage.sql" "$1" 2>&1 |
    sed -e 's/^[[:space:]]*//' -e 's/[[:space:]]*$//' -e '/^$/d'
}
kunden="$(abfrage "$MV_TEST_SERVER:$ordner/Moltrevo.fdb" "select count(*) from KUNDEN where KUNDENNR = 10001;")"
pruefe "the demo customer is in the server's database ($kunden)" test "$kunden" = 1

# --- run again: the databases upgraded, the earlier Haupt.ini kept beside ------------------
echo "; von Hand ergänzt" >> "$ini"
# what a user of the share planted: a link in place of Haupt.ini.vorher to a
# file only root may read, a password file open to all made before the run
(umask 077 && echo "nur root" > "$tmp/geheim")
ln -s "$tmp/geheim" "$ini.vorher"
(umask 000 && : > "$tmp/freigabe/DMS/archiv.passwort")
mail_vorher="$(cat "$konfig/maildienst.passwort")"
rm -f "$konfig/edidienst.passwort"
(umask 000 && echo "AAAAAAAAAAAAAAAAAAAAAAAA" > "$konfig/edidienst.passwort")
ausgabe="$(server --kennwort-datei "$kennwort" 2>&1)"
rc=$?
pruefe "a second run succeeds (rc $rc)" test $rc -eq 0
[ $rc -eq 0 ] || printf '%s\n' "$ausgabe"
pruefe "a second run upgrades, it does not create" grep -q "aktuellen Stand" <<<"$ausgabe"
pruefe "the earlier Haupt.ini is kept as Haupt.ini.vorher" grep -q "von Hand ergänzt" "$ini.vorher"
pruefe "the planted link is replaced, not written through" test ! -L "$ini.vorher"
pruefe "the file it pointed at keeps its contents" test "$(cat "$tmp/geheim")" = "nur root"
pruefe "the file it pointed at keeps its mode" test "$(stat -c %a "$tmp/geheim")" = 600
pruefe "Haupt.ini.vorher is root's only" test "$(stat -c %a "$ini.vorher")" = 600
pruefe "a password file on the share receives no password" test ! -s "$tmp/freigabe/DMS/archiv.passwort"
pruefe "a service keeps its password over a second run" test "$(cat "$konfig/maildienst.passwort")" = "$mail_vorher"
pruefe "a password file open to all is not taken over" \
  test "$(cat "$konfig/edidienst.passwort")" != "AAAAAAAAAAAAAAAAAAAAAAAA"
pruefe "it is replaced by one of the owner's only" test "$(stat -c %a "$konfig/edidienst.passwort")" = 600
pruefe "the EDI service's login takes the new password" \
  grep -qx "[0-9][0-9]*" <<<"$(als "${praefix}_EDI" edidienst "$firma_db" "select count(*) from AUFSTAMM;")"
# a link in place of Haupt.ini stops the run before anything changes
mv "$ini" "$tmp/Haupt.ini.echt" && ln -s "$tmp/geheim" "$ini"
pruefe "a link in place of Haupt.ini is refused" scheitert server --kennwort-datei "$kennwort"
pruefe "the file it pointed at is untouched" test "$(cat "$tmp/geheim")" = "nur root"
rm -f "$ini" && mv "$tmp/Haupt.ini.echt" "$ini"

# --- backup and restore --------------------------------------------------------------------
export MV_KENNWORT_DATEI="$kennwort"
sicherung="$tmp/moltrevo.fbk"
pruefe "the backup is written" "$ROOT/scripts/sicherung.sh" sichern "$MV_TEST_SERVER:$ordner/Moltrevo.fdb" "$sicherung"
pruefe "the backup file is its owner's only" test "$(stat -c %a "$sicherung")" = 600
zurueck="$MV_TEST_SERVER:$ordner/Zurueck.fdb"
pruefe "the backup is restored into a new database" "$ROOT/scripts/sicherung.sh" zuruecksichern "$sicherung" "$zurueck"
zahlen() {
  abfrage "$1" "select count(*) from AUFSTAMM; select count(*) from AUFPOS; select count(*) from KUNDEN;
select count(*) from ARTIKEL; select count(*) from RECHKOPF;" | tr '\n' ' '
}
vorher="$(zahlen "$MV_TEST_SERVER:$ordner/Moltrevo.fdb")"
nachher="$(zahlen "$zurueck")"
pruefe "the restored database opens with the same rows ($nachher)" test "$vorher" = "$nachher"
pruefe "the restored database holds the demo orders" grep -qE "^[1-9][0-9]* [1-9][0-9]* [1-9]" <<<"$nachher"
pruefe "a restore onto an existing database is refused" \
  scheitert "$ROOT/scripts/sicherung.sh" zuruecksichern "$sicherung" "$zurueck"
pruefe "with --ersetzen it replaces it" "$ROOT/scripts/sicherung.sh" zuruecksichern "$sicherung" "$zurueck" --ersetzen
pruefe "the replaced database stays beside it" test -s "$ordner/Zurueck.fdb.vorher"
# a damaged backup (cut short) changes nothing and says why
beschaedigt="$tmp/beschaedigt.fbk"
groesse="$(stat -c %s "$sicherung")"
schnitt=300000
[ "$groesse" -gt $((schnitt * 2)) ] || schnitt=$((groesse / 2))
head -c "$schnitt" "$sicherung" > "$beschaedigt"
ausgabe="$("$ROOT/scripts/sicherung.sh" zuruecksichern "$beschaedigt" "$zurueck" --ersetzen 2>&1 < /dev/null)"
rc=$?
pruefe "a damaged backup does not replace a database (rc $rc)" test $rc -ne 0
pruefe "it says the backup is damaged and nothing changed" grep -q "unvollständig oder beschädigt.*unverändert" <<<"$ausgabe"
pruefe "the database it would have replaced keeps its rows" test "$(zahlen "$zurueck")" = "$vorher"
ausgabe="$("$ROOT/scripts/sicherung.sh" zuruecksichern "$beschaedigt" "$MV_TEST_SERVER:$ordner/Neu.fdb" 2>&1 < /dev/null)"
rc=$?
pruefe "a damaged backup restores no new database (rc $rc)" test $rc -ne 0
pruefe "it says why, not that the database existed" scheitert grep -q "schon" <<<"$ausgabe"
pruefe "no partial database is left" test -z "$(ls "$ordner" | grep -v '^Moltrevo.fdb$\|^Archiv.fdb$\|^Zurueck.fdb')"
# a database in use is not replaced
printf 'set heading off;\nselect count(*) from KUNDEN;\nshell sleep 300;\n' > "$tmp/offen.sql"
ISC_USER=SYSDBA ISC_PASSWORD="$MV_TEST_SERVER_PASSWORD" isql-fb -q -i "$tmp/offen.sql" "$zurueck" >/dev/null 2>&1 &
offen=$!
# until that session is attached (the server lists it)
angemeldet=0
for _ in $(seq 300); do
  n="$(abfrage "$zurueck" "select count(*) from MON\$ATTACHMENTS where MON\$SYSTEM_FLAG = 0 and MON\$ATTACHMENT_ID <> current_connection;")"
  if [ "${n:-0}" -ge 1 ] 2>/dev/null; then angemeldet=1; break; fi
  sleep 0.2
done
pruefe "the other session is attached to the database" test "$angemeldet" = 1
ausgabe="$("$ROOT/scripts/sicherung.sh" zuruecksichern "$sicherung" "$zurueck" --ersetzen 2>&1 < /dev/null)"
rc=$?
pkill -P "$offen" 2>/dev/null; kill "$offen" 2>/dev/null; wait "$offen" 2>/dev/null
pruefe "a database in use is not replaced (rc $rc)" test $rc -ne 0
pruefe "it says the database is still open" grep -q "noch geöffnet" <<<"$ausgabe"
exit $fehler
