#!/usr/bin/env bash
# A firm on the Firebird server as scripts/server.sh sets it up, and its
# backup with scripts/sicherung.sh, on a Firebird server of the test's own
# (privatserver.sh; without the server program the test is skipped, or
# fails when the run asks for the server: MV_TEST_SERVER_PFLICHT=1) and, as
# root, in a mount namespace of its own with a copy of /etc, so that the
# group server.sh makes is the test's. The server's installation and its
# administrator's password are left alone (--nur-datenbank).
#   the databases made (the demo firm), the workstations' Haupt.ini pointing
#   at them, a second run upgrading them and keeping the earlier file, the
#   refusals of weak passwords and open password files; a backup restored
#   into a new database that opens with the same rows, and a restore onto an
#   existing database refused without --ersetzen; a damaged backup and a
#   database in use leave everything as it was.
#   The rights: no login of the server but the firm's reaches the firm (one
#   unrelated to it and the archive's logins are refused), the users reach
#   it through the firm's role, the services with their own work's rights
#   only (the archive service logs in with its role, the mail service works
#   an order of its outbox, the EDI service reads a call-off from the demo's
#   folder); Haupt.ini and the archive's password file are the firm's
#   group's alone, with --nur-datenbank too; a run over an installation of
#   an earlier server.sh (every login with the rights, the archive
#   service's role of its login's name) takes PUBLIC's rights back.
set -uo pipefail
source "$(dirname "$0")/privatserver.sh"
im_eigenen_namensraum "$0" "$@"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
: "${MV_BIN:?MV_BIN names the built programs}"
export MV_BIN
tmp="$(mktemp -d)"
ordner="$tmp/daten"
konfig="$tmp/konfig"
# the firm's group: the default in the test's own /etc; as root without a
# namespace one of this run, removed afterwards; else none can be made
gruppe=""
gruppe_angelegt=""
aufraeumen() {
  privatserver_beenden
  [ -z "$gruppe_angelegt" ] || groupdel "$gruppe_angelegt" 2>/dev/null
  rm -rf "$tmp"
}
trap aufraeumen EXIT
privatserver_oder_ende "$tmp/server"
source "$(dirname "$0")/pruefen.sh"
mkdir -p "$ordner"
gruppe_angabe=()
if eigenes_etc "$tmp"; then
  gruppe=moltrevo
elif [ "$(id -u)" = 0 ]; then
  gruppe="mvt$$"
  gruppe_angelegt="$gruppe"
  gruppe_angabe=(--gruppe "$gruppe")
fi

