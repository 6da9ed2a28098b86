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
#     --gruppe NAME         the firm's group: the program's users (and the
#                           services' system users), who alone may read
#                           Haupt.ini and the workstations' archive password
#                           (default moltrevo; made when missing)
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
# workstations to the firm's group, 0640).
#
# No login of the server but the firm's own reaches the firm: the firm's
# database grants its objects to the role ROLLE_FIRMA, which the users'
# logins hold and the program names at its login ([SICHERHEIT] DB_ROLLE);
# the mail and the EDI service's logins may only what their work needs; the
# archive's logins nothing there. The archive database grants the
# workstations' archive login and the archive service's role
# ROLLE_ARCHIVDIENST. PUBLIC holds nothing on either (a run over an
# installation of an earlier server.sh takes it back). Names that begin
# with ROLLE_ are the roles': no login is made of one.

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
GRUPPE=moltrevo
# the roles (a login of a role's name could not attach to its database)
FIRMENROLLE=ROLLE_FIRMA
ARCHIVDIENSTROLLE=ROLLE_ARCHIVDIENST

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
    --gruppe) GRUPPE="${2:?--gruppe braucht einen Namen}"; shift 2 ;;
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
[[ "${PRAEFIX}_" != ROLLE_* ]] || fehler "--praefix: Namen, die mit ROLLE_ beginnen, sind den Rollen vorbehalten: $PRAEFIX"
[[ "$GRUPPE" =~ ^[a-z_][a-z0-9_-]{0,31}$ ]] || fehler "--gruppe: Kleinbuchstaben, Ziffern, _ und -, höchstens 32 Zeichen: $GRUPPE"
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
# werte DATABASE SQL: the values of a query, one a line
werte() {
  printf 'set heading off;\n%s\n' "$2" | als_verwalter "$1" | sed -e 's/^[[:space:]]*//' -e 's/[[:space:]]*$//' -e '/^$/d'
}
# ausfuehren DATABASE TEXT: the statements of standard input in one
# transaction (thousands of grants commit once), committed; a failure stops
# the run with TEXT and the server's answer (isql's warnings of a right
# taken that was not given are no failure)
ausfuehren() {
  local antwort
  antwort="$({ echo "set autoddl off;"; cat; echo "commit;"; } | als_verwalter "$1" 2>&1)" ||
    fehler "$2: $(tail -n 3 <<<"$antwort" | tr '\n' ' ')"
}
# the firm's group: who may read what a workstation keeps (made in every
# mode, --nur-datenbank too); the services read Haupt.ini, so their system
# users belong to it
if [ "$(id -u)" = 0 ]; then
  getent group "$GRUPPE" >/dev/null || groupadd --system "$GRUPPE" || fehler "die Gruppe $GRUPPE ließ sich nicht anlegen"
  for dienstbenutzer in moltrevo-archiv moltrevo-mail moltrevo-edi; do
    ! id "$dienstbenutzer" >/dev/null 2>&1 || usermod -a -G "$GRUPPE" "$dienstbenutzer" ||
      fehler "$dienstbenutzer ließ sich nicht in die Gruppe $GRUPPE aufnehmen"
  done
