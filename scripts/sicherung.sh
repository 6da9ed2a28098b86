#!/usr/bin/env bash
# Backs a Moltrevo database up with gbak, and restores a backup.
#
#   ./scripts/sicherung.sh sichern DATENBANK DATEI.fbk
#   ./scripts/sicherung.sh zuruecksichern DATEI.fbk DATENBANK [--ersetzen]
#
# DATENBANK: "host:/pfad/Moltrevo.fdb" on a Firebird server, or a file
# (embedded). The backup is taken while the firm works (gbak reads one
# consistent state) into a file of its own run, which replaces DATEI.fbk
# only when complete; a second backup into the same file while one runs is
# refused (DATEI.fbk.sperre is their lock). A restore runs on the server
# itself (the database's folder is this machine's): it restores into a new
# file beside the database, checks it (gfix's validation, the rows of every
# table against the backup's, `moltrevo-db upgrade`, which brings it to the
# program's schema and keeps every row) and only then puts it in place. A
# failed restore changes nothing and says why (a disk that ran full: how
# much room there was and how much it needs). It refuses to overwrite an
# existing database; with --ersetzen it replaces it (every workstation and
# service must be closed first: an opened database is refused), and the
# replaced one stays beside it as DATENBANK.vorher-<date>-<time>, each
# replaced database under its own name (none is ever deleted here). A
# second restore onto the same database while one runs is refused
# (DATENBANK.sperre is their lock).
#
# The password of SYSDBA (ISC_USER for another login): ISC_PASSWORD, else
# the file named by MV_KENNWORT_DATEI (readable by its owner only), else
# /etc/firebird/3.0/SYSDBA.password when readable, else asked for.

set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BIN="${MV_BIN:-${MV_BUILD_DIR:-$ROOT/build}/bin}"

fehler() {
  echo "sicherung.sh: $*" >&2
  exit 2
}

aufruf() {
  sed -n '2,/^$/p' "$0" | sed 's/^# \{0,1\}//'
  exit 2
}

kennwort_lesen() {
  [ -z "${ISC_PASSWORD:-}" ] || return 0
  if [ -n "${MV_KENNWORT_DATEI:-}" ]; then
    [[ "$(stat -c %a "$MV_KENNWORT_DATEI")" =~ ^[0-7]00$ ]] ||
      fehler "die Kennwortdatei $MV_KENNWORT_DATEI darf nur ihr Eigentümer lesen können (chmod 600)"
    IFS= read -r ISC_PASSWORD < "$MV_KENNWORT_DATEI" || true
  elif [ -r /etc/firebird/3.0/SYSDBA.password ]; then
    # shellcheck disable=SC1091
    ISC_PASSWORD="$(. /etc/firebird/3.0/SYSDBA.password && printf '%s' "${ISC_PASSWORD:-}")"
  elif [ -t 0 ]; then
    IFS= read -r -s -p "Kennwort von ${ISC_USER:-SYSDBA}: " ISC_PASSWORD; echo
  fi
  [ -n "${ISC_PASSWORD:-}" ] || fehler "kein Kennwort (ISC_PASSWORD oder MV_KENNWORT_DATEI)"
}

# sperren FILE TEXT: this run's lock in FILE, held until the script and
# what it started end; while another run holds it the script stops with TEXT
sperren() {
  [ ! -L "$1" ] || fehler "$1 ist ein Verweis; nichts geändert"
  (umask 077 && : >>"$1") 2>/dev/null || fehler "die Sperrdatei $1 lässt sich nicht anlegen"
  exec {SPERRE}<"$1"
  flock -n "$SPERRE" || fehler "$2"
}

# frei_mb FOLDER: the room left on the folder's file system, in MB
frei_mb() {
  df -Pk "$1" 2>/dev/null | awk 'NR == 2 { print int($4 / 1024) }'
}

# frei_name PATH: a name beside PATH nobody made before, PATH<suffix>-<random>
frei_name() {
  local kandidat
  for _ in 1 2 3 4 5 6 7 8; do
    kandidat="$1-$(od -An -N6 -tx1 /dev/urandom | tr -d ' \n')"
    if [ ! -e "$kandidat" ] && [ ! -L "$kandidat" ]; then
      printf '%s\n' "$kandidat"
      return 0
    fi
  done
  return 1
}

# gbak and the database tool read the login from the environment, never from
# the command line, which every user of the machine can read
GBAK="$(command -v gbak || command -v fbgbak || true)"
[ -n "$GBAK" ] || GBAK=/usr/bin/gbak

