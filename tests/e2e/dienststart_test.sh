#!/usr/bin/env bash
# The start of the services by ./scripts/run.sh: one service per
# installation (a start while it runs starts none, also after the program
# was rebuilt), a new one once it ended, and an end by SIGTERM or, when it
# ignores that, by SIGKILL.
source "$(dirname "$0")/../../scripts/common.sh"
run_sh="$ROOT/scripts/run.sh"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
source "$(dirname "$0")/pruefen.sh"
laeuft() { kill -0 "$1" 2>/dev/null; }
scheitert() { ! "$@"; }
endet() { ! kill -0 "$1" 2>/dev/null; }

pruefe "run.sh starts the archive service once per installation" \
  grep -q '^einmal_starten "\$DATA/DMS/archivdienst.pid" "\$BIN/moltrevo-archivdienst"' "$run_sh"

# a stand-in for the service: a program that waits
cp "$(command -v sleep)" "$tmp/dienst"
einmal_starten "$tmp/dienst.pid" "$tmp/dienst" 300
erster=$DIENST
pruefe "the first start runs the service" laeuft "$erster"
einmal_starten "$tmp/dienst.pid" "$tmp/dienst" 300
pruefe "a start while it runs starts none" test -z "$DIENST"
# rebuilt: a new file in its place
cp "$tmp/dienst" "$tmp/dienst.neu" && mv -f "$tmp/dienst.neu" "$tmp/dienst"
einmal_starten "$tmp/dienst.pid" "$tmp/dienst" 300
pruefe "a start after a rebuild while it runs starts none" test -z "$DIENST"
pruefe "the first service still runs" laeuft "$erster"
pruefe "only one service runs" test "$(pgrep -c -f "^$tmp/dienst 300")" -eq 1

dienst_beenden "$erster"
pruefe "SIGTERM ends it" endet "$erster"
# a service that ignores SIGTERM (ignored signals are inherited)
trap '' TERM
einmal_starten "$tmp/dienst.pid" "$tmp/dienst" 301
trap - TERM
stur=$DIENST
pruefe "once it ended, the next start runs one" laeuft "$stur"
dienst_beenden "$stur"
pruefe "a service that ignores SIGTERM is killed" endet "$stur"
# a pid file of a process that is not the service
echo $$ >"$tmp/dienst.pid"
einmal_starten "$tmp/dienst.pid" "$tmp/dienst" 302
pruefe "a pid file naming another program starts the service" laeuft "$DIENST"
dienst_beenden "$DIENST"

# --- run.sh's installation as a new user gets it: the mail service started as
# docs/dienste.md says (its settings, login and owner-only password file),
# saying what it waits for; each installation's mail files below its own data
if [ -n "${MV_BIN:-}" ] && [ -x "$MV_BIN/moltrevo-maildienst" ]; then
  bau="$tmp/bau"
  mkdir -p "$bau/bin" "$tmp/werkzeug"
  for p in moltrevo-db moltrevo-archivdienst moltrevo-maildienst; do ln -s "$MV_BIN/$p" "$bau/bin/$p"; done
  ln -s "$(cd "$MV_BIN/.." && pwd)/fbroot" "$bau/fbroot"
  # the build is there already
  printf '#!/bin/sh\nexit 0\n' > "$tmp/werkzeug/cmake"
  chmod +x "$tmp/werkzeug/cmake"
  # the program: the user closes it once the mail service said what it waits for
  {
    echo '#!/bin/bash'
    echo 'for _ in $(seq 1200); do'
    echo '  grep -q "wartet auf freigegebene" "$MV_RUN_LOG" 2>/dev/null && break'
    echo '  sleep 0.1'
    echo 'done'
  } > "$bau/bin/moltrevo"
  chmod +x "$bau/bin/moltrevo"
  einrichten() {  # einrichten FIRMA: run.sh for a new user, its output in $tmp/FIRMA.log
    HOME="$tmp/home-$1" MOLTREVO_DATA="$tmp/$1" MV_BUILD_DIR="$bau" MV_RUN_LOG="$tmp/$1.log" \
      PATH="$tmp/werkzeug:$PATH" bash "$run_sh" > "$tmp/$1.log" 2>&1
  }
  ablage() {  # ablage FIRMA: the central filing folders of its database
    printf 'set list on;\nselect ZENTRALER_ABLAGEPFAD, DIENST_ZENTRALER_ABLAGEPFAD from SYSTEM_EMAIL_EINSTELLUNGEN;\n' |
      FIREBIRD="$(readlink -f "$bau/fbroot")" isql-fb -q -user SYSDBA "$tmp/$1/Moltrevo.fdb" | awk 'NF == 2 { print $2 }' | sort -u
  }
  # (a second firm on the machine, another MOLTREVO_DATA, gets the same below its own data)
  for firma in firma1; do
    pruefe "run.sh installs $firma" einrichten $firma
    ini="$tmp/$firma/Haupt.ini"
    pruefe "$firma: the mail service says at its start what it waits for" \
      grep -q "Der E-Mail-Versanddienst wartet auf freigegebene Versandaufträge" "$tmp/$firma.log"
    pruefe "$firma: the mail service found its settings" scheitert grep -q "fehlt im Abschnitt" "$tmp/$firma.log"
    pruefe "$firma: Haupt.ini names the mail service's password file" \
      grep -qx "PASSWORT_DATEI=$tmp/$firma/maildienst.passwort" "$ini"
    pruefe "$firma: only its owner may read the password file" \
      test "$(stat -c %a "$tmp/$firma/maildienst.passwort")" = 600
    pruefe "$firma: mails' files come from its own folder" \
      test "$(grep -c "^ANHANG_ORDNER=$tmp/$firma/EMail/\$" "$ini")" -eq 2
    pruefe "$firma: its database files mails into its own folder" test "$(ablage $firma)" = "$tmp/$firma/EMail/"
    pruefe "$firma: no folder of the machine shared with other firms" scheitert grep -q "/var/tmp" "$ini"
    pruefe "$firma: the mail service ended with the program" endet "$(cat "$tmp/$firma/maildienst.pid")"
  done
  # an installation of an earlier run.sh (the machine's shared folder) gets its own
  sed -i "s|^ANHANG_ORDNER=.*|ANHANG_ORDNER=/var/tmp/moltrevo/EMail/|" "$tmp/firma1/Haupt.ini"
  printf "update SYSTEM_EMAIL_EINSTELLUNGEN set ZENTRALER_ABLAGEPFAD = '/var/tmp/moltrevo/EMail/';\ncommit;\n" |
    FIREBIRD="$(readlink -f "$bau/fbroot")" isql-fb -q -user SYSDBA "$tmp/firma1/Moltrevo.fdb"
  pruefe "run.sh runs again on an earlier installation" einrichten firma1
  pruefe "an earlier installation's mail files move below its data" \
    test "$(grep -c "^ANHANG_ORDNER=$tmp/firma1/EMail/\$" "$tmp/firma1/Haupt.ini")" -eq 2
  pruefe "an earlier installation's database files mails into its own folder" \
    test "$(ablage firma1)" = "$tmp/firma1/EMail/"
else
  echo "skip run.sh's installation: MV_BIN names no built mail service"
fi
exit $fehler