fi
# fuer_die_gruppe FILE: readable by the firm's group, nobody else; without
# the right to give it the group (neither root nor one of the group) its
# owner's only
fuer_die_gruppe() {
  if chgrp "$GRUPPE" "$1" 2>/dev/null; then
    chmod 640 "$1"
  else
    chmod 600 "$1"
    echo "server.sh: $1 ist nur für $(id -un) lesbar: die Gruppe $GRUPPE gibt ihr nur root oder ein Mitglied" >&2
  fi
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
# for OWNER (a system user when it exists); 640: root's, for the firm's group
datei_geben() {
  local datei="$KONFIG/$1" eigner="$2"
  printf '%s\n' "$KENNWORT_NEU" | frisch_schreiben "$datei" 600
  if [ "$3" = 640 ]; then
    fuer_die_gruppe "$datei"
  elif [ "$(id -u)" = 0 ] && [ "$eigner" != root ] && id "$eigner" >/dev/null 2>&1; then
    chown "$eigner" "$datei"
  fi
}
# anmeldung LOGIN FILE OWNER MODE: the login made (or given its password again)
anmeldung() {
  kennwort_der_datei "$2" "$3"
  printf "create or alter user %s password '%s' using plugin Srp;\n" "$1" "${KENNWORT_NEU//\'/\'\'}" |
    ausfuehren "$DB" "die Anmeldung $1 ließ sich nicht anlegen"
  datei_geben "$2" "$3" "$4"
}
[ ! -L "$KONFIG" ] || fehler "$KONFIG ist ein Verweis"
mkdir -p "$KONFIG"
chmod 755 "$KONFIG"
ARCHIV_LOGIN="${PRAEFIX}_ARCHIV"
ARCHIVDIENST_LOGIN="${PRAEFIX}_ARCHIVDIENST"
MAIL_LOGIN="${PRAEFIX}_MAIL"
EDI_LOGIN="${PRAEFIX}_EDI"
# the workstations' archive access: its file for the program's users (the firm's group)
anmeldung "$ARCHIV_LOGIN" archiv.passwort root 640
anmeldung "$ARCHIVDIENST_LOGIN" archivdienst.passwort moltrevo-archiv 600
anmeldung "$MAIL_LOGIN" maildienst.passwort moltrevo-mail 600
anmeldung "$EDI_LOGIN" edidienst.passwort moltrevo-edi 600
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
# the firm's users: the names of its user table that can be logins of their
# own (neither the administrator's nor a service's, nor a role's)
namen="$(werte "$DB" "select distinct upper(trim(NAME_ANMELDUNG)) from APPGUARD_USER where NAME_ANMELDUNG is not null;")" ||
  fehler "die Benutzer der Firma ließen sich nicht lesen"
BENUTZERNAMEN=()
while IFS= read -r name; do
  [ -n "$name" ] || continue
  case "$name" in
    SYSDBA | "$ARCHIV_LOGIN" | "$ARCHIVDIENST_LOGIN" | "$MAIL_LOGIN" | "$EDI_LOGIN" | ROLLE_*) ;;
    *) if [[ "$name" =~ ^[A-Z][A-Z0-9_]{0,30}$ ]]; then BENUTZERNAMEN+=("$name"); continue; fi ;;
  esac
  echo "server.sh: Benutzer ohne Datenbankanmeldung (Name): $name" >&2
done <<<"$namen"
if [ "$BENUTZER" = 1 ]; then
  for name in "${BENUTZERNAMEN[@]}"; do
    printf "create or alter user %s password '%s' using plugin Srp;\n" "$name" "${BENUTZER_KENNWORT//\'/\'\'}" |
      ausfuehren "$DB" "die Anmeldung von $name ließ sich nicht anlegen"
    echo "== Datenbankanmeldung: $name"
  done
fi

