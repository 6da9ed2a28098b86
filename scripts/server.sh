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
#     --konfig DIR          where the passwords of the archive's and the
#                           services' logins are kept (default /etc/moltrevo)
#     --praefix NAME        the start of those logins' names (default MV:
#                           MV_ARCHIV, MV_ARCHIVDIENST, MV_MAIL, MV_EDI)
#     --benutzer            also gives every user of the firm's user table a
#                           database login with the users' password of
#                           Haupt.ini (the program attaches with it)
#
# The database tools are built from this checkout into build/ (MV_BIN: take
# them from that folder instead). Run it again after an update of the
# checkout: the databases are upgraded to its schema, every row kept; an
# existing Haupt.ini is kept beside the new one as Haupt.ini.vorher.
#
# No workstation gets the administrator's password: Haupt.ini names the
# logins of the archive and the services, whose passwords lie in files of
# --konfig (a service's own file belongs to its system user when it exists,
# moltrevo-archiv, moltrevo-mail, moltrevo-edi; the archive's file for the
# workstations to the group moltrevo, 0640).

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
KONFIG=/etc/moltrevo
PRAEFIX=MV
BENUTZER=0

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
    --konfig) KONFIG="${2:?--konfig braucht einen Ordner}"; shift 2 ;;
    --praefix) PRAEFIX="${2:?--praefix braucht einen Namen}"; shift 2 ;;
    --benutzer) BENUTZER=1; shift ;;
    -h|--help) sed -n '2,/^$/p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) fehler "unbekannte Angabe: $1" ;;
  esac