kennwort="$tmp/kennwort"
(umask 077 && printf '%s\n' "$PRIVAT_KENNWORT" > "$kennwort")
server() {
  "$ROOT/scripts/server.sh" --nur-datenbank --host "$PRIVAT_HOST" --ordner "$ordner" \
    --freigabe "$tmp/freigabe" --programm /opt/moltrevo/moltrevo --konfig "$konfig" "${gruppe_angabe[@]}" "$@"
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
# a prefix that would give a login a role's name (the server refuses such a login)
pruefe "a prefix of the roles' names is refused" scheitert server --kennwort-datei "$kennwort" --praefix ROLLE
pruefe "nothing was made by the refused runs" test ! -e "$ordner/Moltrevo.fdb"

# --- the firm's databases and the workstations' Haupt.ini ------------------------------
ausgabe="$(server --demo --benutzer --kennwort-datei "$kennwort" 2>&1)"
rc=$?
pruefe "server.sh creates the databases with the demo firm (rc $rc)" test $rc -eq 0
[ $rc -eq 0 ] || printf '%s\n' "$ausgabe"
pruefe "the firm's database lies in the server's folder" test -s "$ordner/Moltrevo.fdb"
pruefe "the archive's database lies beside it" test -s "$ordner/Archiv.fdb"
ini="$tmp/freigabe/Haupt.ini"
firma_db="$PRIVAT_HOST:$ordner/Moltrevo.fdb"
archiv_db="$PRIVAT_HOST:$ordner/Archiv.fdb"
pruefe "Haupt.ini names the database on the server" grep -qx "Database=$firma_db" "$ini"
pruefe "Haupt.ini names the archive on the server" grep -qx "DB=$archiv_db" "$ini"
pruefe "Haupt.ini names the workstations' program" grep -qx "MV_EXE_AKTUELL=/opt/moltrevo/moltrevo" "$ini"
pruefe "Haupt.ini names the shared report folder" grep -qx "ReportDir=$tmp/freigabe/Reports/" "$ini"
# no administrator's password on a workstation, in the clear or scrambled
pruefe "Haupt.ini holds no administrator's password" scheitert grep -q "^Password=" "$ini"
pruefe "Haupt.ini never holds the password in the clear" scheitert grep -qF "$PRIVAT_KENNWORT" "$ini"
verschluesselt="$(printf '%s\n' "$PRIVAT_KENNWORT" | "$MV_BIN/moltrevo-kennwort" 10001)"
pruefe "Haupt.ini never holds it scrambled" scheitert grep -qF "$verschluesselt" "$ini"
pruefe "Haupt.ini makes no logins with the administrator's password" grep -qx "IBUser-Automatic=Nein" "$ini"
pruefe "Haupt.ini holds the users' password scrambled" grep -q "^DB_BENUTZER_PASSWORT=..*" "$ini"
pruefe "Haupt.ini keeps no placeholder" scheitert grep -q "@DATEN@\|@PROGRAMM@" "$ini"
pruefe "no password file lies on the share" test ! -e "$tmp/freigabe/DMS/archiv.passwort"
# the archive's and the services' own logins, each password in its own file
wert() {  # wert SECTION KEY
  sed -n "/^\[$1\]/,/^\[/s/^$2=//p" "$ini" | head -1
}
pruefe "the archive is reached with its own login" test "$(wert DMS_DATENBANK USER)" = MV_ARCHIV
pruefe "the archive service has its own login and a role of another name" \
  test "$(wert DMS_ARCHIVDIENST USER) $(wert DMS_ARCHIVDIENST ROLLE)" = "MV_ARCHIVDIENST ROLLE_ARCHIVDIENST"
pruefe "Haupt.ini has the mail service's section" test "$(wert MAILDIENST USER)" = MV_MAIL
pruefe "Haupt.ini has the EDI service's section" test "$(wert EDI_DIENST USER)" = MV_EDI
pruefe "Haupt.ini names the role the users attach with" test "$(wert SICHERHEIT DB_ROLLE)" = ROLLE_FIRMA
for f in archivdienst maildienst edidienst mailkonten benutzer; do
  pruefe "the password file $f is its owner's only" test "$(stat -c %a "$konfig/$f.passwort")" = 600
done
# what a workstation keeps: the firm's group's alone, with --nur-datenbank too
if [ -n "$gruppe" ]; then
  pruefe "server.sh made the firm's group ($gruppe)" grep -q "^$gruppe:" /etc/group
  pruefe "Haupt.ini is readable by the firm's group alone" \
    test "$(stat -c '%a %G' "$ini")" = "640 $gruppe"
  pruefe "the workstations' archive password file is the firm's group's alone" \
    test "$(stat -c '%a %G' "$konfig/archiv.passwort")" = "640 $gruppe"
else
  echo "(not root: no group can be made; the files are their owner's alone)"
  pruefe "Haupt.ini is its owner's alone" test "$(stat -c %a "$ini")" = 600
  pruefe "the archive password file is its owner's alone" test "$(stat -c %a "$konfig/archiv.passwort")" = 600
fi
anmelden() {  # anmelden LOGIN PASSWORD DATABASE SQL [ROLE]: the values, one per line, or the refusal
  printf 'set heading off;\n%s\n' "$4" > "$tmp/als.sql"
  ISC_USER="$1" ISC_PASSWORD="$2" isql-fb -q ${5:+-r "$5"} -i "$tmp/als.sql" "$3" 2>&1 |
    sed -e 's/^[[:space:]]*//' -e 's/[[:space:]]*$//' -e '/^$/d'
}
als() {  # als LOGIN FILE DATABASE SQL [ROLE]: with the password of the file of KONFIG
  anmelden "$1" "$(head -1 "$konfig/$2.passwort")" "$3" "$4" "${5:-}"
}
zahl() { grep -qx "[0-9][0-9]*" <<<"$1"; }
abgewiesen() { grep -q "no permission" <<<"$1"; }
pruefe "a workstation reads the archive with its login" \
  zahl "$(als MV_ARCHIV archiv "$archiv_db" "select count(*) from DOKUMENTE;")"
pruefe "the archive service reads the archive with its login and role" \
  zahl "$(als MV_ARCHIVDIENST archivdienst "$archiv_db" "select count(*) from DOKUMENTE_TYP;" ROLLE_ARCHIVDIENST)"
pruefe "the mail service reads its outbox with its login" \
  zahl "$(als MV_MAIL maildienst "$firma_db" "select count(*) from MAILVERSAND;")"
pruefe "the EDI service reads its tables with its login" \
  zahl "$(als MV_EDI edidienst "$firma_db" "select count(*) from EDI_TRANSFER_IN;")"
pruefe "the mail service starts on the Haupt.ini written" "$MV_BIN/moltrevo-maildienst" --ini "$ini" --einmal
pruefe "the report projects are in the shared folder" test -n "$(ls "$tmp/freigabe/Reports")"
# the demo firm is there: its customer ALPHA
# the values of queries as the firm's administrator, one per line
abfrage() {  # abfrage DATABASE SQL
  anmelden SYSDBA "$PRIVAT_KENNWORT" "$1" "$2"
}
kunden="$(abfrage "$firma_db" "select count(*) from KUNDEN where KUNDENNR = 10001;")"
pruefe "the demo customer is in the server's database ($kunden)" test "$kunden" = 1

# --- the rights: nobody but the firm's logins reaches the firm -------------------------------
benutzer_kennwort="$(head -1 "$konfig/benutzer.passwort")"
printf "create user FREMD password 'fremd-12345';\ncommit;\n" | privat_isql "$firma_db" >/dev/null
pruefe "a user reads the customers through the firm's role" \
  zahl "$(anmelden DEMO "$benutzer_kennwort" "$firma_db" "select count(*) from KUNDEN;" ROLLE_FIRMA)"
pruefe "a user's login without the role reads none (the program names it)" \
  abgewiesen "$(anmelden DEMO "$benutzer_kennwort" "$firma_db" "select count(*) from KUNDEN;")"
for rolle in "" ROLLE_FIRMA; do
  pruefe "a login of the server unrelated to the firm reads no customer${rolle:+ (naming the role)}" \
    abgewiesen "$(anmelden FREMD fremd-12345 "$firma_db" "select count(*) from KUNDEN;" "$rolle")"
done
pruefe "nor changes one" \
  abgewiesen "$(anmelden FREMD fremd-12345 "$firma_db" "update KUNDEN set ORT = 'x' where KUNDENNR = 10001;")"
pruefe "nor reads the archive" \
  abgewiesen "$(anmelden FREMD fremd-12345 "$archiv_db" "select count(*) from DOKUMENTE;")"
# each service's login: its own work's rights
for login in "MV_ARCHIV archiv" "MV_ARCHIVDIENST archivdienst" "MV_MAIL maildienst" "MV_EDI edidienst"; do
  read -r name datei <<<"$login"
  pruefe "the login $name reads no customer" \
    abgewiesen "$(als "$name" "$datei" "$firma_db" "select count(*) from KUNDEN;")"
done
pruefe "the archive's login changes no customer" \
  abgewiesen "$(als MV_ARCHIV archiv "$firma_db" "update KUNDEN set ORT = 'x' where KUNDENNR = 10001;")"
pruefe "the mail service's login reads no order" \
  abgewiesen "$(als MV_MAIL maildienst "$firma_db" "select count(*) from AUFSTAMM;")"
pruefe "the EDI service's login reads no invoice" \
  abgewiesen "$(als MV_EDI edidienst "$firma_db" "select count(*) from RECHKOPF;")"
pruefe "PUBLIC holds nothing of the firm's or the archive's" test "$(abfrage "$firma_db" \
  "select count(*) from RDB\$USER_PRIVILEGES where RDB\$USER = 'PUBLIC' and RDB\$RELATION_NAME not starting with 'RDB\$' and RDB\$RELATION_NAME not starting with 'MON\$' and RDB\$RELATION_NAME not starting with 'SEC\$';")$(abfrage "$archiv_db" \
  "select count(*) from RDB\$USER_PRIVILEGES where RDB\$USER = 'PUBLIC' and RDB\$RELATION_NAME not starting with 'RDB\$' and RDB\$RELATION_NAME not starting with 'MON\$' and RDB\$RELATION_NAME not starting with 'SEC\$';")" = 00
# the services at work with their logins, as server.sh leaves the server
ausgabe="$("$MV_BIN/moltrevo-archivdienst" --ini "$ini" --einmal 2>&1)"
pruefe "the archive service logs in with its login and role" scheitert grep -q "FEHLER" <<<"$ausgabe"
[ -z "$ausgabe" ] || printf '%s\n' "$ausgabe"
printf "insert into MAILVERSAND (NUMMER, ANLAGEDATUM, EMAIL_ADRESSE, EMAIL_ADRESSE_ABSENDER, BELEGART, BELEGNUMMER, BETREFF, NUMMER_EMAILKONTO, ERLEDIGT, FREIGABE_VERSAND, VERSAND_ART) values (gen_id(GEN_MAILVERSAND_ID, 1), dateadd(-1 day to current_timestamp), 'kunde@example.com', 'firma@example.com', 'Rechnung Ausgang', 94711, 'Rechnung', 999, 'N', 'J', 'A');\ncommit;\n" |
  privat_isql "$firma_db" >/dev/null
ausgabe="$("$MV_BIN/moltrevo-maildienst" --ini "$ini" --einmal 2>&1)"
pruefe "the mail service works an order of its outbox (an account missing)" \
  test "$(abfrage "$firma_db" "select count(*) from MAILVERSAND_PROTOKOLL p join MAILVERSAND m on (m.NUMMER = p.NUMMER_MAILVERSAND) where m.BELEGNUMMER = 94711 and p.PROTOKOLL containing 'E-Mail-Konto 999';")" = 1
pruefe "with no refused right" scheitert grep -q "permission" <<<"$ausgabe"
pruefe "the demo's EDI folders are there" test -d "$tmp/freigabe/EDI/XYZ/Eingang" -a -d "$tmp/freigabe/EDI/XYZ/Ausgang"
cp "$ROOT/interfaces/edidienst/tests/daten/abruf_4905.lab" "$tmp/freigabe/EDI/XYZ/Eingang/"
ausgabe="$("$MV_BIN/moltrevo-edidienst" --ini "$ini" --einmal 2>&1)"
rc=$?
pruefe "the EDI service runs a pass with its login (rc $rc)" test $rc -eq 0
pruefe "it reads the call-off from the demo's folder" test -f "$tmp/freigabe/EDI/XYZ/Eingang/erledigt/abruf_4905.lab"
pruefe "it misses no folder and no right" scheitert grep -q "fehlt\|permission\|FEHLER" <<<"$ausgabe"
[ -z "$ausgabe" ] || printf '%s\n' "$ausgabe"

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
# as an earlier server.sh left an installation: every login with the rights,
# the users without the role, the archive service's role of its login's name
printf 'grant select, update on KUNDEN to public;\nrevoke ROLLE_FIRMA from user DEMO;\ncommit;\n' |
  privat_isql "$firma_db" >/dev/null
printf 'revoke ROLLE_ARCHIVDIENST from user MV_ARCHIVDIENST;\ncreate role MV_ARCHIVDIENST;\ncommit;\ngrant select on DOKUMENTE_TYP to role MV_ARCHIVDIENST;\ngrant MV_ARCHIVDIENST to user MV_ARCHIVDIENST;\ngrant select on DOKUMENTE to public;\ncommit;\n' |
  privat_isql "$archiv_db" >/dev/null
pruefe "(the earlier state: an unrelated login reads the customers)" \
  zahl "$(anmelden FREMD fremd-12345 "$firma_db" "select count(*) from KUNDEN;")"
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
  zahl "$(als MV_EDI edidienst "$firma_db" "select count(*) from EDI_TRANSFER_IN;")"
pruefe "the run takes PUBLIC's rights back" \
  abgewiesen "$(anmelden FREMD fremd-12345 "$firma_db" "select count(*) from KUNDEN;")"
pruefe "and gives the users with a login the role" \
  zahl "$(anmelden DEMO "$benutzer_kennwort" "$firma_db" "select count(*) from KUNDEN;" ROLLE_FIRMA)"
pruefe "the archive's PUBLIC rights are taken back" \
  abgewiesen "$(anmelden FREMD fremd-12345 "$archiv_db" "select count(*) from DOKUMENTE;")"
pruefe "the archive service's login attaches again, with its role" \
  zahl "$(als MV_ARCHIVDIENST archivdienst "$archiv_db" "select count(*) from DOKUMENTE;" ROLLE_ARCHIVDIENST)"
# a link in place of Haupt.ini stops the run before anything changes
mv "$ini" "$tmp/Haupt.ini.echt" && ln -s "$tmp/geheim" "$ini"
pruefe "a link in place of Haupt.ini is refused" scheitert server --kennwort-datei "$kennwort"
pruefe "the file it pointed at is untouched" test "$(cat "$tmp/geheim")" = "nur root"
rm -f "$ini" && mv "$tmp/Haupt.ini.echt" "$ini"

# --- backup and restore --------------------------------------------------------------------
export MV_KENNWORT_DATEI="$kennwort"
sicherung="$tmp/moltrevo.fbk"
pruefe "the backup is written" "$ROOT/scripts/sicherung.sh" sichern "$firma_db" "$sicherung"
pruefe "the backup file is its owner's only" test "$(stat -c %a "$sicherung")" = 600
zurueck="$PRIVAT_HOST:$ordner/Zurueck.fdb"
pruefe "the backup is restored into a new database" "$ROOT/scripts/sicherung.sh" zuruecksichern "$sicherung" "$zurueck"
zahlen() {
  abfrage "$1" "select count(*) from AUFSTAMM; select count(*) from AUFPOS; select count(*) from KUNDEN;
select count(*) from ARTIKEL; select count(*) from RECHKOPF;" | tr '\n' ' '
}
vorher="$(zahlen "$firma_db")"
nachher="$(zahlen "$zurueck")"
pruefe "the restored database opens with the same rows ($nachher)" test "$vorher" = "$nachher"
pruefe "the restored database holds the demo orders" grep -qE "^[1-9][0-9]* [1-9][0-9]* [1-9]" <<<"$nachher"
pruefe "a restore onto an existing database is refused" \
  scheitert "$ROOT/scripts/sicherung.sh" zuruecksichern "$sicherung" "$zurueck"
ausgabe="$("$ROOT/scripts/sicherung.sh" zuruecksichern "$sicherung" "$zurueck" --ersetzen 2>&1 < /dev/null)"
rc=$?
pruefe "with --ersetzen it replaces it (rc $rc)" test $rc -eq 0
behalten="$(sed -n 's/^== die ersetzte Datenbank liegt als \(.*\) daneben.*/\1/p' <<<"$ausgabe")"
pruefe "the replaced database stays beside it, under the name it says ($behalten)" \
  test -n "$behalten" -a -s "$behalten"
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
ausgabe="$("$ROOT/scripts/sicherung.sh" zuruecksichern "$beschaedigt" "$PRIVAT_HOST:$ordner/Neu.fdb" 2>&1 < /dev/null)"
rc=$?
pruefe "a damaged backup restores no new database (rc $rc)" test $rc -ne 0
pruefe "it says why, not that the database existed" scheitert grep -q "schon" <<<"$ausgabe"
pruefe "no partial database is left" \
  test -z "$(ls "$ordner" | grep -v '^Moltrevo.fdb$\|^Archiv.fdb$\|^Zurueck.fdb\|\.sperre$')"
# a database in use is not replaced
printf 'set heading off;\nselect count(*) from KUNDEN;\nshell sleep 300;\n' > "$tmp/offen.sql"
ISC_USER=SYSDBA ISC_PASSWORD="$PRIVAT_KENNWORT" isql-fb -q -i "$tmp/offen.sql" "$zurueck" >/dev/null 2>&1 &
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