# --- the rights: the firm's logins and each service's own, nobody else --------------
# gewaehrt DATABASE TEXT: the grants the queries of standard input write
# (one statement a row), carried out
gewaehrt() {
  local liste
  liste="$({ echo 'set heading off;'; cat; } | als_verwalter "$1" | sed -n 's/^[[:space:]]*\(grant .*;\)[[:space:]]*$/\1/p')" ||
    fehler "die Rechte in $1 ließen sich nicht lesen"
  printf '%s\n' "$liste" | ausfuehren "$1" "$2"
}
# alles_gewaehren DATABASE GRANTEE: every table, view, procedure, function,
# sequence and exception of the database
alles_gewaehren() {
  sed "s/@AN@/$2/" <<'SQL' | gewaehrt "$1" "die Rechte in $1 ließen sich nicht an $2 geben"
select 'grant select, insert, update, delete on "' || trim(RDB$RELATION_NAME) || '" to @AN@;' from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0;
select 'grant execute on procedure "' || trim(RDB$PROCEDURE_NAME) || '" to @AN@;' from RDB$PROCEDURES where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$PACKAGE_NAME is null;
select 'grant execute on function "' || trim(RDB$FUNCTION_NAME) || '" to @AN@;' from RDB$FUNCTIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$PACKAGE_NAME is null;
select 'grant usage on sequence "' || trim(RDB$GENERATOR_NAME) || '" to @AN@;' from RDB$GENERATORS where coalesce(RDB$SYSTEM_FLAG, 0) = 0;
select 'grant usage on exception "' || trim(RDB$EXCEPTION_NAME) || '" to @AN@;' from RDB$EXCEPTIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0;
SQL
}
# psql_gewaehren DATABASE: each trigger, procedure, function and view what
# it uses, so that it works for a login that may only call it or write its
# table (a service's change of a row writes SATZAENDERUNG through the
# table's trigger)
psql_gewaehren() {
  gewaehrt "$1" "die Rechte der Trigger und Prozeduren in $1 ließen sich nicht gewähren" <<'SQL'
select distinct 'grant ' || case d.RDB$DEPENDED_ON_TYPE when 5 then 'execute on procedure' when 15 then 'execute on function'
    when 14 then 'usage on sequence' when 7 then 'usage on exception' else 'all on table' end
  || ' "' || trim(d.RDB$DEPENDED_ON_NAME) || '" to '
  || case d.RDB$DEPENDENT_TYPE when 2 then 'trigger' when 5 then 'procedure' when 15 then 'function' else 'view' end
  || ' "' || trim(d.RDB$DEPENDENT_NAME) || '";'
from RDB$DEPENDENCIES d
where d.RDB$PACKAGE_NAME is null
  and (d.RDB$DEPENDENT_TYPE = 2 and exists (select 1 from RDB$TRIGGERS t where t.RDB$TRIGGER_NAME = d.RDB$DEPENDENT_NAME and coalesce(t.RDB$SYSTEM_FLAG, 0) = 0)
    or d.RDB$DEPENDENT_TYPE = 5 and exists (select 1 from RDB$PROCEDURES p where p.RDB$PROCEDURE_NAME = d.RDB$DEPENDENT_NAME and coalesce(p.RDB$SYSTEM_FLAG, 0) = 0 and p.RDB$PACKAGE_NAME is null)
    or d.RDB$DEPENDENT_TYPE = 15 and exists (select 1 from RDB$FUNCTIONS f where f.RDB$FUNCTION_NAME = d.RDB$DEPENDENT_NAME and coalesce(f.RDB$SYSTEM_FLAG, 0) = 0 and f.RDB$PACKAGE_NAME is null)
    or d.RDB$DEPENDENT_TYPE = 1 and exists (select 1 from RDB$RELATIONS r where r.RDB$RELATION_NAME = d.RDB$DEPENDENT_NAME and coalesce(r.RDB$SYSTEM_FLAG, 0) = 0))
  and (d.RDB$DEPENDED_ON_TYPE in (0, 1) and exists (select 1 from RDB$RELATIONS r where r.RDB$RELATION_NAME = d.RDB$DEPENDED_ON_NAME and coalesce(r.RDB$SYSTEM_FLAG, 0) = 0)
    or d.RDB$DEPENDED_ON_TYPE = 5 and exists (select 1 from RDB$PROCEDURES p where p.RDB$PROCEDURE_NAME = d.RDB$DEPENDED_ON_NAME and coalesce(p.RDB$SYSTEM_FLAG, 0) = 0 and p.RDB$PACKAGE_NAME is null)
    or d.RDB$DEPENDED_ON_TYPE = 15 and exists (select 1 from RDB$FUNCTIONS f where f.RDB$FUNCTION_NAME = d.RDB$DEPENDED_ON_NAME and coalesce(f.RDB$SYSTEM_FLAG, 0) = 0 and f.RDB$PACKAGE_NAME is null)
    or d.RDB$DEPENDED_ON_TYPE = 14 and exists (select 1 from RDB$GENERATORS g where g.RDB$GENERATOR_NAME = d.RDB$DEPENDED_ON_NAME and coalesce(g.RDB$SYSTEM_FLAG, 0) = 0)
    or d.RDB$DEPENDED_ON_TYPE = 7 and exists (select 1 from RDB$EXCEPTIONS e where e.RDB$EXCEPTION_NAME = d.RDB$DEPENDED_ON_NAME and coalesce(e.RDB$SYSTEM_FLAG, 0) = 0));
SQL
}
# nichts_fuer LOGIN DATABASE: the login holds nothing there, no role either
nichts_fuer() {
  echo "revoke all on all from user $1;" | ausfuehren "$2" "die Rechte von $1 in $2 ließen sich nicht nehmen"
}
# rolle_anlegen DATABASE ROLE
rolle_anlegen() {
  local da
  da="$(werte "$1" "select count(*) from RDB\$ROLES where RDB\$ROLE_NAME = '$2';")" ||
    fehler "die Rollen in $1 ließen sich nicht lesen"
  [ "$da" != 0 ] || echo "create role $2;" | ausfuehren "$1" "die Rolle $2 ließ sich in $1 nicht anlegen"
}
# ohne_public DATABASE: PUBLIC (every login of the server) holds nothing on
# the database's own objects, checked
ohne_public() {
  local rest
  echo "revoke all on all from public;" | ausfuehren "$1" "die Rechte von PUBLIC in $1 ließen sich nicht nehmen"
  rest="$(werte "$1" "select count(*) from RDB\$USER_PRIVILEGES where RDB\$USER = 'PUBLIC' and RDB\$RELATION_NAME not starting with 'RDB\$' and RDB\$RELATION_NAME not starting with 'MON\$' and RDB\$RELATION_NAME not starting with 'SEC\$';")" ||
    fehler "die Rechte von PUBLIC in $1 ließen sich nicht lesen"
  [ "$rest" = 0 ] || fehler "PUBLIC hält in $1 noch $rest Rechte"
}

