/*
 * Drives windows of the installed program through its menus, with clicks and keystrokes, and hands
 * back the opened form or the path of a new PDF. When a window on the way does not open, a test
 * failure is recorded and null or an empty string returned, so callers check the result first.
 * Only the helpers for the article and the board start the program; printing the papers needs it
 * running already.
 */
#include "tests/e2e/haende_werkstatt.h"

#include <QLineEdit>
#include <QPushButton>

#include "articles/artikelform/fartikel.h"
#include "disposition/fertuebersicht/ffertaufdru.h"
#include "disposition/lagerauf/flagerauf.h"
#include "planning/board/fplantafel.h"
#include "planning/board/fplantafelstart.h"
#include "platform/vcl/messages.h"
#include "tests/e2e/haende.h"

namespace mv::e2e {

using namespace haende;

TFArtikel* HaendeWerkstatt::artikelOeffnen(const QString& Artikel)
{
    starten();
    menue({QStringLiteral("Stammdaten"), QStringLiteral("Artikel")});
    auto* f = fenster<TFArtikel>();
    if (!f) {
        ADD_FAILURE() << "kein Artikelformular";
        return nullptr;
    }
    klicken(f->edt_Artikelnummer);
    // Ctrl+A selects what the field holds, so the typed number replaces it instead of being added
    // to it.
    taste(Qt::Key_A, Qt::ControlModifier);
    tippen(Artikel);
    taste(Qt::Key_Return);
    return f;
}

QString HaendeWerkstatt::papiereDrucken(int Fertigungsauftrag)
{
    menue({QStringLiteral("Fertigung"), QStringLiteral("Fertigungsaufträge bearbeiten")});
    auto* auftrag = fenster<TFLagerAuf>();
    if (!auftrag) {
        ADD_FAILURE() << "kein Fertigungsauftrag";
        return QString();
    }
    klicken(auftrag->ed_AuftragNr);
    tippen(QString::number(Fertigungsauftrag));
    klicken(auftrag->btnAktualisieren);
    // Counted before printing, so that a PDF of an earlier print is not returned as this one.
    const int vorher = int(pdfDateien().size());
    m_dialog = [](mv::vcl::Form& d) {
        if (auto* druck = qobject_cast<TFFertAufDru*>(&d)) {
            klicken(druck->BtAlle);
            klicken(druck->BtDrucken);
            klicken(druck->BtEnde);
        }
    };
    m_boxen.answer(mv::vcl::mrYes);
    klicken(auftrag->btnDrucken);
    m_dialog = nullptr;
    return pdfDateien().size() > vorher ? pdfDateien().last() : QString();
}

TFPlantafel* HaendeWerkstatt::tafelOeffnen()
{
    // Comes before starten(), so that the settings are in place when the program comes up.
    plantafelEinrichten(m_ini);
    starten();
    menue({QStringLiteral("Fertigung"), QStringLiteral("Plantafel (manuelle Planung)")});
    auto* start = fenster<TFPlantafelStart_MV>();
    if (!start) {
        ADD_FAILURE() << "kein Plantafel-Start";
        return nullptr;
    }
    klicken(start->btn_StartPlantafelBearbeitung);
    return fenster<TFPlantafel>();
}

} // namespace mv::e2e
