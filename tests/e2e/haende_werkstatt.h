#pragma once
// What the hands tests of the article, production and planning windows
// share: an article opened in its form, the papers of a production order
// printed, the planning board opened in edit mode, each through the menus
// as a user does it.
#include <QString>

#include "tests/e2e/installation.h"

class TFArtikel;
class TFPlantafel;

namespace mv::e2e {

class HaendeWerkstatt : public Installation {
protected:
    // the program started, "Stammdaten › Artikel", the number typed into
    // the article number and Enter
    TFArtikel* artikelOeffnen(const QString& Artikel);
    // "Fertigung › Fertigungsaufträge bearbeiten", the order typed and
    // shown, "Drucken" with every position (the one not disposed yet printed
    // all the same); the path of the PDF, empty when nothing was printed.
    // The order's window stays open.
    QString papiereDrucken(int Fertigungsauftrag);
    // the board's settings in place, the program started, the board opened
    // through its start dialog in edit mode
    TFPlantafel* tafelOeffnen();
};

} // namespace mv::e2e
