#!/usr/bin/env bash
# Makes the pictures of the user guide again (docs/guide/bilder/*.png): builds
# the test program mv_e2e_bilder and lets it open each window of the list in
# tests/e2e/bilder.h through the menus of the installed program, as DEMO with
# the demo firm, offscreen on a screen of 1280×800 pixels; a picture shows
# the main window as it opens on that screen (so it is smaller than the
# screen) with the window maximised in it, a dialog at its own size. Run it
# after a window changed and commit the pictures.
#   ./scripts/bilder.sh
source "$(dirname "$0")/common.sh"
install_packages
build mv_e2e_bilder
ziel="$ROOT/docs/guide/bilder"
mkdir -p "$ziel"
# run in the programs' folder, as CTest runs it (it finds the checkout from there)
cd "$BUILD_DIR/bin"
MV_BILDER_ORDNER="$ziel" QT_QPA_PLATFORM=offscreen ./mv_e2e_bilder --gtest_filter='Bilder.*:Leitfaden.*'
echo "== Bilder in $ziel: $(find "$ziel" -name '*.png' | wc -l) Dateien, $(du -sh "$ziel" | cut -f1)"