[ $# -ge 1 ] || aufruf
befehl="$1"
shift
case "$befehl" in
  sichern)
    [ $# -eq 2 ] || aufruf
    datenbank="$1"
    datei="$2"
    [ -d "$(dirname "$datei")" ] || fehler "der Ordner $(dirname "$datei") fehlt"
    [ ! -d "$datei" ] || fehler "$datei ist ein Ordner"
    kennwort_lesen
    export ISC_USER="${ISC_USER:-SYSDBA}" ISC_PASSWORD
    sperren "$datei.sperre" "eine Sicherung nach $datei läuft gerade; nichts geändert"
    # into a file of this run first: a failed backup never replaces the last good one
    neu="$(frei_name "$datei.neu")" || fehler "kein freier Name für die neue Sicherung neben $datei"
    if ! (umask 077 && "$GBAK" -b -g "$datenbank" "$neu"); then
      rm -f "$neu"
      fehler "die Sicherung von $datenbank ist fehlgeschlagen; $datei ist unverändert"
    fi
    groesse="$(stat -c %s "$neu")"
    mv -f "$neu" "$datei"
    echo "== gesichert: $datenbank -> $datei ($groesse Bytes)"
    ;;
  zuruecksichern)
    [ $# -eq 2 ] || [ $# -eq 3 ] || aufruf
    datei="$1"
    datenbank="$2"
    ersetzen=0
    if [ $# -eq 3 ]; then
      [ "$3" = --ersetzen ] || aufruf
      ersetzen=1
    fi
    [ -f "$datei" ] || fehler "die Sicherung fehlt: $datei"
    # the database's file on this machine: "host:/path", "host/port:/path" or "/path"
    if [[ "$datenbank" =~ ^([^/:]+(/[0-9]+)?):(/.*)$ ]]; then
      vorsatz="${BASH_REMATCH[1]}:"
      pfad="${BASH_REMATCH[3]}"
    else
      vorsatz=""
      pfad="$datenbank"
    fi
    case "$pfad" in /*) ;; *) fehler "die Datenbank braucht einen absoluten Pfad: $datenbank" ;; esac
    ordner="$(dirname "$pfad")"
    [ -d "$ordner" ] || fehler "der Ordner $ordner fehlt auf diesem Rechner (zurücksichern auf dem Server selbst)"
    if [ "$ersetzen" = 0 ] && { [ -e "$pfad" ] || [ -L "$pfad" ]; }; then
      fehler "$datenbank gibt es schon; nichts geändert (ersetzen nur mit --ersetzen)"
    fi
    if [ "$ersetzen" = 1 ]; then
      [ -L "$pfad" ] && fehler "$pfad ist ein Verweis; nichts geändert"
      [ -f "$pfad" ] || fehler "$datenbank gibt es nicht, es gibt nichts zu ersetzen"
    fi
    kennwort_lesen
    export ISC_USER="${ISC_USER:-SYSDBA}" ISC_PASSWORD
    sperren "$pfad.sperre" "eine Rücksicherung nach $datenbank läuft gerade; nichts geändert"
    ISQL="$(command -v isql-fb || command -v isql || true)"
    GFIX="$(command -v gfix || command -v fbgfix || true)"
    [ -n "$ISQL" ] && [ -n "$GFIX" ] || fehler "isql-fb und gfix fehlen (Paket firebird3.0-utils)"
    # a new file beside the database, of a name nobody made before
    neu="$(frei_name "$pfad.zurueck")" || fehler "kein freier Name für die neue Datenbank in $ordner"
    protokoll="$(mktemp)"
    abbrechen() {  # abbrechen TEXT: the new file goes, the database stays as it was
      rm -f "$neu" "$protokoll"
      echo "sicherung.sh: $1; $datenbank ist unverändert" >&2
      exit 1
    }
    # the room the new database needs beside the old one: at least the
    # backup's size, about the size of the database it replaces; too little
    # is refused before the server's disk runs full (Firebird 3's server
    # ended with it in a trial, and every workstation's connection with it)
    frei="$(frei_mb "$ordner")"
    bedarf=$(( $(stat -c %s "$datei") / 1048576 + 1 ))
    schaetzung="mindestens $bedarf MB (so groß ist die Sicherung)"
    if [ "$ersetzen" = 1 ]; then
      jetzt=$(( $(stat -c %s "$pfad") / 1048576 + 1 ))
      if [ "$jetzt" -gt "$bedarf" ]; then
        bedarf="$jetzt"
        schaetzung="etwa $bedarf MB (so groß ist die Datenbank jetzt)"
      fi
    fi
    if [[ "$frei" =~ ^[0-9]+$ ]] && [ "$frei" -lt "$bedarf" ]; then
      abbrechen "auf dem Datenträger von $ordner sind nur $frei MB frei; die zurückgesicherte Datenbank braucht $schaetzung: Platz schaffen und erneut zurücksichern"
    fi
    # gbak asks on its terminal for the next volume of a cut backup: not here
    if ! "$GBAK" -c -v "$datei" "$vorsatz$neu" </dev/null >"$protokoll" 2>&1; then
      # a full disk is no damage of the backup: how much room it needs
      if grep -qiE 'No space left on device|Disk quota exceeded' "$protokoll"; then
        abbrechen "auf dem Datenträger von $ordner ist der Platz ausgegangen: die zurückgesicherte Datenbank braucht mehr als die ${frei:-?} MB, die frei waren; Platz schaffen und erneut zurücksichern"
      fi
      grund="$(grep -i 'error' "$protokoll" | sed 's/^gbak: *//' | tail -3 | tr '\n' ' ')"
      abbrechen "die Sicherung ließ sich nicht zurücksichern (unvollständig oder beschädigt?): ${grund:-gbak scheiterte}"
    fi
    # gfix's validation of every page and record (reads only)
    pruefung="$("$GFIX" -v -full -n "$vorsatz$neu" 2>&1 </dev/null)" ||
      abbrechen "die zurückgesicherte Datenbank ist fehlerhaft: $pruefung"
    [ -z "$pruefung" ] || abbrechen "die zurückgesicherte Datenbank ist fehlerhaft: $pruefung"
    # the rows of every table as gbak restored them from the backup
    erwartet="$(awk '/^gbak: *restoring data for table /{ t = $0; sub(/^gbak: *restoring data for table /, "", t); next }
      t != "" && /records? restored/ { n = $0; sub(/^gbak: */, "", n); sub(/ .*/, "", n); print t "\t" n; t = "" }' "$protokoll")"
    [ -n "$erwartet" ] || abbrechen "gbak nannte keine Tabelle der Sicherung"
    {
      echo "set heading off;"
      while IFS=$'\t' read -r tabelle _; do
        printf "select '%s', count(*) from \"%s\";\n" "${tabelle//\'/\'\'}" "${tabelle//\"/\"\"}"
      done <<<"$erwartet"
    } >"$protokoll"
    gezaehlt="$("$ISQL" -q -i "$protokoll" "$vorsatz$neu" 2>&1 </dev/null |
      sed -e 's/^[[:space:]]*//' -e 's/[[:space:]]*$//' -e '/^$/d' -e 's/[[:space:]]\{1,\}\([0-9]\{1,\}\)$/\t\1/')" ||
      abbrechen "die zurückgesicherte Datenbank lässt sich nicht lesen: $gezaehlt"
    if [ "$gezaehlt" != "$erwartet" ]; then
      abbrechen "die Zeilen der zurückgesicherten Datenbank weichen von der Sicherung ab: $(diff <(echo "$erwartet") <(echo "$gezaehlt") | grep '^[<>]' | head -3 | tr '\n' ' ')"
    fi
    # opened: brought to the program's schema (nothing changes when it is current)
    MV_DB_PASSWORD="$ISC_PASSWORD" "$BIN/moltrevo-db" upgrade "$vorsatz$neu" --user "$ISC_USER" ||
      abbrechen "die zurückgesicherte Datenbank ließ sich nicht auf den Stand des Programms bringen"
    if [ "$ersetzen" = 1 ]; then
      # nobody may work on the database it replaces
      printf 'set heading off;\nselect count(*) from MON$ATTACHMENTS where MON$ATTACHMENT_ID <> current_connection and MON$SYSTEM_FLAG = 0;\n' >"$protokoll"
      offen="$("$ISQL" -q -i "$protokoll" "$datenbank" 2>/dev/null </dev/null | tr -d '[:space:]')" || offen=""
      if [[ "$offen" =~ ^[0-9]+$ ]] && [ "$offen" -gt 0 ]; then
        abbrechen "$datenbank ist noch geöffnet ($offen Verbindungen): erst alle Arbeitsplätze und Dienste beenden"
      fi
      # the replaced database stays beside it under a name of its own (a
      # link of a name nobody made: never one kept before); the new one
      # takes its place in one step
      vorher="$pfad.vorher-$(date +%Y%m%d-%H%M%S)"
      behalten=""
      for n in "" -2 -3 -4 -5 -6 -7 -8 -9; do
        if ln "$pfad" "$vorher$n" 2>/dev/null; then behalten="$vorher$n"; break; fi
      done
      [ -n "$behalten" ] || abbrechen "$vorher ließ sich nicht anlegen"
      if ! mv -fT "$neu" "$pfad"; then
        rm -f "$behalten"
        abbrechen "die neue Datenbank ließ sich nicht an ihren Platz bringen"
      fi
      echo "== die ersetzte Datenbank liegt als $behalten daneben (sie bleibt, bis sie jemand löscht)"
    else
      # a link of the new name, which fails when one made the name meanwhile
      ln "$neu" "$pfad" || abbrechen "$datenbank gibt es schon"
      rm -f "$neu"
    fi
    rm -f "$protokoll"
    echo "== zurückgesichert: $datei -> $datenbank"
    ;;
  *)
    aufruf
    ;;
esac
