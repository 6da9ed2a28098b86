// The deliveries of an order's positions.
#include "orders/seitenfenster/faufliefuebersicht.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/formularstarter.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbtext.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"

using fensterbau::benannt;

TFAufLiefUebersicht::TFAufLiefUebersicht(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FAufLiefUebersicht"));
    setClassName(QStringLiteral("TFAufLiefUebersicht"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    resize(1000, 560);
    transLokal = fensterbau::transaktion(this, "transLokal");
    qryAufpos = benannt(new mv::db::Query(this), "qryAufpos");
    qryLiefPos = benannt(new mv::db::Query(this), "qryLiefPos");
    for (mv::db::Query* q : {qryAufpos, qryLiefPos})
        q->setTransaction(transLokal);
    dsAufpos = benannt(new mv::db::DataSource(this), "dsAufpos");
    dsAufpos->setDataSet(qryAufpos);
    dsLiefPos = benannt(new mv::db::DataSource(this), "dsLiefPos");
    dsLiefPos->setDataSet(qryLiefPos);
    fensterbau::anbinden({transLokal}, {qryAufpos, qryLiefPos});

    auto* v = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, QStringLiteral("Auftragspositionen Lieferungsübersicht"),
                               QStringLiteral("Hier sehen Sie die Lieferscheinpositionen zu den Positionen des "
                                              "Auftrags."),
                               50);
    setCaption(ip_Kopf->Title());
    v->addWidget(ip_Kopf);
    auto* mitte = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    ip_Auftragspositionen = benannt(new mv::comp::TInfoPanel(this), "ip_Auftragspositionen");
    ip_Auftragspositionen->SetTitle(QStringLiteral("Auftragspositionen"));
    links->addWidget(ip_Auftragspositionen);
    brAufpos = fensterbau::gitter(this, "brAufpos", dsAufpos,
                                  {{"AUFPOS", QStringLiteral("Auftrags-~position")},
                                   {"LIEFMENGE", QStringLiteral("Liefermenge")}});
    links->addWidget(brAufpos, 1);
    rgSortierung = benannt(new QGroupBox(QStringLiteral(" Sortierung "), this), "rgSortierung");
    auto* sortierung = new QVBoxLayout(rgSortierung);
    rbNachPosition = benannt(new QRadioButton(QStringLiteral("nach Position"), rgSortierung), "rbNachPosition");
    rbNachLieferung = benannt(new QRadioButton(QStringLiteral("nach Lieferung"), rgSortierung), "rbNachLieferung");
    rbNachPosition->setChecked(true);
    sortierung->addWidget(rbNachPosition);
    sortierung->addWidget(rbNachLieferung);
    links->addWidget(rgSortierung);
    mitte->addLayout(links, 1);

    auto* rechts = new QVBoxLayout;
    ip_Auftragsdaten = benannt(new mv::comp::TInfoPanel(this), "ip_Auftragsdaten");
    ip_Auftragsdaten->SetTitle(QStringLiteral("Auftragsdaten Auftrag "));
    rechts->addWidget(ip_Auftragsdaten);
    auto* daten = new QFormLayout;
    const auto feld = [this, daten](const char* name, const char* feldname, const QString& titel) {
        auto* t = benannt(new mv::vcl::DBText(this), name);
        t->bind(dsAufpos, QLatin1String(feldname));
        daten->addRow(titel, t);
        return t;
    };
    feld("dbt_Aufpos", "AUFPOS", QStringLiteral("Auftragsposition"));
    feld("dbt_Bestellmenge", "BMENGE", QStringLiteral("Bestellmenge"));
    feld("dbt_Liefermenge", "LIEFMENGE", QStringLiteral("Liefermenge"));
    feld("dbt_Artikelbezeichnung", "ARTIKELBEZ", QStringLiteral("Artikelbezeichnung"));
    feld("dbt_Artikelnummer", "ARTIKELNR", QStringLiteral("Artikelnummer"));
    feld("dbt_Termin", "TERMIN", QStringLiteral("Termin"));
    feld("dbt_Bemerkung", "BEMERKUNG", QStringLiteral("Bemerkung"));
    rechts->addLayout(daten);
    ip_Lieferscheine = benannt(new mv::comp::TInfoPanel(this), "ip_Lieferscheine");
    ip_Lieferscheine->SetTitle(QStringLiteral("Zugehörige Lieferscheine"));
    rechts->addWidget(ip_Lieferscheine);
    brLiefpos = fensterbau::gitter(this, "brLiefpos", dsLiefPos,
                                   {{"POS", QStringLiteral("Auftrags-~position")},
                                    {"LIEFERSCHEINNR", QStringLiteral("Liefer-~schein-~nummer *")},
                                    {"LIEFERSCHEINPOS", QStringLiteral("Liefer-~schein-~position")},
                                    {"LMENGE", QStringLiteral("Liefermenge")},
                                    {"DRUCKDATUM", QStringLiteral("Druckdatum")},
                                    {"VERSANDDATUM", QStringLiteral("Versanddatum")}});
    rechts->addWidget(brLiefpos, 1);
    RGLieferungen = benannt(new QGroupBox(QStringLiteral(" Filter "), this), "RGLieferungen");
    auto* filter = new QVBoxLayout(RGLieferungen);
    rbEinePosition = benannt(new QRadioButton(QStringLiteral("Lieferscheine für eine Auftragsposition"), RGLieferungen),
                             "rbEinePosition");
    rbAllePositionen = benannt(
        new QRadioButton(QStringLiteral("Lieferscheine für alle Auftragsposition"), RGLieferungen), "rbAllePositionen");
    rbEinePosition->setChecked(true);
    filter->addWidget(rbEinePosition);
    filter->addWidget(rbAllePositionen);
    rechts->addWidget(RGLieferungen);
    mitte->addLayout(rechts, 2);
    v->addLayout(mitte, 1);

    btn_Schliessen = mv::vcl::button(this, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"));
    auto* fuss = new QHBoxLayout;
    fuss->addStretch(1);
    fuss->addWidget(btn_Schliessen);
    v->addLayout(fuss);
    setCancelButton(btn_Schliessen);
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] {
        Formular_Schluessel.clear();
        close();
    });
    connect(rbNachPosition, &QRadioButton::toggled, this, [this](bool an) {
        if (an)
            mv::vcl::guarded([this] { _Hole_Aufpos(); });
    });
    connect(rbNachLieferung, &QRadioButton::toggled, this, [this](bool an) {
        if (an)
            mv::vcl::guarded([this] { _Hole_Aufpos(); });
    });
    connect(rbEinePosition, &QRadioButton::toggled, this, [this](bool an) {
        if (an)
            mv::vcl::guarded([this] { _Lieferungen_Lesen(); });
    });
    connect(rbAllePositionen, &QRadioButton::toggled, this, [this](bool an) {
        if (an)
            mv::vcl::guarded([this] { _Lieferungen_Lesen(); });
    });
    qryAufpos->afterScroll = [this](mv::db::DataSet&) {
        if (!m_laden)
            mv::vcl::guarded([this] { _Lieferungen_Lesen(); });
    };
    brLiefpos->OnTitleClick = [this](mv::comp::TwowCustomDBGrid&, const QString&) {
        mv::vcl::guarded([this] { _Lieferschein_Oeffnen(); });
    };
}

