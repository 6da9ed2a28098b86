/*
 * Shows the stored report objects in a grid and lets the user pick one. Typing in the filter,
 * changing the sort order or pressing the refresh button rebuilds one SQL statement from the
 * current controls and reopens the list query. Accepting a row first hands its number, a display
 * text and the report file to the selection mechanism, then ends the dialog with mrOk. Cancelling
 * withdraws the selection and ends it with mrCancel.
 */
#include "output/reports/freportobjekteliste.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/globals.h"
#include "core/forms/fensterbau.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "core/launcher/formuebergabe.h"

using fensterbau::benannt;

TFReportObjekteListe::TFReportObjekteListe(QWidget* owner) : TFQuorForm(owner)
{
    setObjectName(QStringLiteral("FReportObjekteListe"));
    setClassName(QStringLiteral("TFReportObjekteListe"));
    setCaption(QStringLiteral("Verfügbare Reporte"));
    resize(700, 500);
    auto* v = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, QStringLiteral("Verfügbare Reporte"),
                               QStringLiteral("Wählen Sie den gewünschten Report aus, den Sie verwenden möchten."), 50);
    v->addWidget(ip_Kopf);
    // Created without a parent; addLayout below passes it to the outer layout, which then owns it.
    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("Reportdatei%"), this));
    ed_Filter = benannt(new QLineEdit(this), "ed_Filter");
    filter->addWidget(ed_Filter);
    rg_Sortierung = fensterbau::sortierung(this, filter, {"Reportdatei", "Reporttitel", "Bereich"}, 0);
    btn_Aktualisieren = benannt(new QPushButton(QStringLiteral("Aktualisieren"), this), "btn_Aktualisieren");
    filter->addWidget(btn_Aktualisieren);
    v->addLayout(filter);

    qry_Liste = benannt(new mv::db::Query(this), "qry_Liste");
    ds_Liste = new mv::db::DataSource(this);
    ds_Liste->setDataSet(qry_Liste);
    // The column headed Reporttitel is filled from REPORTNAME, the same field that Uebernehmen
    // reads as the title.
    grd_Liste = fensterbau::gitter(this, "grd_Liste", ds_Liste,
                                   {{"BEREICH", QStringLiteral("Bereich")},
                                    {"REPORTDATEI", QStringLiteral("Reportdatei")},
                                    {"REPORTNAME", QStringLiteral("Reporttitel")}});
    v->addWidget(grd_Liste, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    btn_Uebernehmen = benannt(new QPushButton(QStringLiteral("Übernehmen"), this), "btn_Uebernehmen");
    btn_Abbrechen = benannt(new QPushButton(QStringLiteral("Abbrechen"), this), "btn_Abbrechen");
    knoepfe->addWidget(btn_Uebernehmen);
    knoepfe->addWidget(btn_Abbrechen);
    v->addLayout(knoepfe);
    setCancelButton(btn_Abbrechen);

    // textChanged reruns the query on each edit, also when code sets the text. Return reloads even
    // when the text is unchanged.
    connect(ed_Filter, &QLineEdit::textChanged, this, [this] { Liste_Aufbauen(); });
    connect(ed_Filter, &QLineEdit::returnPressed, this, [this] { Liste_Aufbauen(); });
    connect(rg_Sortierung, &QButtonGroup::idClicked, this, [this] { Liste_Aufbauen(); });
    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { Liste_Aufbauen(); });
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { Uebernehmen(); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { Abbrechen(); });
    grd_Liste->OnDblClick = [this](mv::comp::TwowCustomDBGrid&) { Uebernehmen(); };
}

TFReportObjekteListe::~TFReportObjekteListe() = default;

void TFReportObjekteListe::FormCreate()
{
    // The constructor only builds and wires the controls; the first query runs here.
    Liste_Aufbauen();
}

void TFReportObjekteListe::Liste_Aufbauen()
{
    if (!_dataGlobal)
        return;
    // Closed first because the SQL of the query is replaced below.
    qry_Liste->close();
    // Only the first run finds no transaction and attaches the query to the main transaction and
    // database; later runs keep that binding.
    if (!qry_Liste->transaction()) {
        qry_Liste->setTransaction(_dataGlobal->hauptTransaktion());
        qry_Liste->setDatabase(_dataGlobal->hauptDatenbank());
    }
    // Rows numbered zero or below never appear in the list.
    QStringList sql{QStringLiteral("select O.*"), QStringLiteral("from Reportobjekte O"), QStringLiteral("where O.Nummer > 0")};
    const QString filter = ed_Filter->text().trimmed();
    // Both sides are upper-cased, so case does not matter: "abc" also finds "ABC". Blank input
    // adds no condition and lists all files.
    if (!filter.isEmpty())
        sql << QStringLiteral("and upper(O.ReportDatei)") + _dataGlobal->_Filter_Bedingung(filter.toUpper(), true, false, true);
    // The ids follow the button order: 1 sorts by title, then file, then area. The default covers
    // id 0 as well as -1, which QButtonGroup returns when nothing is checked.
    switch (rg_Sortierung->checkedId()) {
    case 1: sql << QStringLiteral("order by O.Reportname, O.Reportdatei, O.Bereich"); break;
    case 2: sql << QStringLiteral("order by O.Bereich, O.Reportdatei, O.Reportname"); break;
    default: sql << QStringLiteral("order by O.Reportdatei, O.Reportname, O.Bereich"); break;
    }
    qry_Liste->setSql(T_dataGlobal::_SQL_Anfuehrungszeichen(sql.join(QStringLiteral("\r\n"))));
    _Ergebnis_Zeigen(_dataGlobal->_DatasetOpen(qry_Liste, QStringLiteral("Problem beim Ermitteln der Reportobjekte")), QStringLiteral("_DatasetOpen"));
}

void TFReportObjekteListe::Uebernehmen()
{
    // With no row to take, the dialog stays open and no selection is handed over.
    if (!qry_Liste->active() || qry_Liste->isEmpty())
        return;
    GewaehlterTitel = qry_Liste->fieldByName(QStringLiteral("REPORTNAME")).asString();
    const QString datei = qry_Liste->fieldByName(QStringLiteral("REPORTDATEI")).asString();
    _Auswahl_Geben(this, TAuswahl(qry_Liste->fieldByName(QStringLiteral("NUMMER")).asString(),
                                  GewaehlterTitel + QStringLiteral(" \\ ") + datei, datei));
    setModalResult(mv::vcl::mrOk);
}

void TFReportObjekteListe::Abbrechen()
{
    _Auswahl_Zuruecknehmen(this);
    setModalResult(mv::vcl::mrCancel);
}
