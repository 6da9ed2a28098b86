#!/usr/bin/env bash
# Backups and restores by scripts/sicherung.sh as an administrator meets
# them on a Firebird server of the test's own (privatserver.sh; without the
# server program the test is skipped, or fails when the run asks for the
# server: MV_TEST_SERVER_PFLICHT=1):
#   two backups into one file at once: the second is refused while the
#   first runs, the first says the size its file has;
#   two replacing restores one after the other: each keeps the database it
#   replaced under a name of its own and says where, the first one's kept
#   database survives the second restore; a second restore while one runs
#   is refused and changes nothing;
#   a disk too small (a small file system of the test's own mount
#   namespace, as root): a replacing restore refused before it starts, a
#   restore that runs the disk full said as such, both with the room there
#   is and the room needed, nothing left behind.
set -uo pipefail
source "$(dirname "$0")/privatserver.sh"
im_eigenen_namensraum "$0" "$@"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
: "${MV_BIN:?MV_BIN names the built programs}"
export MV_BIN
tmp="$(mktemp -d)"
klein=""
hintergrund=()
aufraeumen() {
  local p
  for p in "${hintergrund[@]}"; do
    kill "$p" 2>/dev/null
    wait "$p" 2>/dev/null
  done
  privatserver_beenden
  [ -z "$klein" ] || umount "$klein" 2>/dev/null
  rm -rf "$tmp"
}
trap aufraeumen EXIT
privatserver_oder_ende "$tmp/server"
source "$(dirname "$0")/pruefen.sh"
# zwei_zugleich GLOB ARGS...: sicherung.sh with ARGS in the background
# (its output in $tmp/erste.txt) and, once a file of GLOB shows it at work,
# again; ERSTE_RC, ZWEITE_RC and ZWEITE_AUSGABE
zwei_zugleich() {
  local glob="$1" erste
  shift
  sicherung "$@" >"$tmp/erste.txt" 2>&1 &
  erste=$!
  hintergrund+=("$erste")
  warten compgen -G "$glob" >/dev/null
  ZWEITE_AUSGABE="$(sicherung "$@" 2>&1)"
  ZWEITE_RC=$?
  wait "$erste"
  ERSTE_RC=$?
}
werte() {  # werte DATABASE SQL: the values, one per line
  printf 'set heading off;\n%s\n' "$2" | privat_isql "$1" 2>&1 |
    sed -e 's/^[[:space:]]*//' -e 's/[[:space:]]*$//' -e '/^$/d'
}
sicherung() { "$ROOT/scripts/sicherung.sh" "$@" </dev/null; }
export MV_KENNWORT_DATEI="$tmp/kennwort"
(umask 077 && printf '%s\n' "$PRIVAT_KENNWORT" > "$MV_KENNWORT_DATEI")

# the firm: the demo firm on the server
ordner="$tmp/daten"
mkdir -p "$ordner"
firma="$PRIVAT_HOST:$ordner/Moltrevo.fdb"
if ! MV_DB_PASSWORD="$PRIVAT_KENNWORT" "$MV_BIN/moltrevo-db" create "$firma" --user SYSDBA >/dev/null ||
  ! MV_DB_PASSWORD="$PRIVAT_KENNWORT" "$MV_BIN/moltrevo-db" demo "$firma" --user SYSDBA >/dev/null; then
  echo "FAIL the demo firm could not be made"
  exit 1
fi

# --- two backups into one file at once ----------------------------------------------------
datei="$tmp/sicherung/moltrevo.fbk"
mkdir -p "$tmp/sicherung"
# the second while the first writes its file
zwei_zugleich "$datei.neu-*" sichern "$firma" "$datei"
pruefe "the first backup succeeds (rc $ERSTE_RC)" test $ERSTE_RC -eq 0
pruefe "a second backup into the same file while it runs is refused (rc $ZWEITE_RC)" test $ZWEITE_RC -ne 0
pruefe "it says that one runs" grep -q "läuft gerade" <<<"$ZWEITE_AUSGABE"
[ $ZWEITE_RC -ne 0 ] && grep -q "läuft gerade" <<<"$ZWEITE_AUSGABE" || printf '%s\n' "$ZWEITE_AUSGABE"
gesagt="$(sed -n 's/^== gesichert: .* (\([0-9]*\) Bytes)$/\1/p' "$tmp/erste.txt")"
pruefe "the size the first says is its file's ($gesagt)" test -n "$gesagt" -a "$gesagt" = "$(stat -c %s "$datei")"
pruefe "no file of a backup is left beside it" test -z "$(compgen -G "$datei.neu*")"
pruefe "a backup after it goes" sicherung sichern "$firma" "$datei"

