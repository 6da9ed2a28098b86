#!/usr/bin/env bash
# Puts a firm's Moltrevo database on a Firebird server (this machine, as
# root, Debian 12): installs Debian's Firebird server, sets the password of
# its administrator SYSDBA from the administrator's input (there is no
# default), creates the firm's database and the document archive's database
# in a folder of the server (or brings existing ones to the current schema)
# and writes the Haupt.ini of the workstations, which reach the database as
# "<server>:<folder>/Moltrevo.fdb".
#
#   ./scripts/server.sh [options]
#     --ordner DIR          folder of the databases on the server
#                           (default /srv/moltrevo/daten)
#     --host NAME           the server's name as the workstations reach it
#                           (default: this machine's name)
#     --freigabe DIR        the shared folder of the firm as the workstations
#                           see it: reports, users' folders, archive
#                           (default /srv/moltrevo)
#     --ini FILE            where the workstations' Haupt.ini is written
#                           (default <freigabe>/Haupt.ini)
#     --programm PATH       the main program on the workstations
#                           (default /usr/local/bin/moltrevo)
#     --kdnr NUMBER         the installation number (default 10001)
#     --demo                fills the firm's database with the demo firm
#     --kennwort-datei FILE SYSDBA's password from the first line of FILE
#                           (readable by its owner only) instead of asking
#     --nur-datenbank       neither installs the server nor sets the password
#                           (the server runs, its password is the one given)
#
# The database tools are built from this checkout into build/ (MV_BIN: take
# them from that folder instead). Run it again after an update of the
# checkout: the databases are upgraded to its schema, every row kept; an
# existing Haupt.ini is kept beside the new one as Haupt.ini.vorher.
source "$(dirname "$0")/common.sh"

ORDNER=/srv/moltrevo/daten
HOST="$(hostname -f 2>/dev/null || hostname)"
FREIGABE=/srv/moltrevo
INI=""
PROGRAMM=/usr/local/bin/moltrevo
KDNR=10001
DEMO=0
KENNWORT_DATEI=""
NUR_DATENBANK=0

fehler() {
  echo "server.sh: $*" >&2
  exit 2
}

# frisch_schreiben FILE MODE: standard input into a new file of this run
# beside FILE, with MODE, put in FILE's place in one step. Nothing another
# user made there is written through or kept: a link planted in FILE's place
# is replaced, not followed, and a file others made keeps neither its
# contents nor its mode.
frisch_schreiben() {
  local ziel="$1" modus="$2" neu
  [ ! -d "$ziel" ] || fehler "$ziel ist ein Ordner"
  neu="$(mktemp "$(dirname "$ziel")/.$(basename "$ziel").XXXXXX")"
  if ! cat >"$neu" || ! chmod "$modus" "$neu" || ! mv -fT "$neu" "$ziel"; then
    rm -f "$neu"
    fehler "$ziel ließ sich nicht schreiben"
  fi
}

while [ $# -gt 0 ]; do
  case "$1" in
    --ordner) ORDNER="${2:?--ordner braucht einen Ordner}"; shift 2 ;;
    --host) HOST="${2:?--host braucht einen Namen}"; shift 2 ;;
    --freigabe) FREIGABE="${2:?--freigabe braucht einen Ordner}"; shift 2 ;;
    --ini) INI="${2:?--ini braucht eine Datei}"; shift 2 ;;
    --programm) PROGRAMM="${2:?--programm braucht einen Pfad}"; shift 2 ;;
    --kdnr) KDNR="${2:?--kdnr braucht eine Zahl}"; shift 2 ;;
    --demo) DEMO=1; shift ;;
    --kennwort-datei) KENNWORT_DATEI="${2:?--kennwort-datei braucht eine Datei}"; shift 2 ;;
    --nur-datenbank) NUR_DATENBANK=1; shift ;;
    -h|--help) sed -n '2,/^$/p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) fehler "unbekannte Angabe: $1" ;;
  esac
