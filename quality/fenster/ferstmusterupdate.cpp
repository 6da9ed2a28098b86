/*
 * Offers the first article inspection reports of one order position for ticking and hands the
 * choice back in two members. AuftragNr and AuftragPos have to be set before the window is shown,
 * since the title and the where conditions are built from them. Once the rows are read, Geladen
 * ticks a proposal; Auswahl_Zulassen judges what the user made of it, and Auswahl_Uebergeben or
 * Auswahl_Abbrechen writes EmpbNummernListe and Abbruch.
 */
#include "quality/fenster/ferstmusterupdate.h"

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "platform/db/query.h"
#include "platform/vcl/messages.h"
#include "quality/daten/dataerstmuster.h"
#include "quality/fenster/ferstmusteruebersicht.h"

TFErstmusterpruefberichtUpdate::TFErstmusterpruefberichtUpdate(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFErstmusterpruefberichtUpdate"), QStringLiteral("Erstmusterprüfberichte ergänzen"),
                     QStringLiteral("Markieren Sie die Erstmusterprüfberichte, die die Daten des Lieferscheins erhalten "
                                    "sollen."));
    Auswahl_Einrichten(true, QString(), QString(), "btn_OK", "btn_Abbrechen");
    btn_Uebernehmen->setText(QStringLiteral("OK"));
    resize(820, 420);
    // Stops before any where or order by: Bedingungen and Reihenfolge supply those parts. Both use
    // the alias ek, so renaming it here breaks them.
    Abfrage_Setzen(QStringLiteral("select ") + T_dataErstmusterpruefbericht::Kopfspalten()
                   + QStringLiteral(" from ERSTMUSTERPRUEFBERICHT_KOPF ek"));
    Schluessel_Setzen(QStringLiteral("ERSTMUSTERPRUEFBERICHT_KOPF"), QStringLiteral("NUMMER"));
    Aktion_Anbieten(Action_Neu, false);
    Aktion_Anbieten(Action_Aendern, false);
    Aktion_Anbieten(Action_Loeschen, false);
    qry_Liste->setObjectName(QStringLiteral("IBQry_EMPB"));
    grd_Liste->setObjectName(QStringLiteral("grd_EMPB"));
    Spalte(QStringLiteral("NUMMER"), QStringLiteral("Erstmusterprüfbericht\nNummer *"));
    Spalte(QStringLiteral("ANLAGE_DATUM"), QStringLiteral("Erstmusterprüfbericht\nAnlagedatum"));
    Spalte(QStringLiteral("ARTIKELNR"), QStringLiteral("Artikelnummer"));
    Spalte(QStringLiteral("AUFTRAGNR"), QStringLiteral("Auftrag\nNummer"));
    Spalte(QStringLiteral("AUFTRAGPOS"), QStringLiteral("Auftrag\nPosition"));
    Spalte(QStringLiteral("LIEFERSCHEINNR"), QStringLiteral("Lieferschein\nNummer"));
    Spalte(QStringLiteral("LIEFERSCHEINPOS"), QStringLiteral("Lieferschein\nPosition"));
    Spalte(QStringLiteral("LIEFERSCHEINDRUCKDATUM"), QStringLiteral("Lieferschein\nDruckdatum"));
    Spalte_Oeffnet(QStringLiteral("NUMMER"),
                   [](const QString& nr) { Erstmusterpruefbericht_Mit_Werten_Oeffnen(nr.toInt()); });
}

TFErstmusterpruefberichtUpdate::~TFErstmusterpruefberichtUpdate() = default;

void TFErstmusterpruefberichtUpdate::doShow()
{
    // Built here and not in the constructor, where AuftragNr and AuftragPos still hold their -1.
    ip_Kopf->SetTitle(QStringLiteral("Erstmusterprüfberichte zu Auftrag ") + QString::number(AuftragNr)
                      + QStringLiteral(", Position ") + QString::number(AuftragPos));
    TFListenfenster::doShow();
}

void TFErstmusterpruefberichtUpdate::Bedingungen(QStringList& Sql, QVariantMap& Werte)
{
    Sql << QStringLiteral("ek.AUFTRAGNR = :iAuftragNr") << QStringLiteral("ek.AUFTRAGPOS = :iAuftragPos");
    Werte.insert(QStringLiteral("iAuftragNr"), AuftragNr);
    Werte.insert(QStringLiteral("iAuftragPos"), AuftragPos);
}

QString TFErstmusterpruefberichtUpdate::Reihenfolge() const
{
    return QStringLiteral("order by ek.NUMMER");
}

void TFErstmusterpruefberichtUpdate::Geladen()
{
    // the reports without a delivery note are the ones to complete
    if (!qry_Liste->active())
        return;
    // The text is trimmed first, so a number of blanks alone counts as no delivery note.
    for (int i = 0; i < qry_Liste->recordCount(); ++i)
        if (grd_Liste->GetAsStringByIndex(i, QStringLiteral("LIEFERSCHEINNR")).trimmed().isEmpty())
            grd_Liste->SetSelectedByIndex(i, true, false);
    // Ends on the first row, found by its own number; an empty list has no row 0 to read it from.
    if (qry_Liste->recordCount() > 0)
        grd_Liste->Locate(QStringLiteral("NUMMER"), grd_Liste->GetAsStringByIndex(0, QStringLiteral("NUMMER")));
    grd_Liste->update();
}

// Refuses an empty selection with a message. Otherwise the first ticked report with a delivery
// note ends the loop, and that one answer covers all: with 7 (no note) and 9 (note 120) ticked,
// the question comes at 9 and OK lets both through. An empty number converts to 0 and raises no
// question.
bool TFErstmusterpruefberichtUpdate::Auswahl_Zulassen()
{
    const QList<TZeile> markiert = Markierte_Zeilen();
    if (markiert.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Bitte treffen Sie eine Auswahl."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return false;
    }
    for (const TZeile& z : markiert)
        if (z.value(QStringLiteral("LIEFERSCHEINNR")).toInt() > 0)
            return mv::vcl::messageDlg(
                       QStringLiteral("Mindestens einer der gewählten Erstmusterprüfberichte enthält bereits "
                                      "Lieferscheindaten.\r\nSollen diese durch die aktuellen Lieferscheindaten ersetzt "
                                      "werden (gilt auch für weitere\r\nbetroffene Erstmusterprüfberichte)?"),
                       mv::vcl::MsgType::Confirmation, mv::vcl::mbOK | mv::vcl::mbCancel)
                   == mv::vcl::mrOk;
    return true;
}

// Relies on Auswahl_Zulassen having refused an empty selection, as the list would otherwise be
// just "()". Each number passes through toInt, so only integers get into the text.
void TFErstmusterpruefberichtUpdate::Auswahl_Uebergeben()
{
    QStringList nummern;
    for (const TZeile& z : Markierte_Zeilen())
        nummern << QString::number(z.value(QStringLiteral("NUMMER")).toInt());
    EmpbNummernListe = QLatin1Char('(') + nummern.join(QLatin1Char(',')) + QLatin1Char(')');
    Abbruch = false;
}

void TFErstmusterpruefberichtUpdate::Auswahl_Abbrechen()
{
    // The result is set before the base class takes over, so no earlier list is left beside
    // Abbruch.
    Abbruch = true;
    EmpbNummernListe.clear();
    TFListenfenster::Auswahl_Abbrechen();
}
