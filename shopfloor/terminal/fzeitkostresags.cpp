/*
 * Shows the operations of one part's work plan and remembers the work centre of the picked one.
 * The base list window does the loading and display; the overrides here supply the part condition,
 * the button state and the result. The caller sets the part first, then shows the window, then
 * reads Gewaehlte_Kostenstelle.
 */
#include "shopfloor/terminal/fzeitkostresags.h"

#include <QPushButton>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

TFZeitKostResAGs::TFZeitKostResAGs(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFZeitKostResAGs"), QStringLiteral("Arbeitsgänge"),
                     QStringLiteral("Die angegebene Kostenstelle ist nicht im Arbeitsplan des entsprechenden Teils "
                                    "enthalten. Bitte wählen Sie die entsprechende Kostenstelle im Arbeitsplan aus."));
    ip_Kopf->setObjectName(QStringLiteral("ip_Header"));
    Auswahl_Einrichten(false, QStringLiteral("KOSTST"), QString(), "btnUebernehmen", "btnAbbrechen");
    Abfrage_Setzen(QStringLiteral("select k.* from KOSTRES k"));
    Schluessel_Setzen(QStringLiteral("KOSTRES"), QStringLiteral("NUMMER"));
    // NUMMER settles ties: two operations that share position 10 still appear in a fixed order.
    Sortierung(QStringLiteral("Arbeitsgang"), QStringLiteral("k.AGPOS, k.NUMMER"));
    Aktion_Anbieten(Action_Loeschen, false);
    zDesignCategoryName = QStringLiteral("STANDARD");
    qry_Liste->setObjectName(QStringLiteral("qryGetKostResAg"));
    ta_Liste->setObjectName(QStringLiteral("ta_View"));
    grd_Liste->setObjectName(QStringLiteral("dbGridKostres"));
    Spalte(QStringLiteral("AGPOS"), QStringLiteral("Arbeitsgang-~position"));
    Spalte(QStringLiteral("KOSTST"), QStringLiteral("Kostenstelle"));
    Spalte(QStringLiteral("ARBGANG"), QStringLiteral("Arbeitsgang"), 40);
    Spalte(QStringLiteral("RZEIT"), QStringLiteral("Rüsten"))->SetFormatString(QStringLiteral("0"));
    Spalte(QStringLiteral("FZEIT"), QStringLiteral("Fertigen"))->SetFormatString(QStringLiteral("0"));
    Spalte(QStringLiteral("ERLEDIGT"), QStringLiteral("Erledigt"));
    resize(720, 420);
}

// The part id is stored before the refresh because Bedingungen binds it into the query. Clearing
// m_kostenstelle keeps a choice made for an earlier part from being read as the answer for this
// one.
void TFZeitKostResAGs::_Arbeitsgaenge_einstellen(int TeileId)
{
    m_teileId = TeileId;
    m_kostenstelle = 0;
    Aktualisieren();
}

void TFZeitKostResAGs::Bedingungen(QStringList& Sql, QVariantMap& Werte)
{
    Sql << QStringLiteral("k.TEILEID = :TEILEID");
    Werte.insert(QStringLiteral("TEILEID"), m_teileId);
}

void TFZeitKostResAGs::Geladen()
{
    // "Übernehmen" only with operations to pick
    if (btn_Uebernehmen)
        btn_Uebernehmen->setEnabled(!qry_Liste->isEmpty());
}

// The caller sets the caption after construction, so the header panel can take it over only when
// the window is shown.
void TFZeitKostResAGs::doShow()
{
    ip_Kopf->SetTitle(caption());
    TFListenfenster::doShow();
}

// An empty or non-numeric KOSTST becomes 0, which the caller reads as nothing picked.
void TFZeitKostResAGs::Auswahl_Uebergeben()
{
    m_kostenstelle = Aktuelle_Zeile().value(QStringLiteral("KOSTST")).toInt();
}

// The result is reset before the base class ends the selection, so a cancelled window reports 0.
void TFZeitKostResAGs::Auswahl_Abbrechen()
{
    m_kostenstelle = 0;
    TFListenfenster::Auswahl_Abbrechen();
}
