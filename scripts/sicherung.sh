#!/usr/bin/env bash
# Backs a Moltrevo database up with gbak, and restores a backup.
#
#   ./scripts/sicherung.sh sichern DATENBANK DATEI.fbk
#   ./scripts/sicherung.sh zuruecksichern DATEI.fbk DATENBANK [--ersetzen]
#
# DATENBANK: "host:/pfad/Moltrevo.fdb" on a Firebird server, or a file
# (embedded). The backup is taken while the firm works (gbak reads one
# consistent state). A restore makes a new database and refuses to
# overwrite an existing one; with --ersetzen it replaces it (every
# workstation and service must be closed first). The restored database is
# opened and checked (gbak's own check, then `moltrevo-db upgrade`, which
# brings it to the program's schema and keeps every row).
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
    kennwort_lesen
    export ISC_USER="${ISC_USER:-SYSDBA}" ISC_PASSWORD
    neu="$datei.neu"
    rm -f "$neu"
    # into a file of its own first: a failed backup never replaces the last good one
    (umask 077 && "$GBAK" -b -g "$datenbank" "$neu")
    mv -f "$neu" "$datei"
    echo "== gesichert: $datenbank -> $datei ($(stat -c %s "$datei") Bytes)"
    ;;
  zuruecksichern)
    [ $# -eq 2 ] || [ $# -eq 3 ] || aufruf
    datei="$1"
    datenbank="$2"
    art=-c
    if [ $# -eq 3 ]; then
      [ "$3" = --ersetzen ] || aufruf
      art=-rep
    fi
    [ -f "$datei" ] || fehler "die Sicherung fehlt: $datei"
    kennwort_lesen
    export ISC_USER="${ISC_USER:-SYSDBA}" ISC_PASSWORD
    if ! "$GBAK" "$art" "$datei" "$datenbank"; then
      [ "$art" = -rep ] || echo "sicherung.sh: gibt es $datenbank schon? Ersetzen nur mit --ersetzen" >&2
      exit 1
    fi
    # opened: brought to the program's schema (nothing changes when it is current)
    MV_DB_PASSWORD="$ISC_PASSWORD" "$BIN/moltrevo-db" upgrade "$datenbank" --user "$ISC_USER"
    echo "== zurückgesichert: $datei -> $datenbank"
    ;;
  *)
    aufruf
    ;;
esac
