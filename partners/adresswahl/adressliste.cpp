/*
 * Sets up what the address pickers share on top of the list window base. The constructor gives the
 * base's grid, query, transaction and data source their picker names, builds the columns from the
 * list handed in and leads button and double click to the derived class's Uebernehmen. Derived
 * classes ask Hat_Zeilen before they take an address.
 */
#include "partners/adresswahl/adressliste.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "components/grid/dbgrid.h"
#include "core/forms/fensterbau.h"
#include "platform/db/field.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/screen.h"

using fensterbau::benannt;

TAdressListe::TAdressListe(QWidget* owner, const QString& klasse, const QString& titel, const QString& kopftext,
                           const QString& tabelle, const QList<QPair<const char*, QString>>& spalten)
    : TFListenfenster(owner)
{
    Liste_Einrichten(klasse, titel, kopftext);
    Schluessel_Setzen(tabelle, QStringLiteral("NUMMER"));
    Auswahl_Einrichten(false, QString(), QString());
    resize(760, 440);
    // Both names mean the same object from here on: what is done to qry_Adressen is done to
    // qry_Liste.
    ta_Adressen = ta_Liste;
    ta_Adressen->setObjectName(QStringLiteral("ta_Adressen"));
    qry_Adressen = qry_Liste;
    qry_Adressen->setObjectName(QStringLiteral("qry_Adressen"));
    ds_Adressen = ds_Liste;
    ds_Adressen->setObjectName(QStringLiteral("ds_Adressen"));
    grd_Adressen = grd_Liste;
    grd_Adressen->setObjectName(QStringLiteral("grd_Adressen"));
    grd_Adressen->MultiSelect = false;
    for (const auto& [feld, titel] : spalten)
        Spalte(QLatin1String(feld), titel);
    // a picker deletes nothing and exports nothing
    for (QAction* a : {Action_Loeschen, Action_Exportieren, Action_GridExport})
        Aktion_Anbieten(a, false);
    lbl_Liste = benannt(new QLabel(pnl_Filter), "lbl_Liste");
    Filterzeile_Neu()->addWidget(lbl_Liste);

    // the picker's own taking over (with its note on an empty list)
    disconnect(Action_Uebernehmen, &QAction::triggered, this, nullptr);
    // Must follow the disconnect, which would otherwise drop this connection as well.
    connect(Action_Uebernehmen, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { Uebernehmen(); }); });
    grd_Adressen->OnDblClick = [this](mv::comp::TwowCustomDBGrid&) { mv::vcl::guarded([this] { Uebernehmen(); }); };
}

TAdressListe::~TAdressListe() = default;

QString TAdressListe::Aktuelle_Nummer() const
{
    // An unopened query counts as an empty list, and no field is read from it.
    if (!Hat_Zeilen())
        return QString();
    return qry_Adressen->fieldByName(QStringLiteral("NUMMER")).asString();
}

bool TAdressListe::Hat_Zeilen() const
{
    return qry_Adressen->active() && !qry_Adressen->isEmpty();
}