# --- replacing restores: every replaced database kept, one restore at a time ---------------------
kunden() {  # the streets of the first five customers
  werte "$1" "select cast(list(STRASSE, '|') as varchar(1000)) from (select first 5 STRASSE from KUNDEN order by KUNDENNR);"
}
aendern() {  # aendern DATABASE TEXT: the first five customers get the street TEXT
  printf "update KUNDEN set STRASSE = '%s' where KUNDENNR in (select first 5 KUNDENNR from KUNDEN order by KUNDENNR);\ncommit;\n" "$2" |
    privat_isql "$1" >/dev/null
}
gesichert="$(kunden "$firma")"
aendern "$firma" "Vormittag"
vormittag="$(kunden "$firma")"
pruefe "(five customers changed since the backup: $vormittag)" test "$vormittag" = "Vormittag|Vormittag|Vormittag|Vormittag|Vormittag"
# the second while the first restores into its new file
zwei_zugleich "$ordner/Moltrevo.fdb.zurueck-*" zuruecksichern "$datei" "$firma" --ersetzen
pruefe "a replacing restore succeeds (rc $ERSTE_RC)" test $ERSTE_RC -eq 0
[ $ERSTE_RC -eq 0 ] || cat "$tmp/erste.txt"
pruefe "a second restore onto it while it runs is refused (rc $ZWEITE_RC)" test $ZWEITE_RC -ne 0
pruefe "it says that one runs" grep -q "läuft gerade" <<<"$ZWEITE_AUSGABE"
[ $ZWEITE_RC -ne 0 ] && grep -q "läuft gerade" <<<"$ZWEITE_AUSGABE" || printf '%s\n' "$ZWEITE_AUSGABE"
behalten1="$(sed -n 's/^== die ersetzte Datenbank liegt als \(.*\) daneben.*/\1/p' "$tmp/erste.txt")"
pruefe "it says where the replaced database lies ($behalten1)" test -n "$behalten1" -a -s "$behalten1"
pruefe "the firm holds the backup's customers again" test "$(kunden "$firma")" = "$gesichert"
pruefe "the replaced database holds the changed ones" test "$(kunden "$PRIVAT_HOST:$behalten1")" = "$vormittag"
# the afternoon's changes, and the backup restored once more
aendern "$firma" "Nachmittag"
ausgabe="$(sicherung zuruecksichern "$datei" "$firma" --ersetzen 2>&1)"
rc=$?
pruefe "a second replacing restore succeeds (rc $rc)" test $rc -eq 0
behalten2="$(sed -n 's/^== die ersetzte Datenbank liegt als \(.*\) daneben.*/\1/p' <<<"$ausgabe")"
pruefe "it keeps the database it replaced under a name of its own ($behalten2)" \
  test -n "$behalten2" -a -s "$behalten2" -a "$behalten2" != "$behalten1"
pruefe "that one holds the afternoon's changes" \
  test "$(kunden "$PRIVAT_HOST:$behalten2")" = "Nachmittag|Nachmittag|Nachmittag|Nachmittag|Nachmittag"
pruefe "the first restore's kept database is still there, with the morning's changes" \
  test "$(kunden "$PRIVAT_HOST:$behalten1")" = "$vormittag"

# --- a disk too small for a restore -------------------------------------------------------------
# a file system of the test's own mount namespace, the firm's database on it
# with a few MB beside: a restore replacing it is refused before it starts;
# a new database on it runs the disk full (the last case: Firebird 3's
# server ended with it in a trial)
groesse=$(( $(stat -c %s "$ordner/Moltrevo.fdb") / 1048576 + 8 ))
if [ -n "${MV_EIGENER_NAMENSRAUM:-}" ] && mkdir -p "$tmp/klein" &&
  mount -t tmpfs -o "size=${groesse}m" tmpfs "$tmp/klein"; then
  klein="$tmp/klein"
  voll="$PRIVAT_HOST:$klein/Moltrevo.fdb"
  ISC_USER=SYSDBA ISC_PASSWORD="$PRIVAT_KENNWORT" gbak -c "$datei" "$voll" >/dev/null 2>&1
  frei=$(( $(df -Pk "$klein" | awk 'NR == 2 { print $4 }') / 1024 ))
  pruefe "(the small disk: the firm's database on it, $frei MB free, less than it, more than the backup)" \
    test -s "$klein/Moltrevo.fdb" -a "$frei" -lt $(( $(stat -c %s "$klein/Moltrevo.fdb") / 1048576 )) \
    -a "$frei" -gt $(( $(stat -c %s "$datei") / 1048576 + 1 ))
  vorher="$(kunden "$voll")"
  ausgabe="$(sicherung zuruecksichern "$datei" "$voll" --ersetzen 2>&1)"
  rc=$?
  pruefe "a restore replacing a database with too little room beside is refused (rc $rc)" test $rc -ne 0
  pruefe "it says how much room there is and how much it needs" grep -q "nur [0-9]* MB frei.*braucht etwa [0-9]* MB" <<<"$ausgabe"
  [ $rc -ne 0 ] && grep -q "MB frei" <<<"$ausgabe" || printf '%s\n' "$ausgabe"
  pruefe "the database keeps its rows" test "$(kunden "$voll")" = "$vorher"
  ausgabe="$(sicherung zuruecksichern "$datei" "$PRIVAT_HOST:$klein/Neu.fdb" 2>&1)"
  rc=$?
  pruefe "a restore that runs the disk full fails (rc $rc)" test $rc -ne 0
  pruefe "it says the room ran out, with how much there was" \
    grep -q "Platz ausgegangen.*braucht mehr als die [0-9]* MB" <<<"$ausgabe"
  pruefe "it does not call the backup damaged" scheitert grep -q "beschädigt" <<<"$ausgabe"
  [ $rc -ne 0 ] && grep -q "Platz ausgegangen" <<<"$ausgabe" || printf '%s\n' "$ausgabe"
  pruefe "nothing of the restores is left on it" test -z "$(ls "$klein" | grep -v '^Moltrevo.fdb$\|\.sperre$')"
else
  echo "skip a disk too small (needs root and a mount namespace of the test's own)"
fi
exit $fehler