done
[ -n "$INI" ] || INI="$FREIGABE/Haupt.ini"
[[ "$KDNR" =~ ^[0-9]+$ ]] || fehler "--kdnr ist keine Zahl: $KDNR"
case "$ORDNER" in /*) ;; *) fehler "--ordner muss ein absoluter Pfad sein: $ORDNER" ;; esac
case "$FREIGABE" in /*) ;; *) fehler "--freigabe muss ein absoluter Pfad sein: $FREIGABE" ;; esac
case "$KONFIG" in /*) ;; *) fehler "--konfig muss ein absoluter Pfad sein: $KONFIG" ;; esac
[[ "$PRAEFIX" =~ ^[A-Z][A-Z0-9_]{0,15}$ ]] || fehler "--praefix: Großbuchstaben, Ziffern und _, höchstens 16 Zeichen: $PRAEFIX"
# the names end up in Haupt.ini lines and in the connection string
for wert in "$ORDNER" "$HOST" "$FREIGABE" "$PROGRAMM" "$KONFIG"; do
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

# --- the logins of the archive, the services and the users ----------------------------
# isql as the administrator, the statements from standard input
als_verwalter() {  # als_verwalter DATABASE
  ISC_USER=SYSDBA ISC_PASSWORD="$KENNWORT" isql-fb -q -b -ch UTF8 "$1"
}
# every login may read and write every table, view, procedure and sequence
# of the database (the program's rights are its own user table's)
fuer_alle_gewaehren() {  # fuer_alle_gewaehren DATABASE
  local liste
  liste="$(printf '%s\n' 'set heading off;' \
    "select 'grant select, insert, update, delete on \"' || trim(RDB\$RELATION_NAME) || '\" to public;' from RDB\$RELATIONS where coalesce(RDB\$SYSTEM_FLAG, 0) = 0;" \
    "select 'grant execute on procedure \"' || trim(RDB\$PROCEDURE_NAME) || '\" to public;' from RDB\$PROCEDURES where coalesce(RDB\$SYSTEM_FLAG, 0) = 0 and RDB\$PACKAGE_NAME is null;" \
    "select 'grant execute on function \"' || trim(RDB\$FUNCTION_NAME) || '\" to public;' from RDB\$FUNCTIONS where coalesce(RDB\$SYSTEM_FLAG, 0) = 0 and RDB\$PACKAGE_NAME is null;" \
    "select 'grant usage on sequence \"' || trim(RDB\$GENERATOR_NAME) || '\" to public;' from RDB\$GENERATORS where coalesce(RDB\$SYSTEM_FLAG, 0) = 0;" \
    "select 'grant usage on exception \"' || trim(RDB\$EXCEPTION_NAME) || '\" to public;' from RDB\$EXCEPTIONS where coalesce(RDB\$SYSTEM_FLAG, 0) = 0;" |
    als_verwalter "$1" | grep '^grant ')" || fehler "die Rechte in $1 ließen sich nicht lesen"
  printf '%s\ncommit;\n' "$liste" | als_verwalter "$1" >/dev/null || fehler "die Rechte in $1 ließen sich nicht gewähren"
}
# kennwort_der_datei FILE OWNER: the password in FILE of KONFIG when this
# run, an earlier one or the administrator put it there (a regular file of
# one name, root's or OWNER's, others may not read it), else a new one; into
# KENNWORT_NEU
KENNWORT_NEU=""
kennwort_der_datei() {
  local datei="$KONFIG/$1" eigner="$2" alt=""
  if [ -f "$datei" ] && [ ! -L "$datei" ] && [ "$(stat -c %h "$datei")" = 1 ] &&
    [[ "$(stat -c %a "$datei")" =~ ^[0-7][0-4]0$ ]] &&
    { [ "$(stat -c %u "$datei")" = "$(id -u)" ] || [ "$(stat -c %U "$datei")" = "$eigner" ]; }; then
    IFS= read -r alt <"$datei" || true
  fi
  alt="${alt%$'\r'}"
  [ -n "$alt" ] && printf '%s' "$alt" | iconv -f UTF-8 -t UTF-8 >/dev/null 2>&1 ||
    alt="$(head -c 18 /dev/urandom | base64 | tr '+/' '-_')"
  KENNWORT_NEU="$alt"
}
# datei_geben FILE OWNER MODE: KENNWORT_NEU into FILE of KONFIG, made fresh,
# for OWNER (a system user when it exists; root: the group moltrevo)
datei_geben() {
  local datei="$KONFIG/$1" eigner="$2"
  printf '%s\n' "$KENNWORT_NEU" | frisch_schreiben "$datei" "$3"
  if [ "$(id -u)" = 0 ]; then
    if [ "$eigner" != root ] && id "$eigner" >/dev/null 2>&1; then
      chown "$eigner" "$datei"
    elif [ "$eigner" = root ] && getent group moltrevo >/dev/null; then
      chown root:moltrevo "$datei"
    fi
  fi
}
# anmeldung LOGIN FILE OWNER MODE: the login made (or given its password again)
anmeldung() {
  kennwort_der_datei "$2" "$3"
  printf "create or alter user %s password '%s' using plugin Srp;\ncommit;\n" "$1" "${KENNWORT_NEU//\'/\'\'}" |
    als_verwalter "$DB" >/dev/null || fehler "die Anmeldung $1 ließ sich nicht anlegen"
  datei_geben "$2" "$3" "$4"
}
[ ! -L "$KONFIG" ] || fehler "$KONFIG ist ein Verweis"
mkdir -p "$KONFIG"
chmod 755 "$KONFIG"
# the program's users: the group that may read what a workstation keeps
if [ "$NUR_DATENBANK" = 0 ]; then
  getent group moltrevo >/dev/null || groupadd --system moltrevo
fi
fuer_alle_gewaehren "$DB"
fuer_alle_gewaehren "$ARCHIV_DB"
# the workstations' archive access: its file for the program's users (group moltrevo)
anmeldung "${PRAEFIX}_ARCHIV" archiv.passwort root 640
# the archive service: its own role of the archive (rechte_archivdienst.sql)
anmeldung "${PRAEFIX}_ARCHIVDIENST" archivdienst.passwort moltrevo-archiv 600
# a check that fails is said as such, not taken for a missing role
rollen="$(printf "set heading off;\nselect 'ROLLE' from RDB\$ROLES where RDB\$ROLE_NAME = 'MV_ARCHIVDIENST';\n" |
  als_verwalter "$ARCHIV_DB")" || fehler "die Rollen der Archivdatenbank ließen sich nicht lesen"
if ! grep -q ROLLE <<<"$rollen"; then
  als_verwalter "$ARCHIV_DB" <"$ROOT/documents/archive/server/rechte_archivdienst.sql" >/dev/null ||
    fehler "die Rolle des Archivdienstes ließ sich nicht anlegen"
fi
printf 'grant MV_ARCHIVDIENST to user %s;\ncommit;\n' "${PRAEFIX}_ARCHIVDIENST" | als_verwalter "$ARCHIV_DB" >/dev/null ||
  fehler "die Rolle des Archivdienstes ließ sich nicht geben"
anmeldung "${PRAEFIX}_MAIL" maildienst.passwort moltrevo-mail 600
anmeldung "${PRAEFIX}_EDI" edidienst.passwort moltrevo-edi 600
# the mail service's account passwords: its own store, made empty once
if [ ! -f "$KONFIG/mailkonten.passwort" ] || [ -L "$KONFIG/mailkonten.passwort" ]; then
  : | frisch_schreiben "$KONFIG/mailkonten.passwort" 600
  [ "$(id -u)" != 0 ] || ! id moltrevo-mail >/dev/null 2>&1 || chown moltrevo-mail "$KONFIG/mailkonten.passwort"
fi
# the users' database logins share one password, held scrambled in Haupt.ini
kennwort_der_datei benutzer.passwort root
datei_geben benutzer.passwort root 600
BENUTZER_KENNWORT="$KENNWORT_NEU"
VERSCHLUESSELT="$(printf '%s\n' "$BENUTZER_KENNWORT" | "$BIN/moltrevo-kennwort" "$KDNR")" ||
  fehler "das Kennwort in $KONFIG/benutzer.passwort lässt sich für die Haupt.ini nicht verschlüsseln"
if [ "$BENUTZER" = 1 ]; then
  while IFS= read -r name; do
    [[ "$name" =~ ^[A-Z][A-Z0-9_]{0,30}$ ]] || { echo "server.sh: Benutzer ohne Datenbankanmeldung (Name): $name" >&2; continue; }
    printf "create or alter user %s password '%s' using plugin Srp;\ncommit;\n" "$name" "${BENUTZER_KENNWORT//\'/\'\'}" |
      als_verwalter "$DB" >/dev/null || fehler "die Anmeldung von $name ließ sich nicht anlegen"
    echo "== Datenbankanmeldung: $name"
  done < <(printf "set heading off;\nselect distinct upper(trim(NAME_ANMELDUNG)) from APPGUARD_USER where NAME_ANMELDUNG is not null;\n" |
    als_verwalter "$DB" | sed -e 's/^[[:space:]]*//' -e 's/[[:space:]]*$//' -e '/^$/d')
