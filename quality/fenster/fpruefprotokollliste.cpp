/*
 * Lets the user tick inspection protocol masters and passes their record numbers to an article's
 * inspection plan. The constructor only sets up the inherited list window with its query, key,
 * columns and tick mode. Auswahl_Zulassen and Auswahl_Uebergeben both work on Markierte_Zeilen,
 * the first refusing an empty choice, the second collecting the numbers.
 */
#include "quality/fenster/fpruefprotokollliste.h"

#include <QStringList>

#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "platform/db/query.h"
#include "platform/vcl/messages.h"
#include "quality/fenster/fartikelpruefplan.h"

TFPruefprotokoll_Liste2::TFPruefprotokoll_Liste2(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFPruefprotokoll_Liste2"), QStringLiteral("Liste der Prüfprotokolle"),
                     QStringLiteral("Bitte wählen Sie ein oder mehrere Prüfprotokolle aus."));
    Auswahl_Einrichten(true, QString(), QStringLiteral("Es wurde kein Prüfprotokoll markiert."));
    setCaption(QStringLiteral("Liste der Prüfprotokolle"));
    resize(640, 420);
    Abfrage_Setzen(QStringLiteral("select SATZNUMMER, PRUEFPROTOKOLLNUMMER, BEZEICHNUNG, DRUCKEN_FA, REPORT "
                                  "from PRUEFPROTOKOLL_STAMM"),
                   QStringLiteral("SATZNUMMER > 0"));
    Schluessel_Setzen(QStringLiteral("PRUEFPROTOKOLL_STAMM"), QStringLiteral("SATZNUMMER"));
    // Nothing is created or changed here: this window only picks masters.
    Aktion_Anbieten(Action_Neu, false);
    Aktion_Anbieten(Action_Aendern, false);
    Aktion_Anbieten(Action_Loeschen, false);
    qry_Liste->setObjectName(QStringLiteral("IBQry_Pruefprotokolle"));
    grd_Liste->setObjectName(QStringLiteral("grd_Pruefprotokolle"));
    Spalte(QStringLiteral("PRUEFPROTOKOLLNUMMER"), QStringLiteral("Prüfprotokoll-\nNummer"));
    Spalte(QStringLiteral("BEZEICHNUNG"), QStringLiteral("Bezeichnung"), 50);
    Spalte(QStringLiteral("DRUCKEN_FA"), QStringLiteral("Drucken"))
        ->SetDisplayType(mv::comp::TwowDBGridDisplay::wowColumnCheckBox);
    // Hidden, but it has to stay in the select: it is the list's key and the value
    // Auswahl_Uebergeben reads from each ticked row.
    Spalte(QStringLiteral("SATZNUMMER"), QString())->SetVisible(false);
}

TFPruefprotokoll_Liste2::~TFPruefprotokoll_Liste2() = default;

QString TFPruefprotokoll_Liste2::Reihenfolge() const
{
    return QStringLiteral("order by PRUEFPROTOKOLLNUMMER");
}

bool TFPruefprotokoll_Liste2::Auswahl_Zulassen()
{
    if (!Markierte_Zeilen().isEmpty())
        return true;
    mv::vcl::messageDlg(QStringLiteral("Es wurde kein Prüfprotokoll markiert."), mv::vcl::MsgType::Information,
                        mv::vcl::mbOK);
    return false;
}

void TFPruefprotokoll_Liste2::Auswahl_Uebergeben()
{
    QStringList nummern;
    for (const TZeile& z : Markierte_Zeilen())
        nummern << z.value(QStringLiteral("SATZNUMMER")).toString();
    // The QPointer turns null when the plan window is destroyed while this list is still open; the
    // choice is then dropped.
    if (PArtikel_Pruefplan)
        PArtikel_Pruefplan->_Protokolle_Uebernehmen(nummern);
}
