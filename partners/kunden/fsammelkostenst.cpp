#include "partners/kunden/fsammelkostenst.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "core/forms/rasterbearbeitung.h"
#include "partners/kunden/sammelkostenst.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/screen.h"

using fensterbau::benannt;

TFSammelKostenSt::TFSammelKostenSt(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FSammelKostenSt"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    resize(720, 480);
    ta_Liste = fensterbau::transaktion(this, "ta_Liste");
    ta_Aendern = fensterbau::transaktion(this, "ta_Aendern");
    m_dienst = std::make_unique<TSammelKostenStDienst>(ta_Aendern);
    qry_Sammelkostenstellen = benannt(new mv::db::Query(this), "qry_Sammelkostenstellen");
    qry_Sammelkostenstellen->setTransaction(ta_Liste);
    qry_Sammelkostenstellen->setSql(QStringLiteral(
        "select sk.NUMMER, sk.SAMMELKOSTENST_NUMMER, sk.SAMMELKOSTENST_BEZEICHNUNG from SAMMELKOSTENST sk order by "
        "sk.SAMMELKOSTENST_NUMMER"));
    ds_Sammelkostenstellen = benannt(new mv::db::DataSource(this), "ds_Sammelkostenstellen");
    ds_Sammelkostenstellen->setDataSet(qry_Sammelkostenstellen);

    auto* haupt = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, QStringLiteral("Sammelkostenstellen"),
                               QStringLiteral("Sammelkostenstellen fassen Kostenstellen zusammen, um sie an die "
                                              "integrierte Planung oder an externe Planungssoftware (Schnittstellen) "
                                              "zu übergeben."),
                               60);
    setCaption(QStringLiteral("Sammelkostenstellen"));
    haupt->addWidget(ip_Kopf);
    auto* mitte = new QHBoxLayout;
    grd_Sammelkostenstellen = benannt(new mv::comp::TwowDBGrid(this), "grd_Sammelkostenstellen");
    _Raster_Einrichten(grd_Sammelkostenstellen, ds_Sammelkostenstellen,
                       {{QStringLiteral("SAMMELKOSTENST_NUMMER"), QStringLiteral("Nummer")},
                        {QStringLiteral("SAMMELKOSTENST_BEZEICHNUNG"), QStringLiteral("Bezeichnung"), false, {}, 40}});
    grd_Sammelkostenstellen->KeyField = QStringLiteral("NUMMER");
    mitte->addWidget(grd_Sammelkostenstellen, 1);
    grp_Detail = benannt(new QGroupBox(QStringLiteral("Detail"), this), "grp_Detail");
    auto* felder = new QFormLayout(grp_Detail);
    edt_Nummer = benannt(new QLineEdit(grp_Detail), "edt_Nummer");
    edt_Bezeichnung = benannt(new QLineEdit(grp_Detail), "edt_Bezeichnung");
    edt_Bezeichnung->setMaxLength(50);
    felder->addRow(QStringLiteral("Nummer"), edt_Nummer);
    felder->addRow(QStringLiteral("Bezeichnung"), edt_Bezeichnung);
    btn_Speichern = mv::vcl::button(grp_Detail, QStringLiteral("btn_Speichern"), QStringLiteral("Speichern"));
    felder->addRow(QString(), btn_Speichern);
    mitte->addWidget(grp_Detail, 1);
    haupt->addLayout(mitte, 1);
    auto* knoepfe = new QHBoxLayout;
    btn_Aktualisieren = mv::vcl::button(this, QStringLiteral("btn_Aktualisieren"), QStringLiteral("Aktualisieren"));
    btn_Hinzufuegen = mv::vcl::button(this, QStringLiteral("btn_Hinzufuegen"), QStringLiteral("Hinzufügen"));
    btn_Loeschen = mv::vcl::button(this, QStringLiteral("btn_Loeschen"), QStringLiteral("Löschen"));
    btn_Schliessen = mv::vcl::button(this, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"));
    for (QPushButton* b : {btn_Aktualisieren, btn_Hinzufuegen, btn_Loeschen})
        knoepfe->addWidget(b);
    knoepfe->addStretch(1);
    knoepfe->addWidget(btn_Schliessen);
    haupt->addLayout(knoepfe);

    connect(btn_Speichern, &QPushButton::clicked, this, [this] {
        mv::vcl::guarded([this] {
            if (_Speichern())
                _Sammelkostenstellen_Ermitteln(false);
        });
    });
    connect(btn_Aktualisieren, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { _Sammelkostenstellen_Ermitteln(true); }); });
    connect(btn_Hinzufuegen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Hinzufuegen(); }); });
    connect(btn_Loeschen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Loeschen(); }); });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { close(); });
    qry_Sammelkostenstellen->afterScroll = [this](mv::db::DataSet&) {
        // a pending edit is saved before another row is shown
        if (!m_neu && m_nummer > 0 && bearbeitet()
            && qry_Sammelkostenstellen->fieldByName(QStringLiteral("NUMMER")).asInteger() != m_nummer)
            _Speichern();
        zeileZeigen();
    };
}