# the firm's database: its objects for the role of the firm's logins
rolle_anlegen "$DB" "$FIRMENROLLE"
alles_gewaehren "$DB" "role $FIRMENROLLE"
psql_gewaehren "$DB"
# the mail service: its outbox, the mail accounts and settings, the
# parameters (the read receipt)
nichts_fuer "$MAIL_LOGIN" "$DB"
gewaehrt "$DB" "die Rechte von $MAIL_LOGIN ließen sich nicht gewähren" <<SQL
select 'grant select, insert, update on "' || trim(RDB\$RELATION_NAME) || '" to user $MAIL_LOGIN;' from RDB\$RELATIONS where coalesce(RDB\$SYSTEM_FLAG, 0) = 0 and RDB\$RELATION_NAME starting with 'MAILVERSAND';
select 'grant select on "' || trim(RDB\$RELATION_NAME) || '" to user $MAIL_LOGIN;' from RDB\$RELATIONS where coalesce(RDB\$SYSTEM_FLAG, 0) = 0 and (RDB\$RELATION_NAME starting with 'SYSTEM_EMAIL' or RDB\$RELATION_NAME = 'SYSTEMPARAMETER');
select 'grant usage on sequence "' || trim(RDB\$GENERATOR_NAME) || '" to user $MAIL_LOGIN;' from RDB\$GENERATORS where coalesce(RDB\$SYSTEM_FLAG, 0) = 0 and RDB\$GENERATOR_NAME starting with 'GEN_MAILVERSAND';
SQL
# the EDI service: the EDI tables, their numbers, the articles it looks
# the partners' part numbers up in
nichts_fuer "$EDI_LOGIN" "$DB"
gewaehrt "$DB" "die Rechte von $EDI_LOGIN ließen sich nicht gewähren" <<SQL
select 'grant select, insert, update on "' || trim(RDB\$RELATION_NAME) || '" to user $EDI_LOGIN;' from RDB\$RELATIONS where coalesce(RDB\$SYSTEM_FLAG, 0) = 0 and RDB\$RELATION_NAME starting with 'EDI_';
select 'grant select on "' || trim(RDB\$RELATION_NAME) || '" to user $EDI_LOGIN;' from RDB\$RELATIONS where RDB\$RELATION_NAME = 'ARTIKEL';
select 'grant execute on procedure "' || trim(RDB\$PROCEDURE_NAME) || '" to user $EDI_LOGIN;' from RDB\$PROCEDURES where coalesce(RDB\$SYSTEM_FLAG, 0) = 0 and RDB\$PACKAGE_NAME is null and RDB\$PROCEDURE_NAME starting with 'SP_GEN_EDI_';
select 'grant usage on sequence "' || trim(RDB\$GENERATOR_NAME) || '" to user $EDI_LOGIN;' from RDB\$GENERATORS where coalesce(RDB\$SYSTEM_FLAG, 0) = 0 and RDB\$GENERATOR_NAME starting with 'GEN_EDI_';
SQL
# the archive's logins: nothing on the firm's database
nichts_fuer "$ARCHIV_LOGIN" "$DB"
nichts_fuer "$ARCHIVDIENST_LOGIN" "$DB"
# the role for the firm's users who have a login on the server, for nobody else
logins="$(werte "$DB" "select trim(SEC\$USER_NAME) from SEC\$USERS;")" || fehler "die Anmeldungen des Servers ließen sich nicht lesen"
inhaber="$(werte "$DB" "select trim(RDB\$USER) from RDB\$USER_PRIVILEGES where RDB\$RELATION_NAME = '$FIRMENROLLE' and RDB\$PRIVILEGE = 'M' and RDB\$USER_TYPE = 8;")" ||
  fehler "die Inhaber der Rolle $FIRMENROLLE ließen sich nicht lesen"
{
  for name in "${BENUTZERNAMEN[@]}"; do
    ! grep -qxF "$name" <<<"$logins" || echo "grant $FIRMENROLLE to user $name;"
  done
  while IFS= read -r name; do
    [ -n "$name" ] || continue
    printf '%s\n' "${BENUTZERNAMEN[@]}" | grep -qxF "$name" || echo "revoke $FIRMENROLLE from user $name;"
  done <<<"$inhaber"
} | ausfuehren "$DB" "die Rolle $FIRMENROLLE ließ sich den Benutzern nicht geben"
ohne_public "$DB"

