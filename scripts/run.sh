#!/usr/bin/env bash
# Installs what Moltrevo needs, builds it, creates the demo database and the
# demo installation's Haupt.ini when they do not exist yet, copies the report
# projects into the demo's report folder and starts the program against them
# (embedded Firebird). Log in as DEMO with the password "demo".
source "$(dirname "$0")/common.sh"
install_packages
build moltrevo moltrevo-db
BIN="$BUILD_DIR/bin"
DATA="${MOLTREVO_DATA:-$HOME/.local/share/moltrevo}"
mkdir -p "$DATA/User/DEMO" "$DATA/Reports"
# the report projects and their pictures (letterheads, logo), so that the
# demo's report objects find their files; newer versions replace older copies
cp -u "$ROOT"/output/reports/projects/* "$DATA/Reports/"
DB="$DATA/Moltrevo.fdb"
if [ ! -f "$DB" ]; then
  "$BIN/moltrevo-db" demo "$DB"
fi
INI="$DATA/Haupt.ini"
if [ ! -f "$INI" ]; then
  sed "s|@DATEN@|$DATA|g" "$ROOT/apps/moltrevo/Haupt.ini.in" > "$INI"
fi
exec "$BIN/moltrevo" "/INI$INI" "$@"