fi
# the program takes the users' logins once the rights are granted
printf "insert into UPDATEPROTOKOLL (TAETIGKEITNR, VERSIONSNR, TAETIGKEIT) select coalesce(max(TAETIGKEITNR), 0), coalesce(max(TAETIGKEITNR), 0), 'Datenbankrechte für PUBLIC geprüft' from UPDATEPROTOKOLL;\ncommit;\n" |
  als_verwalter "$DB" >/dev/null || fehler "die geprüften Rechte ließen sich nicht vermerken"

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
mkdir -p "$FREIGABE/EDI" "$FREIGABE/Ablage"
neu="$(mktemp)"
sed -e "s|@DATEN@|$FREIGABE|g" -e "s|@PROGRAMM@|$PROGRAMM|g" "$ROOT/apps/moltrevo/Haupt.ini.in" |
  sed -e "1,/^\[Haupt\]/{/^;/d}" \
      -e "s|^Database=.*|Database=$DB|" \
      -e "/^Password=/d" \
      -e "s|^KdNr=.*|KdNr=$KDNR|" \
      -e "s|^IBUser-Automatic=.*|IBUser-Automatic=Nein|" \
      -e "/^\[DMS_DATENBANK\]/,/^\[/s|^DB=.*|DB=$ARCHIV_DB|" \
      -e "/^\[DMS_DATENBANK\]/,/^\[/s|^USER=.*|USER=${PRAEFIX}_ARCHIV|" \
      -e "/^\[DMS_DATENBANK\]/,/^\[/s|^PASSWORT_DATEI=.*|PASSWORT_DATEI=$KONFIG/archiv.passwort|" \
      -e "/^\[DMS_ARCHIVDIENST\]/,/^\[/s|^USER=.*|USER=${PRAEFIX}_ARCHIVDIENST\nROLLE=MV_ARCHIVDIENST|" \
      -e "/^\[DMS_ARCHIVDIENST\]/,/^\[/s|^PASSWORT_DATEI=.*|PASSWORT_DATEI=$KONFIG/archivdienst.passwort|" \
      -e "/^; the database administrator's password/d" > "$neu"
{
  echo "; Haupt.ini of the workstations, written by scripts/server.sh: the firm's"
  echo "; database on the Firebird server $HOST, the shared folder $FREIGABE."
  echo "; It holds no administrator's password: each user attaches with his own"
  echo "; database login, the archive and the services with theirs."
  cat "$neu"
  echo
  echo "; the users' database logins (their password, scrambled with KdNr)"
  echo "[SICHERHEIT]"
  echo "DB_BENUTZER_PASSWORT=$VERSCHLUESSELT"
  echo
  echo "; the folder the program attaches mails' files from"
  echo "[EMAIL]"
  echo "ANHANG_ORDNER=$FREIGABE/Ablage"
  echo
  echo "; the mail dispatch service (moltrevo-maildienst): its login, the"
  echo "; accounts' passwords and the folders attachments may come from"
  echo "[MAILDIENST]"
  echo "DB=$DB"
  echo "USER=${PRAEFIX}_MAIL"
  echo "PASSWORT_DATEI=$KONFIG/maildienst.passwort"
  echo "KONTO_PASSWOERTER=$KONFIG/mailkonten.passwort"
  echo "ANHANG_ORDNER=$FREIGABE/Ablage"
  echo
  echo "; the EDI service (moltrevo-edidienst): its login and the only folders"
  echo "; it reads and writes in"
  echo "[EDI_DIENST]"
  echo "DB=$DB"
  echo "USER=${PRAEFIX}_EDI"
  echo "PASSWORT_DATEI=$KONFIG/edidienst.passwort"
  echo "ORDNER=$FREIGABE"
  echo "WURZELN=EDI"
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
# readable by the program's users (group moltrevo) only where that group exists
if [ "$(id -u)" = 0 ] && getent group moltrevo >/dev/null; then
  chown root:moltrevo "$INI" && chmod 640 "$INI"
fi
rm -f "$neu.ini"
echo "== Haupt.ini der Arbeitsplätze geschrieben: $INI"
echo "== Datenbank: $DB"
echo "== Archiv:    $ARCHIV_DB"
echo "== Kennwortdateien der Anmeldungen: $KONFIG (archiv.passwort gehört auf jeden Arbeitsplatz, siehe docs/betrieb.md)"