# the archive's database: the workstations' archive login, the archive
# service's role (rechte_archivdienst.sql), nobody else
alles_gewaehren "$ARCHIV_DB" "user $ARCHIV_LOGIN"
psql_gewaehren "$ARCHIV_DB"
# the role of earlier runs bore the name of the service's login, which could
# therefore not attach
alt="$(werte "$ARCHIV_DB" "select count(*) from RDB\$ROLES where RDB\$ROLE_NAME = 'MV_ARCHIVDIENST';")" ||
  fehler "die Rollen der Archivdatenbank ließen sich nicht lesen"
[ "$alt" = 0 ] || echo "drop role MV_ARCHIVDIENST;" | ausfuehren "$ARCHIV_DB" "die alte Rolle MV_ARCHIVDIENST ließ sich nicht entfernen"
rolle_anlegen "$ARCHIV_DB" "$ARCHIVDIENSTROLLE"
# (taking all of a login's rights takes its roles as well: first)
nichts_fuer "$ARCHIVDIENST_LOGIN" "$ARCHIV_DB"
{
  echo "revoke all on all from role $ARCHIVDIENSTROLLE;"
  grep -v -i "^create role" "$ROOT/documents/archive/server/rechte_archivdienst.sql"
  echo "grant $ARCHIVDIENSTROLLE to user $ARCHIVDIENST_LOGIN;"
} | ausfuehren "$ARCHIV_DB" "die Rolle des Archivdienstes ließ sich nicht geben"
nichts_fuer "$MAIL_LOGIN" "$ARCHIV_DB"
nichts_fuer "$EDI_LOGIN" "$ARCHIV_DB"
ohne_public "$ARCHIV_DB"
# the program takes the users' logins once the rights are granted
printf "insert into UPDATEPROTOKOLL (TAETIGKEITNR, VERSIONSNR, TAETIGKEIT) select coalesce(max(TAETIGKEITNR), 0), coalesce(max(TAETIGKEITNR), 0), 'Datenbankrechte für PUBLIC geprüft' from UPDATEPROTOKOLL;\n" |
  ausfuehren "$DB" "die geprüften Rechte ließen sich nicht vermerken"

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
mkdir -p "$FREIGABE/Ablage"
# the EDI service's exchange folders: the firm's EDI entries' folders below
# EDI/ of the share (relative names; the service reads and writes there
# only), the firm's group's (the service's system user is one of it); a
# name that leaves EDI/ is the administrator's to make
edi_ordner="$(werte "$DB" "select distinct trim(VERZEICHNIS) from EDI_VDA_ODETTE_DIR where coalesce(SY_GELOESCHT, 'N') = 'N' and VERZEICHNIS is not null;")" ||
  fehler "die EDI-Ordner der Firma ließen sich nicht lesen"