TFAufLiefUebersicht::~TFAufLiefUebersicht() = default;

void TFAufLiefUebersicht::FormCreate()
{
    mv::vcl::WaitCursor sanduhr;
    if (!transLokal->active())
        transLokal->start();
    // the order number is a whole number or nothing is listed
    bool ok = false;
    const int nr = Formular_Schluessel.trimmed().toInt(&ok);
    AuftragNr = ok ? nr : 0;
    ip_Auftragsdaten->SetTitle(QStringLiteral("Auftragsdaten Auftrag ") + QString::number(AuftragNr));
    _Hole_Aufpos();
}

void TFAufLiefUebersicht::_Hole_Aufpos()
{
    m_laden = true;
    try {
        qryAufpos->close();
        QStringList sql{QStringLiteral("select * from AUFPOS ap "), QStringLiteral("where ap.AUFTRAGNR = :AUFTRAGNR "),
                        QStringLiteral("and ap.PREISART = 'A' ")};
        sql << (rbNachLieferung->isChecked() ? QStringLiteral("order by ap.LIEFERKZ ")
                                             : QStringLiteral("order by ap.AUFPOS "));
        qryAufpos->setSql(sql.join(QLatin1Char('\n')));
        qryAufpos->paramByName(QStringLiteral("AUFTRAGNR")).setValue(AuftragNr);
        if (!transLokal->active())
            transLokal->start();
        qryAufpos->open();
    } catch (const std::exception& e) {
        m_laden = false;
        qryAufpos->close();
        if (_dataGlobal)
            _dataGlobal->_Fehlermeldung_Query(qryAufpos, QStringLiteral("TFAufLiefUebersicht._Hole_Aufpos()"),
                                              QStringLiteral("Fehler beim Ausführen der Abfrage (Auftragspositionen).\r\n")
                                                  + QString::fromUtf8(e.what()),
                                              &e);
        return;
    }
    m_laden = false;
    _Lieferungen_Lesen();
}