done
[ -n "$INI" ] || INI="$FREIGABE/Haupt.ini"
[[ "$KDNR" =~ ^[0-9]+$ ]] || fehler "--kdnr ist keine Zahl: $KDNR"
case "$ORDNER" in /*) ;; *) fehler "--ordner muss ein absoluter Pfad sein: $ORDNER" ;; esac
case "$FREIGABE" in /*) ;; *) fehler "--freigabe muss ein absoluter Pfad sein: $FREIGABE" ;; esac
# the names end up in Haupt.ini lines and in the connection string
for wert in "$ORDNER" "$HOST" "$FREIGABE" "$PROGRAMM"; do
  [[ "$wert" != *[$'\n\r|&\\']* ]] || fehler "unzulässiges Zeichen in: $wert"
done
[[ "$ORDNER" != *:* ]] || fehler "--ordner darf keinen Doppelpunkt enthalten: $ORDNER"
[ ! -L "$INI" ] || fehler "$INI ist ein Verweis: bitte durch die Datei ersetzen oder entfernen"

# --- the administrator's password: from the file given or typed twice ---------
if [ -n "$KENNWORT_DATEI" ]; then
  [ -f "$KENNWORT_DATEI" ] || fehler "die Kennwortdatei fehlt: $KENNWORT_DATEI"
  rechte="$(stat -c %a "$KENNWORT_DATEI")"
  [[ "$rechte" =~ ^[0-7]00$ ]] || fehler "die Kennwortdatei $KENNWORT_DATEI darf nur ihr Eigentümer lesen können (chmod 600)"
  IFS= read -r KENNWORT < "$KENNWORT_DATEI" || true
else
  [ -t 0 ] || fehler "ohne Terminal: das Kennwort mit --kennwort-datei angeben"
  IFS= read -r -s -p "Kennwort des Datenbankverwalters SYSDBA: " KENNWORT; echo
  IFS= read -r -s -p "Kennwort wiederholen: " WIEDERHOLT; echo
  [ "$KENNWORT" = "$WIEDERHOLT" ] || fehler "die Eingaben stimmen nicht überein"
fi
KENNWORT="${KENNWORT%$'\r'}"
[ -n "$KENNWORT" ] || fehler "kein Kennwort angegeben"
[ ${#KENNWORT} -ge 8 ] || fehler "das Kennwort ist kürzer als 8 Zeichen"
for schwach in masterkey plumtrove; do
  [ "$KENNWORT" != "$schwach" ] || fehler "das Kennwort \"$schwach\" ist allgemein bekannt: bitte ein eigenes wählen"
done
# the server keeps and compares passwords as UTF-8 (isql below and every
# client send it so): other bytes could never log in
printf '%s' "$KENNWORT" | iconv -f UTF-8 -t UTF-8 >/dev/null 2>&1 ||
  fehler "das Kennwort ist kein gültiger UTF-8-Text (Kennwortdatei in UTF-8 speichern)"

# --- the programs --------------------------------------------------------------
# (built from this checkout, so that an updated checkout upgrades to its own
# schema; MV_BIN names programs built elsewhere)
if [ -n "${MV_BIN:-}" ]; then
  BIN="$MV_BIN"
  for p in moltrevo-db moltrevo-kennwort; do
    [ -x "$BIN/$p" ] || fehler "$BIN/$p fehlt"
  done
else
  install_packages
  build moltrevo-db moltrevo-kennwort
  BIN="$BUILD_DIR/bin"
fi

# the scrambled form for Haupt.ini, before anything changes: a password it
# cannot hold stops here
VERSCHLUESSELT="$(printf '%s\n' "$KENNWORT" | "$BIN/moltrevo-kennwort" "$KDNR")" ||
  fehler "das Kennwort lässt sich für die Haupt.ini nicht verschlüsseln; nichts geändert"

# --- the server ---------------------------------------------------------------------
# the password the server has now: the one given (--nur-datenbank), else the
# one Debian's installation (or an earlier run) left in SYSDBA.password
JETZT="$KENNWORT"
if [ "$NUR_DATENBANK" = 0 ]; then
  [ "$(id -u)" = 0 ] || fehler "als root aufrufen (installiert den Server und setzt sein Kennwort)"
  install_packages firebird3.0-server
  systemctl enable --now firebird3.0 >/dev/null 2>&1 || true
  JETZT=""
  if [ -r /etc/firebird/3.0/SYSDBA.password ]; then
    # shellcheck disable=SC1091
    JETZT="$(. /etc/firebird/3.0/SYSDBA.password && printf '%s' "${ISC_PASSWORD:-}")"
  fi
  [ -n "$JETZT" ] || fehler "das jetzige Kennwort von SYSDBA fehlt in /etc/firebird/3.0/SYSDBA.password" \
    "(dpkg-reconfigure firebird3.0-server setzt es)"
fi

# --- the databases ------------------------------------------------------------------
mkdir -p "$ORDNER"
if [ "$(id -u)" = 0 ] && id firebird >/dev/null 2>&1; then
  chown firebird:firebird "$ORDNER"
  chmod 770 "$ORDNER"
fi
export MV_DB_PASSWORD="$JETZT"
DB="$HOST:$ORDNER/Moltrevo.fdb"
ARCHIV_DB="$HOST:$ORDNER/Archiv.fdb"
# the server reaches its own files: the folder is this machine's
if [ -f "$ORDNER/Moltrevo.fdb" ]; then
  "$BIN/moltrevo-db" upgrade "$DB" --user SYSDBA
else
  "$BIN/moltrevo-db" create "$DB" --user SYSDBA
fi
if [ "$DEMO" = 1 ]; then
  "$BIN/moltrevo-db" demo "$DB" --user SYSDBA
fi
if [ -f "$ORDNER/Archiv.fdb" ]; then
  "$BIN/moltrevo-db" upgrade --archiv "$ARCHIV_DB" --user SYSDBA
elif [ "$DEMO" = 1 ]; then
  "$BIN/moltrevo-db" create --archiv "$ARCHIV_DB" --user SYSDBA
  "$BIN/moltrevo-db" demo --archiv "$ARCHIV_DB" --user SYSDBA
else
  "$BIN/moltrevo-db" create --archiv "$ARCHIV_DB" --user SYSDBA
fi
unset MV_DB_PASSWORD

# --- the administrator's password -------------------------------------------------
if [ "$NUR_DATENBANK" = 0 ]; then
  # set through the running server, attached to the firm's database (the
  # statement goes through standard input, never the command line; a quote
  # in it is doubled; in UTF-8, as every client sends it at login)
  printf "alter user SYSDBA password '%s' using plugin Srp;\ncommit;\n" "${KENNWORT//\'/\'\'}" |
    ISC_USER=SYSDBA ISC_PASSWORD="$JETZT" isql-fb -q -b -ch UTF8 "$DB" >/dev/null ||
    fehler "das Kennwort von SYSDBA ließ sich nicht setzen"
  # Debian's tools read the password from here (root only)
  # (sourced by a shell: in single quotes, a quote in it written as '\'')
  (umask 077 && printf "ISC_USER=sysdba\nISC_PASSWORD='%s'\n" "${KENNWORT//\'/\'\\\'\'}" > /etc/firebird/3.0/SYSDBA.password)
  echo "== das Kennwort von SYSDBA ist gesetzt"
fi
unset JETZT

# --- the shared folder and the workstations' Haupt.ini ------------------------------
# (the share's users write in it: a folder this run writes in is never a
# link one of them planted; a file already there is replaced, not written
# through)
for ordner in "$FREIGABE" "$FREIGABE/User" "$FREIGABE/Reports" "$FREIGABE/Zeichnungen" "$FREIGABE/Reklamation" \
  "$FREIGABE/DMS" "$FREIGABE/DMS/Eingang" "$FREIGABE/DMS/Archiv" "$FREIGABE/DMS/CheckOut" "$FREIGABE/DMS/Marker" \
  "$(dirname "$INI")"; do
  [ ! -L "$ordner" ] || fehler "$ordner ist ein Verweis; nichts geschrieben"
  mkdir -p "$ordner"
done
for projekte in "$ROOT"/*/*/projects; do
  cp -u --remove-destination "$projekte"/* "$FREIGABE/Reports/"
done
cp -u --remove-destination "$ROOT"/quality/daten/vorlagen/* "$FREIGABE/Reklamation/"
# the archive's password file: its owner only (the archive service's
# account, see docs/betrieb.md)
printf '%s\n' "$KENNWORT" | frisch_schreiben "$FREIGABE/DMS/archiv.passwort" 600
neu="$(mktemp)"
sed -e "s|@DATEN@|$FREIGABE|g" -e "s|@PROGRAMM@|$PROGRAMM|g" "$ROOT/apps/moltrevo/Haupt.ini.in" |
  sed -e "1,/^\[Haupt\]/{/^;/d}" \
      -e "s|^Database=.*|Database=$DB|" \
      -e "s|^Password=.*|Password=$VERSCHLUESSELT|" \
      -e "s|^KdNr=.*|KdNr=$KDNR|" \
      -e "s|^IBUser-Automatic=.*|IBUser-Automatic=Ja|" \
      -e "/^\[DMS_DATENBANK\]/,/^\[/s|^DB=.*|DB=$ARCHIV_DB|" \
      -e "/^; the database administrator's password/d" > "$neu"
{
  echo "; Haupt.ini of the workstations, written by scripts/server.sh: the firm's"
  echo "; database on the Firebird server $HOST, the shared folder $FREIGABE"
  cat "$neu"
} > "$neu.ini"
rm -f "$neu"
# an earlier file is kept beside it (settings added by hand are taken over
# from there), readable by root only: what lay there may have been made by
# anyone
if [ -L "$INI" ]; then
  rm -f "$neu.ini"
  fehler "$INI ist ein Verweis; nichts geschrieben"
fi
[ ! -f "$INI" ] || frisch_schreiben "$INI.vorher" 600 <"$INI"
frisch_schreiben "$INI" 644 <"$neu.ini"
rm -f "$neu.ini"
echo "== Haupt.ini der Arbeitsplätze geschrieben: $INI"
echo "== Datenbank: $DB"
echo "== Archiv:    $ARCHIV_DB"
