#!/usr/bin/env bash
# Writes cmake/testkosten.txt from the times of the last run of all tests in
# the build tree (run it after scripts/test.sh on a machine like CI's). A
# suite that ran inside its program's "<program>.kurz" has no time of its
# own in the run: its line of the file before is kept, so that it stays
# among the short ones.
source "$(dirname "$0")/common.sh"
daten="$BUILD_DIR/Testing/Temporary/CTestCostData.txt"
[ -f "$daten" ] || { echo "no test run in $BUILD_DIR" >&2; exit 1; }
ziel="$ROOT/cmake/testkosten.txt"
{
  sed -n '1,/^[^#]/{/^#/p}' "$ziel"
  {
    awk 'NF == 3 { printf "%s %.1f\n", $1, $3 }' "$daten"
    awk 'NR == FNR { if (NF == 3) neu[$1] = 1; next } !/^#/ && NF == 2 && !($1 in neu)' "$daten" "$ziel"
  } | sort -k2 -n -r
} > "$ziel.neu"
mv "$ziel.neu" "$ziel"
echo "$(grep -vc '^#' "$ziel") tests in $ziel"