void TFAufLiefUebersicht::_Lieferungen_Lesen()
{
    if (rbAllePositionen->isChecked()) {
        _Hole_LiefPos(AuftragNr, 0);
        return;
    }
    if (!qryAufpos->active() || qryAufpos->isEmpty()) {
        qryLiefPos->close();
        return;
    }
    _Hole_LiefPos(qryAufpos->fieldByName(QStringLiteral("AUFTRAGNR")).asInteger(),
                  qryAufpos->fieldByName(QStringLiteral("AUFPOS")).asInteger());
}

void TFAufLiefUebersicht::_Hole_LiefPos(int Auftrag, int AufPos)
{
    try {
        qryLiefPos->close();
        QStringList sql{QStringLiteral("select lp.POS, lp.LIEFERSCHEINNR, lp.LIEFERSCHEINPOS,"),
                        QStringLiteral("  lp.LMENGE, lp.AUFTRAGNR, lk.DRUCKDATUM, lk.VERSANDDATUM"),
                        QStringLiteral("from LIEFPOS lp"),
                        QStringLiteral("  left outer join LIEFKOPF lk on (lp.LIEFERSCHEINNR = lk.LIEFSCHNR)"),
                        QStringLiteral("where (lp.LIEFERSCHEINPOS > 0)")};
        if (AufPos > 0)
            sql << QStringLiteral("and ((lp.AUFTRAGNR = :AUFTRAGNR) and (lp.POS = :POS))");
        else
            sql << QStringLiteral("and (lp.AUFTRAGNR = :AUFTRAGNR)");
        sql << QStringLiteral("order by lp.AUFTRAGNR, lp.POS");
        qryLiefPos->setSql(sql.join(QLatin1Char('\n')));
        qryLiefPos->paramByName(QStringLiteral("AUFTRAGNR")).setValue(Auftrag);
        if (AufPos > 0)
            qryLiefPos->paramByName(QStringLiteral("POS")).setValue(AufPos);
        if (!transLokal->active())
            transLokal->start();
        qryLiefPos->open();
    } catch (const std::exception& e) {
        qryLiefPos->close();
        if (_dataGlobal)
            _dataGlobal->_Fehlermeldung_Query(qryLiefPos, QStringLiteral("TFAufLiefUebersicht._Hole_LiefPos()"),
                                              QStringLiteral("Fehler beim Ausführen der Abfrage "
                                                             "(Lieferscheinpositionen).\r\n")
                                                  + QString::fromUtf8(e.what()),
                                              &e);
    }
}

void TFAufLiefUebersicht::_Lieferschein_Oeffnen()
{
    if (!qryLiefPos->active() || qryLiefPos->isEmpty())
        return;
    const int nr = qryLiefPos->fieldByName(QStringLiteral("LIEFERSCHEINNR")).asInteger();
    if (nr > 0)
        ::_Lieferschein_Oeffnen(nr);
}

void TFAufLiefUebersicht::doClose(mv::vcl::CloseAction& action)
{
    qryAufpos->close();
    qryLiefPos->close();
    fensterbau::abschliessen(transLokal);
    TFQuorForm_MV::doClose(action);
}

void TFAufLiefUebersicht::doDestroy()
{
    qryAufpos->close();
    qryLiefPos->close();
    fensterbau::abschliessen(transLokal);
    TFQuorForm_MV::doDestroy();
}
