# The checks of the script tests (sourced): "pruefe TEXT COMMAND..." runs the
# command and prints "ok" or "FAIL" with the text; a failed check makes the
# test fail at its end ("exit $fehler"). "scheitert COMMAND...": the command
# fails.
fehler=0
pruefe() {
  local text="$1"
  shift
  if "$@"; then echo "ok   $text"; else echo "FAIL $text"; fehler=1; fi
}
scheitert() { ! "$@"; }
