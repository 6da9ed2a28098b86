#!/usr/bin/env bash
# Installs what Moltrevo needs, builds it, creates the demo database (or brings
# an existing one to the current schema) and the demo installation's
# Haupt.ini when it does not exist yet, copies the report
# projects into the demo's report folder and starts the program against them
# (embedded Firebird). Log in as DEMO with the password "demo".
#   ./scripts/run.sh [switches]            the main program
#   ./scripts/run.sh launcher [switches]   the launcher, which starts it
source "$(dirname "$0")/common.sh"
install_packages
build moltrevo moltrevo-db
BIN="$BUILD_DIR/bin"
DATA="${MOLTREVO_DATA:-$HOME/.local/share/moltrevo}"
mkdir -p "$DATA/User/DEMO" "$DATA/Reports"
# the report projects and their pictures (letterheads, logo), so that the
# demo's report objects find their files; newer versions replace older copies
cp -u "$ROOT"/output/reports/projects/* "$ROOT"/admin/basisdaten/projects/* "$ROOT"/admin/rights/projects/* \
  "$ROOT"/articles/preise/projects/* "$ROOT"/partners/kunden/projects/* "$DATA/Reports/"
cp -u "$ROOT"/output/office/demo/*.xls "$DATA/"  # the demo Excel formula's workbook, beside the database
DB="$DATA/Moltrevo.fdb"
if [ -f "$DB" ]; then
  "$BIN/moltrevo-db" upgrade "$DB"
else
  "$BIN/moltrevo-db" demo "$DB"
fi
INI="$DATA/Haupt.ini"
if [ ! -f "$INI" ]; then
  sed -e "s|@DATEN@|$DATA|g" -e "s|@PROGRAMM@|$BIN/moltrevo|g" "$ROOT/apps/moltrevo/Haupt.ini.in" > "$INI"
elif ! grep -q "^MV_EXE_AKTUELL=$BIN/moltrevo\$" "$INI"; then
  # the launcher starts the program this script built (an older Haupt.ini
  # lacks the key)
  sed -i -e '/^MV_EXE_AKTUELL=/d' -e "s|^\[Haupt\]\$|&\nMV_EXE_AKTUELL=$BIN/moltrevo|" "$INI"
fi
if [ "${1:-}" = launcher ]; then
  shift
  exec "$BIN/launcher" "/INI$INI" "$@"
fi
exec "$BIN/moltrevo" "/INI$INI" "$@"