edi_ordner_anlegen() {  # edi_ordner_anlegen RELATIVE-PATH: each folder below the share made, none a link
  local pfad="$FREIGABE" teil teile
  IFS=/ read -r -a teile <<<"$1"
  for teil in "${teile[@]}"; do
    pfad="$pfad/$teil"
    [ ! -L "$pfad" ] || fehler "$pfad ist ein Verweis; nichts geschrieben"
    [ -d "$pfad" ] || mkdir "$pfad" || fehler "der Ordner $pfad ließ sich nicht anlegen"
    if [ "$(id -u)" = 0 ]; then
      if ! chgrp "$GRUPPE" "$pfad" || ! chmod 2770 "$pfad"; then
        fehler "der Ordner $pfad ließ sich nicht der Gruppe $GRUPPE geben"
      fi
    fi
  done
}
edi_ordner_anlegen EDI
while IFS= read -r verzeichnis; do
  verzeichnis="${verzeichnis//\\//}"
  verzeichnis="$(sed -e 's|//*|/|g' -e 's|^\./||' -e 's|/$||' <<<"$verzeichnis")"
  [ -n "$verzeichnis" ] || continue
  if [[ "$verzeichnis" =~ ^EDI/ ]] && [[ "/$verzeichnis/" != */../* ]] && [[ "/$verzeichnis/" != */./* ]]; then
    edi_ordner_anlegen "$verzeichnis"
  else
    echo "server.sh: EDI-Ordner außerhalb von $FREIGABE/EDI nicht angelegt: $verzeichnis" >&2
  fi
done <<<"$edi_ordner"
neu="$(umask 077 && mktemp)"
sed -e "s|@DATEN@|$FREIGABE|g" -e "s|@PROGRAMM@|$PROGRAMM|g" "$ROOT/apps/moltrevo/Haupt.ini.in" |
  sed -e "1,/^\[Haupt\]/{/^;/d}" \
      -e "s|^Database=.*|Database=$DB|" \
      -e "/^Password=/d" \
      -e "s|^KdNr=.*|KdNr=$KDNR|" \
      -e "s|^IBUser-Automatic=.*|IBUser-Automatic=Nein|" \
      -e "/^\[DMS_DATENBANK\]/,/^\[/s|^DB=.*|DB=$ARCHIV_DB|" \
      -e "/^\[DMS_DATENBANK\]/,/^\[/s|^USER=.*|USER=$ARCHIV_LOGIN|" \
      -e "/^\[DMS_DATENBANK\]/,/^\[/s|^PASSWORT_DATEI=.*|PASSWORT_DATEI=$KONFIG/archiv.passwort|" \
      -e "/^\[DMS_ARCHIVDIENST\]/,/^\[/s|^USER=.*|USER=$ARCHIVDIENST_LOGIN\nROLLE=$ARCHIVDIENSTROLLE|" \
      -e "/^\[DMS_ARCHIVDIENST\]/,/^\[/s|^PASSWORT_DATEI=.*|PASSWORT_DATEI=$KONFIG/archivdienst.passwort|" \
      -e "/^; the database administrator's password/d" > "$neu"
{
  echo "; Haupt.ini of the workstations, written by scripts/server.sh: the firm's"
  echo "; database on the Firebird server $HOST, the shared folder $FREIGABE."
  echo "; It holds no administrator's password: each user attaches with his own"
  echo "; database login, the archive and the services with theirs."
  cat "$neu"
  echo
  echo "; the users' database logins (their password, scrambled with KdNr) and"
  echo "; the role through which they reach the firm's data"
  echo "[SICHERHEIT]"
  echo "DB_BENUTZER_PASSWORT=$VERSCHLUESSELT"
  echo "DB_ROLLE=$FIRMENROLLE"
  echo
  echo "; the folder the program attaches mails' files from"
  echo "[EMAIL]"
  echo "ANHANG_ORDNER=$FREIGABE/Ablage"
  echo
  echo "; the mail dispatch service (moltrevo-maildienst): its login, the"
  echo "; accounts' passwords and the folders attachments may come from"
  echo "[MAILDIENST]"
  echo "DB=$DB"
  echo "USER=$MAIL_LOGIN"
  echo "PASSWORT_DATEI=$KONFIG/maildienst.passwort"
  echo "KONTO_PASSWOERTER=$KONFIG/mailkonten.passwort"
  echo "ANHANG_ORDNER=$FREIGABE/Ablage"
  echo
  echo "; the EDI service (moltrevo-edidienst): its login and the only folders"
  echo "; it reads and writes in"
  echo "[EDI_DIENST]"
  echo "DB=$DB"
  echo "USER=$EDI_LOGIN"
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
# readable by the firm's group alone: it holds the users' database password
frisch_schreiben "$INI" 600 <"$neu.ini"
fuer_die_gruppe "$INI"
rm -f "$neu.ini"
echo "== Haupt.ini der Arbeitsplätze geschrieben: $INI"
echo "== Datenbank: $DB"
echo "== Archiv:    $ARCHIV_DB"
echo "== Kennwortdateien der Anmeldungen: $KONFIG (archiv.passwort gehört auf jeden Arbeitsplatz, siehe docs/betrieb.md)"
