#!/usr/bin/env bash
# Installs what Moltrevo needs, builds the installation (the programs,
# services and loadable modules: target moltrevo-installation), creates the demo database (or brings
# an existing one to the current schema) and the demo installation's
# Haupt.ini when it does not exist yet, copies the report
# projects into the demo's report folder and starts the program against them
# (embedded Firebird). Log in as DEMO with the password "demo".
#   ./scripts/run.sh [switches]            the main program
#   ./scripts/run.sh launcher [switches]   the launcher, which starts it
source "$(dirname "$0")/common.sh"
install_packages
build moltrevo-installation
BIN="$BUILD_DIR/bin"
DATA="${MOLTREVO_DATA:-$HOME/.local/share/moltrevo}"
mkdir -p "$DATA/User/DEMO" "$DATA/Reports"
# the report projects and their pictures (letterheads, logo), so that the
# demo's report objects find their files; newer versions replace older copies
for projekte in "$ROOT"/*/*/projects; do
  cp -u "$projekte"/* "$DATA/Reports/"
done
cp -u "$ROOT"/output/office/demo/*.xls "$DATA/"  # the demo Excel formula's workbook, beside the database
mkdir -p "$DATA/Zeichnungen" && cp -u "$ROOT"/articles/dokumente/demo/* "$DATA/Zeichnungen/"  # the demo drawings
mkdir -p "$DATA/Reklamation" && cp -u "$ROOT"/quality/daten/vorlagen/* "$DATA/Reklamation/"  # the complaint report's template
DB="$DATA/Moltrevo.fdb"
if [ -f "$DB" ]; then
  "$BIN/moltrevo-db" upgrade "$DB"
else
  "$BIN/moltrevo-db" demo "$DB"
fi
# the demo's central filing folder of mails' files is this installation's own
# (the demo database names the machine's shared /var/tmp/moltrevo/EMail/)
ORDNER_SQL="$(printf '%s' "$DATA/EMail/" | sed "s/'/''/g")"
printf "update SYSTEM_EMAIL_EINSTELLUNGEN set ZENTRALER_ABLAGEPFAD = '%s' where ZENTRALER_ABLAGEPFAD = '/var/tmp/moltrevo/EMail/';\nupdate SYSTEM_EMAIL_EINSTELLUNGEN set DIENST_ZENTRALER_ABLAGEPFAD = '%s' where DIENST_ZENTRALER_ABLAGEPFAD = '/var/tmp/moltrevo/EMail/';\ncommit;\n" \
  "$ORDNER_SQL" "$ORDNER_SQL" | FIREBIRD="$(readlink -f "$BUILD_DIR/fbroot")" isql-fb -q -b -user SYSDBA "$DB" >/dev/null
INI="$DATA/Haupt.ini"
if [ ! -f "$INI" ]; then
  sed -e "s|@DATEN@|$DATA|g" -e "s|@PROGRAMM@|$BIN/moltrevo|g" "$ROOT/apps/moltrevo/Haupt.ini.in" > "$INI"
elif ! grep -q "^MV_EXE_AKTUELL=$BIN/moltrevo\$" "$INI"; then
  # the launcher starts the program this script built (an older Haupt.ini
  # lacks the key)
  sed -i -e '/^MV_EXE_AKTUELL=/d' -e "s|^\[Haupt\]\$|&\nMV_EXE_AKTUELL=$BIN/moltrevo|" "$INI"
fi
if ! grep -q '^\[AUTO_UBWACH_BETRART\]' "$INI"; then
  # an older Haupt.ini gets the automatic operating states, switched off
  { echo; sed -n '/^; the automatic operating states/,/^$/p' "$ROOT/apps/moltrevo/Haupt.ini.in" | sed -e "s|@DATEN@|$DATA|g"; } >> "$INI"
fi
if ! grep -q '^\[DMS_DATENBANK\]' "$INI"; then
  # an older Haupt.ini gets the document archive's sections
  { echo; sed -n '/^; the document archive/,$p' "$ROOT/apps/moltrevo/Haupt.ini.in" | sed -e "s|@DATEN@|$DATA|g"; } >> "$INI"
fi
# the mails' files of this installation (the central filing folder of the
# e-mail settings): a folder below its own data, so that two firms on one
# machine never share one; the program and the mail service attach files
# only from there (Haupt.ini, never a row of the database, which any login
# may change)
MAILORDNER="$DATA/EMail"
mkdir -p "$MAILORDNER"
# (an earlier run.sh gave every installation the machine's /var/tmp folder)
sed -i -e "s|^ANHANG_ORDNER=/var/tmp/moltrevo/EMail/\$|ANHANG_ORDNER=$MAILORDNER/|" "$INI"
if ! grep -q '^\[EMAIL\]' "$INI"; then
  printf '\n[EMAIL]\nANHANG_ORDNER=%s/\n' "$MAILORDNER" >> "$INI"
fi
# the e-mail service: the demo's database ([Haupt] Database), its login and
# the file of its password, which only its owner may read
if [ ! -f "$DATA/maildienst.passwort" ]; then
  (umask 077 && echo masterkey > "$DATA/maildienst.passwort")
fi
chmod 600 "$DATA/maildienst.passwort"
if ! grep -q '^\[MAILDIENST\]' "$INI"; then
  printf '\n[MAILDIENST]\nUSER=SYSDBA\nPASSWORT_DATEI=%s\nANHANG_ORDNER=%s/\n' "$DATA/maildienst.passwort" \
    "$MAILORDNER" >> "$INI"
fi
# the planning board's settings and its identity mapping beside Haupt.ini
cp -u "$ROOT/planning/board/demo/Plantafel_Mapping.ini" "$DATA/"
if [ ! -f "$DATA/Plantafel.ini" ]; then
  sed -e "s|@DATEN@|$DATA|g" "$ROOT/planning/board/demo/Plantafel.ini.in" > "$DATA/Plantafel.ini"
fi
# ToPs beside the database: the demo job's LST file (its GEO paths in this
# folder) and HTML report, the parts' GEO files and the transfer folder
mkdir -p "$DATA/Tops/LST" "$DATA/Tops/GEO" "$DATA/Tops/Uebergabe"
cp -u "$ROOT"/interfaces/tops/demo/*.GEO "$DATA/Tops/GEO/"
cp -u "$ROOT"/interfaces/tops/demo/*.html "$DATA/Tops/LST/"
if [ ! -f "$DATA/Tops/LST/26000.lst" ]; then
  sed -e "s|@DATEN@|$DATA|g" "$ROOT/interfaces/tops/demo/26000.lst.in" > "$DATA/Tops/LST/26000.lst"
fi
# the document archive: its database, the file of its password (the
# embedded database's administrator), its folders and the demo drawing
# filed as archive document 1
ARCHIV_DB="$DATA/Archiv.fdb"
if [ -f "$ARCHIV_DB" ]; then
  "$BIN/moltrevo-db" upgrade --archiv "$ARCHIV_DB"
else
  "$BIN/moltrevo-db" demo --archiv "$ARCHIV_DB"
fi
mkdir -p "$DATA/DMS/Eingang" "$DATA/DMS/Archiv/Zeichnung" "$DATA/DMS/Archiv/Rechnung" "$DATA/DMS/CheckOut" \
  "$DATA/DMS/Marker"
if [ ! -f "$DATA/DMS/archiv.passwort" ]; then
  (umask 077 && echo masterkey > "$DATA/DMS/archiv.passwort")
fi
cp -u "$ROOT/articles/dokumente/demo/WINKEL-40.dxf" "$DATA/DMS/Archiv/Zeichnung/1__WINKEL-40.dxf"
cp -u "$ROOT/documents/archive/demo/Anfrage.pdf" "$DATA/DMS/Archiv/Rechnung/2__Anfrage.pdf"
cp -u "$ROOT/documents/archive/demo/Lieferschein.pdf" "$DATA/DMS/Archiv/Rechnung/3__Lieferschein.pdf"
if [ "${1:-}" = launcher ]; then
  # the launcher ends once it started the program: the archive and mail
  # services are not started here (the next run of the program files and
  # sends what waits)
  shift
  exec "$BIN/launcher" "/INI$INI" "$@"
fi
# the archive service files what the program hands to the archive's inbox,
# while the program runs: one service for this installation (a start of
# this script while another one's service runs starts none)
einmal_starten "$DATA/DMS/archivdienst.pid" "$BIN/moltrevo-archivdienst" --ini "$INI" --intervall 2
ARCHIVDIENST="$DIENST"
# the e-mail service sends the outbox's orders of kind "Automatisch
# (Dienst)"; it says at its start what it waits for
einmal_starten "$DATA/maildienst.pid" "$BIN/moltrevo-maildienst" --ini "$INI"
MAILDIENST="$DIENST"
trap 'dienst_beenden "$ARCHIVDIENST"; dienst_beenden "$MAILDIENST"' EXIT
"$BIN/moltrevo" "/INI$INI" "$@"
