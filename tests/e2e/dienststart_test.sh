#!/usr/bin/env bash
# The start of the archive service by ./scripts/run.sh: one service per
# installation (a start while it runs starts none, also after the program
# was rebuilt), a new one once it ended, and an end by SIGTERM or, when it
# ignores that, by SIGKILL.
source "$(dirname "$0")/../../scripts/common.sh"
run_sh="$ROOT/scripts/run.sh"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
source "$(dirname "$0")/pruefen.sh"
laeuft() { kill -0 "$1" 2>/dev/null; }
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
exit $fehler
