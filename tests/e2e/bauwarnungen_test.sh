#!/usr/bin/env bash
# The warning check of ./scripts/test.sh (bauwarnungen): the compiler's
# warnings in our sources and the build system's own (AutoMoc, CMake) fail
# the run, Debian's do not, and a clean build's output shows none.
source "$(dirname "$0")/../../scripts/common.sh"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
source "$(dirname "$0")/pruefen.sh"
enthaelt() { grep -qF -- "$2" <<<"$1"; }
fehlt() { ! grep -qF -- "$2" <<<"$1"; }

pruefe "test.sh checks the output of configure and build" \
  grep -q '^warnings="$(bauwarnungen "$configure_log" "$build_log")"' "$ROOT/scripts/test.sh"

cat > "$tmp/sauber.log" <<'LOG'
-- Configuring done
[1/3] Automatic MOC for target mv_x
[2/3] Building CXX object x/CMakeFiles/mv_x.dir/unity_0.cpp.o
[3/3] Linking CXX executable bin/mv_x
LOG
pruefe "a clean build shows no warning" test -z "$(bauwarnungen "$tmp/sauber.log")"

cat > "$tmp/konfiguration.log" <<'LOG'
CMake Warning (dev) at /usr/lib/x86_64-linux-gnu/cmake/Qt6/Qt6Config.cmake:10 (message):
  Debian's

CMake Warning at tests/CMakeLists.txt:3 (message):
  ours

-- Configuring done
LOG
cat > "$tmp/bau.log" <<'LOG'
[1/4] Automatic MOC for target mv_admin_basisdaten_fenster_tests
AutoMoc warning
---------------
"SRC:/admin/basisdaten/tests/materialfenster_test.cpp"
includes the moc file "materialfenster_test.moc", but does not contain a Q_OBJECT macro.

AutoMoc: /src/admin/basisdaten/tests/materialfenster_test.cpp:0:1: note: No relevant classes found.
[2/4] Building CXX object a/CMakeFiles/a.dir/a.cpp.o
/src/a/a.cpp:12:5: warning: unused variable 'x' [-Wunused-variable]
/usr/include/x86_64-linux-gnu/qt6/QtCore/qglobal.h:1:1: warning: Debian's header
[3/4] Building CXX object b/CMakeFiles/b.dir/b.cpp.o
/src/a/a.cpp:12:5: warning: unused variable 'x' [-Wunused-variable]
LOG
w="$(bauwarnungen "$tmp/konfiguration.log" "$tmp/bau.log")"
pruefe "AutoMoc's warning with its file" enthaelt "$w" '"SRC:/admin/basisdaten/tests/materialfenster_test.cpp"'
pruefe "CMake's warning about our files" enthaelt "$w" "CMake Warning at tests/CMakeLists.txt:3"
pruefe "not CMake's about Debian's files" fehlt "$w" "Qt6Config.cmake"
pruefe "the compiler's in our sources, each place once" test "$(grep -c "a.cpp:12:5: warning" <<<"$w")" -eq 1
pruefe "not the compiler's in Debian's headers" fehlt "$w" "qglobal.h"
pruefe "not AutoMoc's notes" fehlt "$w" "No relevant classes"
exit $fehler