TFSammelKostenSt::~TFSammelKostenSt() = default;

void TFSammelKostenSt::FormCreate()
{
    TFQuorForm_MV::FormCreate();
    fensterbau::anbinden({ta_Liste, ta_Aendern}, {qry_Sammelkostenstellen});
}

void TFSammelKostenSt::doShow()
{
    TFQuorForm_MV::doShow();
    if (!m_geoeffnet) {
        m_geoeffnet = true;
        _Sammelkostenstellen_Ermitteln(false);
    }
}

void TFSammelKostenSt::doClose(mv::vcl::CloseAction& action)
{
    if (bearbeitet())
        _Speichern();
    qry_Sammelkostenstellen->close();
    fensterbau::abschliessen(ta_Liste);
    fensterbau::abschliessen(ta_Aendern);
    TFQuorForm_MV::doClose(action);
}

void TFSammelKostenSt::keyDown(mv::vcl::KeyEventArgs& args)
{
    // Esc drops a pending edit
    if (args.key == Qt::Key_Escape && bearbeitet()) {
        args.handled = true;
        m_neu = false;
        zeileZeigen();
        return;
    }
    TFQuorForm_MV::keyDown(args);
}

bool TFSammelKostenSt::bearbeitet() const
{
    return m_neu || edt_Nummer->text().trimmed() != m_sammelNummer || edt_Bezeichnung->text() != m_bezeichnung;
}

void TFSammelKostenSt::zeileZeigen()
{
    m_neu = false;
    const bool da = qry_Sammelkostenstellen->active() && !qry_Sammelkostenstellen->isEmpty();
    m_nummer = da ? qry_Sammelkostenstellen->fieldByName(QStringLiteral("NUMMER")).asInteger() : 0;
    m_sammelNummer = da ? qry_Sammelkostenstellen->fieldByName(QStringLiteral("SAMMELKOSTENST_NUMMER")).asString() : QString();
    m_bezeichnung = da ? qry_Sammelkostenstellen->fieldByName(QStringLiteral("SAMMELKOSTENST_BEZEICHNUNG")).asString()
                       : QString();
    edt_Nummer->setText(m_sammelNummer);
    edt_Bezeichnung->setText(m_bezeichnung);
    grp_Detail->setTitle(da ? QStringLiteral("Detail '") + m_sammelNummer + QStringLiteral(" | ") + m_bezeichnung
                                  + QLatin1Char('\'')
                            : QStringLiteral("Detail"));
    btn_Loeschen->setEnabled(da);
}

void TFSammelKostenSt::_Sammelkostenstellen_Ermitteln(bool Speichern)
{
    if (Speichern && bearbeitet() && !_Speichern())
        return;
    const int merken = m_nummer;
    try {
        qry_Sammelkostenstellen->close();
        transaktionErneuern(ta_Liste);
        qry_Sammelkostenstellen->open();
        if (merken > 0)
            qry_Sammelkostenstellen->locate(QStringLiteral("NUMMER"), merken);
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _dataGlobal->_Fehlermeldung_Dataset(qry_Sammelkostenstellen,
                                                QStringLiteral("TFSammelKostenSt._Sammelkostenstellen_Ermitteln"),
                                                QStringLiteral("Problem beim Ermitteln der Sammelkostenstellen."),
                                                QString(), &e);
    }
    zeileZeigen();
}

bool TFSammelKostenSt::_Speichern()
{
    if (!bearbeitet() || m_nummer <= 0)
        return true;
    if (!m_dienst->_Sammelkostenstelle_Speichern(m_nummer, edt_Nummer->text(), edt_Bezeichnung->text())) {
        // a refused number drops the edit as the window always did
        return false;
    }
    m_neu = false;
    m_sammelNummer = edt_Nummer->text().trimmed();
    m_bezeichnung = edt_Bezeichnung->text();
    return true;
}

void TFSammelKostenSt::Hinzufuegen()
{
    if (bearbeitet() && !_Speichern())
        return;
    const int id = m_dienst->_Neue_Id();
    if (id <= 0)
        return;
    m_nummer = id;
    m_neu = true;
    m_sammelNummer.clear();
    m_bezeichnung.clear();
    edt_Nummer->clear();
    edt_Bezeichnung->clear();
    grp_Detail->setTitle(QStringLiteral("Detail"));
    edt_Nummer->setFocus();
}

void TFSammelKostenSt::Loeschen()
{
    if (!qry_Sammelkostenstellen->active() || qry_Sammelkostenstellen->isEmpty())
        return;
    m_neu = false;
    if (m_dienst->_Sammelkostenstelle_Loeschen(qry_Sammelkostenstellen->fieldByName(QStringLiteral("NUMMER")).asInteger())) {
        m_nummer = 0;
        _Sammelkostenstellen_Ermitteln(false);
    }
}
