#!/usr/bin/env bash
# cmake/MvTestSuites.cmake on a program that lists its suites: the long ones
# and the ones that run alone get a CTest test each, the short ones share
# "<program>.kurz" (times from the cost file, else half a second a test).
set -u
cmake_exe="$1"
skript="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fehler=0
pruefe() {  # pruefe TEXT COMMAND...
  local text="$1"; shift
  if "$@"; then echo "ok: $text"; else echo "FAILED: $text"; fehler=1; fi
}

# a program with the suites given (NAME:NUMBER_OF_TESTS ...)
programm() {
  local datei="$tmp/$1"; shift
  {
    echo '#!/usr/bin/env bash'
    echo 'cat <<LISTE'
    for s in "$@"; do
      echo "${s%%:*}."
      for i in $(seq 1 "${s##*:}"); do echo "  Fall$i"; done
    done
    echo 'LISTE'
  } > "$datei"
  chmod +x "$datei"
}

# runs the script for program $1 with serial suites $2; prints its CTest file
liste() {
  : > "$tmp/includer.cmake"
  touch -d '1 hour ago' "$tmp/includer.cmake" "$tmp/kosten.txt"
  rm -f "$tmp/out.cmake"
  "$cmake_exe" -DNAME="$1" -DEXE="$tmp/$1" -DWORKDIR="$tmp" -DOUT="$tmp/out.cmake" -DTIMEOUT=10 \
    -DSERIAL_SUITES="$2" -DINCLUDER="$tmp/includer.cmake" -DKOSTEN="$tmp/kosten.txt" -DENV="A=1" \
    -P "$skript" >/dev/null || echo "the script failed"
  cat "$tmp/out.cmake"
}

cat > "$tmp/kosten.txt" <<'K'
# times
Lang 10.0
Kurz 0.5
Seriell 0.3
K
programm prog Lang:4 Kurz:3 Neu:1 Viele:8 Seriell:2
out="$(liste prog Seriell)"
pruefe "a long suite runs alone" grep -q 'add_test(\[=\[Lang\]=\] .* \[=\[--gtest_filter=Lang\.\*\]=\])' <<<"$out"
pruefe "it keeps its cost and its timeout per test" grep -q 'Lang\]=\] PROPERTIES .* TIMEOUT 40 COST 10\.0 ' <<<"$out"
pruefe "an unknown suite of many tests is estimated long" grep -q 'Viele\]=\] PROPERTIES .* TIMEOUT 80 COST 5 ' <<<"$out"
pruefe "a suite that runs alone stays alone, short or not" grep -q 'Seriell\]=\] PROPERTIES .* RUN_SERIAL TRUE' <<<"$out"
pruefe "the short ones, known or estimated, share one process" \
  grep -q 'add_test(\[=\[prog\.kurz\]=\] .* \[=\[--gtest_filter=Kurz\.\*:Neu\.\*\]=\])' <<<"$out"
pruefe "its cost and timeout are the sums of theirs" grep -q 'prog\.kurz\]=\] PROPERTIES .* TIMEOUT 40 COST 1\.5 ' <<<"$out"
pruefe "no short suite has a test of its own" test "$(grep -c '^add_test' <<<"$out")" = 4

echo "prog.kurz 0.9" >> "$tmp/kosten.txt"
out="$(liste prog Seriell)"
pruefe "the shared process's own time of the last run is its cost" grep -q 'prog\.kurz\]=\] PROPERTIES .* COST 0\.9 ' <<<"$out"

programm allein Lang:4 Kurz:3
out="$(liste allein '')"
pruefe "a single short suite keeps its name" \
  grep -q 'add_test(\[=\[Kurz\]=\] .* \[=\[--gtest_filter=Kurz\.\*\]=\])' <<<"$out"
pruefe "and its cost" grep -q 'Kurz\]=\] PROPERTIES .* TIMEOUT 30 COST 0\.5 ' <<<"$out"
exit $fehler
