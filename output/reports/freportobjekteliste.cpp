#include "output/reports/freportobjekteliste.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/globals.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

TFReportObjekteListe::TFReportObjekteListe(QWidget* owner) : TFQuorForm(owner)
{
    setObjectName(QStringLiteral("FReportObjekteListe"));
    setClassName(QStringLiteral("TFReportObjekteListe"));
    setCaption(QStringLiteral("Verfügbare Reporte"));
    resize(700, 500);
    auto* v = new QVBoxLayout(this);
    ip_Kopf = new mv::comp::TInfoPanel(this);
    ip_Kopf->setObjectName(QStringLiteral("ip_Kopf"));
    ip_Kopf->ApplyPanelTypDefaults(mv::comp::TPanelTyp::ptStaticPanel);
    ip_Kopf->SetTitle(QStringLiteral("Verfügbare Reporte"));
    ip_Kopf->SetCaption(QStringLiteral("Wählen Sie den gewünschten Report aus, den Sie verwenden möchten."));
    ip_Kopf->setMinimumHeight(50);
    v->addWidget(ip_Kopf);
    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("Reportdatei%"), this));
    ed_Filter = new QLineEdit(this);
    ed_Filter->setObjectName(QStringLiteral("ed_Filter"));
    filter->addWidget(ed_Filter);
    rg_Sortierung = new QButtonGroup(this);
    rg_Sortierung->setObjectName(QStringLiteral("rg_Sortierung"));
    int i = 0;
    for (const char* t : {"Reportdatei", "Reporttitel", "Bereich"}) {
        auto* r = new QRadioButton(QString::fromUtf8(t), this);
        rg_Sortierung->addButton(r, i++);
        filter->addWidget(r);
    }
    rg_Sortierung->button(0)->setChecked(true);
    btn_Aktualisieren = new QPushButton(QStringLiteral("Aktualisieren"), this);
    btn_Aktualisieren->setObjectName(QStringLiteral("btn_Aktualisieren"));
    filter->addWidget(btn_Aktualisieren);
    v->addLayout(filter);

    qry_Liste = new mv::db::Query(this);
    qry_Liste->setObjectName(QStringLiteral("qry_Liste"));
    ds_Liste = new mv::db::DataSource(this);
    ds_Liste->setDataSet(qry_Liste);
    grd_Liste = new mv::comp::TwowDBGrid(this);
    grd_Liste->setObjectName(QStringLiteral("grd_Liste"));
    for (auto [f, t] : {std::pair{"BEREICH", "Bereich"}, std::pair{"REPORTDATEI", "Reportdatei"},
                        std::pair{"REPORTNAME", "Reporttitel"}}) {
        mv::comp::TwowDBGridColumn* c = grd_Liste->Columns().Add();
        c->SetFieldName(QLatin1String(f));
        c->SetTitle(QString::fromUtf8(t));
    }
    grd_Liste->SetDataSource(ds_Liste);
    v->addWidget(grd_Liste, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    btn_Uebernehmen = new QPushButton(QStringLiteral("Übernehmen"), this);
    btn_Uebernehmen->setObjectName(QStringLiteral("btn_Uebernehmen"));
    btn_Abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    btn_Abbrechen->setObjectName(QStringLiteral("btn_Abbrechen"));
    knoepfe->addWidget(btn_Uebernehmen);
    knoepfe->addWidget(btn_Abbrechen);
    v->addLayout(knoepfe);
    setCancelButton(btn_Abbrechen);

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
    Auswahl_Nummer.clear();
    Auswahl_Name.clear();
    Liste_Aufbauen();
}

void TFReportObjekteListe::Liste_Aufbauen()
{
    if (!_dataGlobal)
        return;
    qry_Liste->close();
    if (!qry_Liste->transaction()) {
        qry_Liste->setTransaction(_dataGlobal->hauptTransaktion());
        qry_Liste->setDatabase(_dataGlobal->hauptDatenbank());
    }
    QStringList sql{QStringLiteral("select O.*"), QStringLiteral("from Reportobjekte O"), QStringLiteral("where O.Nummer > 0")};
    const QString filter = ed_Filter->text().trimmed();
    if (!filter.isEmpty())
        sql << QStringLiteral("and upper(O.ReportDatei)") + _dataGlobal->_Filter_Bedingung(filter.toUpper(), true, false, true);
    switch (rg_Sortierung->checkedId()) {
    case 1: sql << QStringLiteral("order by O.Reportname, O.Reportdatei, O.Bereich"); break;
    case 2: sql << QStringLiteral("order by O.Bereich, O.Reportdatei, O.Reportname"); break;
    default: sql << QStringLiteral("order by O.Reportdatei, O.Reportname, O.Bereich"); break;
    }
    qry_Liste->setSql(T_dataGlobal::_SQL_Anfuehrungszeichen(sql.join(QStringLiteral("\r\n"))));
    _dataGlobal->_DatasetOpen(qry_Liste, QStringLiteral("Problem beim Ermitteln der Reportobjekte"));
}

void TFReportObjekteListe::Uebernehmen()
{
    if (!qry_Liste->active() || qry_Liste->isEmpty())
        return;
    Auswahl_Nummer = qry_Liste->fieldByName(QStringLiteral("NUMMER")).asString();
    GewaehlterTitel = qry_Liste->fieldByName(QStringLiteral("REPORTNAME")).asString();
    Auswahl_Zusatz = qry_Liste->fieldByName(QStringLiteral("REPORTDATEI")).asString();
    Auswahl_Name = GewaehlterTitel + QStringLiteral(" \\ ") + Auswahl_Zusatz;
    setModalResult(mv::vcl::mrOk);
}

void TFReportObjekteListe::Abbrechen()
{
    Auswahl_Nummer.clear();
    Auswahl_Name.clear();
    setModalResult(mv::vcl::mrCancel);
}
