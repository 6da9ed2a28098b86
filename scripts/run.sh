#!/usr/bin/env bash
# Installs what Moltrevo needs, builds it, creates the demo database when it
# does not exist yet and starts the program against it (embedded Firebird).
source "$(dirname "$0")/common.sh"
install_packages
build "$ROOT/build-release" Release
BIN="$ROOT/build-release/bin"
DATA="${MOLTREVO_DATA:-$HOME/.local/share/moltrevo}"
mkdir -p "$DATA"
DB="$DATA/Moltrevo.fdb"
if [ ! -f "$DB" ]; then
  "$BIN/moltrevo-db" demo "$DB"
fi
if [ -x "$BIN/moltrevo" ]; then
  exec "$BIN/moltrevo" "$@"
fi
echo "Das Hauptprogramm ist noch nicht gebaut; vorhanden sind:"
ls "$BIN"
echo "Demo-Datenbank: $DB"
