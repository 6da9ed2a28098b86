/*
 * Turns the inherited list window into a view of DOKUMENTE_RAVE. The constructor supplies the
 * select, sort order and columns, Bedingungen narrows the rows to one form number and record key,
 * and doShow refreshes the list on showing. Bedingungen reads FormularNr and SatzID when it is
 * called, so both must be set before the window is shown.
 */
#include "core/notices/ravedokument_historie.h"

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/notices/dialograhmen.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

TFRaveDokument_Historie::TFRaveDokument_Historie(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten("TFRaveDokument_Historie", "Druck-Historie", "Übersicht der Druck-Historie.");
    setFormStyle(mv::vcl::FormStyle::Normal);
    setPosition(mv::vcl::FormPosition::ScreenCenter);
    dialograhmen::fenster(*this);
    resize(760, 420);
    Abfrage_Setzen("select * from DOKUMENTE_RAVE");
    Sortierung("Datum/Zeit", "DATUMABLAGE desc");
    Spalte("DATEINAME", "Bericht");
    Spalte("AUSGABE", "Ausgabe");
    Spalte("BEARBEITER", "Bearbeiter");
    Spalte("DATUMABLAGE", "Datum/Zeit");
    Spalte("EMAIL", "Email/Fax");
    const std::pair<QObject*, const char*> namen[] = {{ip_Kopf, "ipKopf"},     {grd_Liste, "grdHistorie"},
                                                      {ip_Fuss, "ipFuss"},     {ta_Liste, "ta_Historie"},
                                                      {qry_Liste, "qryHistorie"}, {ds_Liste, "dsHistorie"}};
    for (auto [o, name] : namen)
        o->setObjectName(QLatin1String(name));
    pnl_Filter->hide();
    Aktion_Anbieten(Action_Exportieren, false);
    Aktion_Anbieten(Action_GridExport, false);
}

void TFRaveDokument_Historie::Bedingungen(QStringList& Sql, QVariantMap& Werte)
{
    // The placeholder names must match the keys put into Werte below. Binding keeps a quote inside
    // SatzID from changing the statement.
    Sql << QStringLiteral("FORMULARNR = :iFORMULARNR and SATZID = :iSATZID");
    Werte.insert(QStringLiteral("iFORMULARNR"), FormularNr);
    Werte.insert(QStringLiteral("iSATZID"), SatzID);
}

void TFRaveDokument_Historie::doShow()
{
    // Refreshed before the base class shows the window, so the rows belong to the current keys.
    Aktualisieren();
    TFListenfenster::doShow();
}
