/*
 * Lists the complaints whose original is a given order position and returns the complaint order
 * number of the chosen row. The order and position are properties set after construction, so the
 * title is built in doShow and the values enter the query through Bedingungen. The button and the
 * column title share one path, Uebernehmen.
 */
#include "quality/fenster/freklauswahl.h"

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/forms/fensterbau.h"
#include "core/launcher/formuebergabe.h"
#include "platform/db/query.h"

TFReklAuswahl::TFReklAuswahl(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFReklAuswahl"), QStringLiteral("Reklamationsaufträge"),
                     QStringLiteral("Auflistung der zum angegebenen Originalauftrag erfassten Reklamationsaufträge. Durch "
                                    "Klick auf den Spaltentitel 'Auftrag' -> 'Nummer *' öffnen Sie den zugehörigen "
                                    "Reklamationsauftrag."));
    Auswahl_Einrichten(false, QString(), QStringLiteral("Zu dieser Auftragsposition gibt es keine Reklamationsaufträge."));
    resize(760, 420);
    _Auswahl_Zuruecknehmen(this);
    Abfrage_Setzen(QStringLiteral("select R.NUMMER, R.AUFTRAGNR, R.POS, R.DATUM, R.PROBLEM from REKLAMATION R"));
    Schluessel_Setzen(QStringLiteral("REKLAMATION"), QStringLiteral("NUMMER"));
    Aktion_Anbieten(Action_Neu, false);
    Aktion_Anbieten(Action_Aendern, false);
    Aktion_Anbieten(Action_Loeschen, false);
    qry_Liste->setObjectName(QStringLiteral("QReklamationen"));
    grd_Liste->setObjectName(QStringLiteral("grdReklamationen"));
    Spalte(QStringLiteral("AUFTRAGNR"), QStringLiteral("Auftrag\nNummer *"));
    Spalte(QStringLiteral("POS"), QStringLiteral("Auftrag\nPosition"));
    Spalte(QStringLiteral("DATUM"), QStringLiteral("Reklamation\nDatum"));
    Spalte(QStringLiteral("PROBLEM"), QStringLiteral("Reklamation\nProblem"), 60);
    // The record number stays in the list as its key but is hidden, because the user works with
    // order and position.
    Spalte(QStringLiteral("NUMMER"), QString())->SetVisible(false);
    // The handler ignores its argument, since Auswahl_Uebergeben takes the order number from the
    // current row.
    fensterbau::titelOeffnet(grd_Liste, QStringLiteral("AUFTRAGNR"), [this](const QString&) { Uebernehmen(); });
}

TFReklAuswahl::~TFReklAuswahl() = default;

// AuftragNr and AuftragPos are still -1 in the constructor, so the title can't be set there. Order
// 26100, position 2 gives "Reklamationsaufträge zu Auftrag 26100, Position 2".
void TFReklAuswahl::doShow()
{
    const QString titel = QStringLiteral("Reklamationsaufträge zu Auftrag ") + QString::number(AuftragNr)
                          + QStringLiteral(", Position ") + QString::number(AuftragPos);
    setCaption(titel);
    ip_Kopf->SetTitle(titel);
    TFListenfenster::doShow();
}

// Both conditions are needed: the order number alone would also bring complaints about its other
// positions.
void TFReklAuswahl::Bedingungen(QStringList& Sql, QVariantMap& Werte)
{
    Sql << QStringLiteral("R.ORIGINALAUFTRAGNR = :iAuftragNr") << QStringLiteral("R.ORIGINALPOS = :iPos");
    Werte.insert(QStringLiteral("iAuftragNr"), AuftragNr);
    Werte.insert(QStringLiteral("iPos"), AuftragPos);
}

QString TFReklAuswahl::Reihenfolge() const
{
    return QStringLiteral("order by R.AUFTRAGNR, R.POS");
}

void TFReklAuswahl::Auswahl_Uebergeben()
{
    // the complaint order, not the record
    _Auswahl_Geben(this, TAuswahl(Aktuelle_Zeile().value(QStringLiteral("AUFTRAGNR")).toString()));
}
