// The invoices of an order's positions.
#include "orders/seitenfenster/faufrechuebersicht.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "components/grid/columns.h"
#include "components/grid/datalink.h"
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
#include "platform/text/format.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"

using fensterbau::benannt;

namespace {

QLabel* summenFeld(QWidget* eltern, const char* name, const QString& hinweis)
{
    auto* l = benannt(new QLabel(QStringLiteral("0,00"), eltern), name);
    l->setToolTip(hinweis);
    return l;
}

} // namespace

TFAufRechUebersicht::TFAufRechUebersicht(QWidget* owner) : TFQuorForm_MV(owner), m_auftragsform(owner)
{
    setObjectName(QStringLiteral("FAufRechUebersicht"));
    setClassName(QStringLiteral("TFAufRechUebersicht"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    resize(1100, 560);
    IBTransView = fensterbau::transaktion(this, "IBTransView");
    QryAufPos = benannt(new mv::db::Query(this), "QryAufPos");
    QRechpos = benannt(new mv::db::Query(this), "QRechpos");
    for (mv::db::Query* q : {QryAufPos, QRechpos})
        q->setTransaction(IBTransView);
    ds_QryAufPos = benannt(new mv::db::DataSource(this), "ds_QryAufPos");
    ds_QryAufPos->setDataSet(QryAufPos);
    ds_QRechpos = benannt(new mv::db::DataSource(this), "ds_QRechpos");
    ds_QRechpos->setDataSet(QRechpos);
    fensterbau::anbinden({IBTransView}, {QryAufPos, QRechpos});

    auto* v = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, QStringLiteral("Übersicht über Rechnungen und Auftragspositionen"),
                               QStringLiteral("Hier sehen Sie die Rechnungspositionen zu den Positionen des Auftrags "
                                              "mit den Zahlungen der Rechnungen."),
                               50);
    setCaption(ip_Kopf->Title());
    v->addWidget(ip_Kopf);
    auto* mitte = new QHBoxLayout;

    auto* links = new QVBoxLayout;
    brAufpos = fensterbau::gitter(this, "brAufpos", ds_QryAufPos,
                                  {{"AUFPOS", QStringLiteral("Auftrags-~position")},
                                   {"BMENGE", QStringLiteral("Bestell-~menge")},
                                   {"ARTIKELNR", QStringLiteral("Artikel-~nummer")},
                                   {"ARTIKELBEZ", QStringLiteral("Artikel-~bezeichnung")},
                                   {"BESTELLWERT", QStringLiteral("Bestellwert")},
                                   {"RECHKZ", QStringLiteral("Berechnet")},
                                   {"LIEFERKZ", QStringLiteral("Geliefert")},
                                   {"LIEFMENGE", QStringLiteral("Liefer-~menge")}});
    links->addWidget(brAufpos, 1);
    auto* summenLinks = new QHBoxLayout;
    lbl_SummeBestellwert = summenFeld(this, "lbl_SummeBestellwert", QStringLiteral("Gesamtsumme Bestellwert"));
    lbl_SummeBestellmenge = summenFeld(this, "lbl_SummeBestellmenge", QStringLiteral("Gesamtsumme der Bestellmenge"));
    summenLinks->addWidget(new QLabel(QStringLiteral("Bestellwert"), this));
    summenLinks->addWidget(lbl_SummeBestellwert);
    summenLinks->addWidget(new QLabel(QStringLiteral("Bestellmenge"), this));
    summenLinks->addWidget(lbl_SummeBestellmenge);
    summenLinks->addStretch(1);
    links->addLayout(summenLinks);
    auto* wahl = new QHBoxLayout;
    wahl->addWidget(new QLabel(QStringLiteral("Rechnungen anzeigen für"), this));
    rb_EinePos = benannt(new QRadioButton(QStringLiteral("eine"), this), "rb_EinePos");
    rb_AllePos = benannt(new QRadioButton(QStringLiteral("alle"), this), "rb_AllePos");
    wahl->addWidget(rb_EinePos);
    wahl->addWidget(rb_AllePos);
    wahl->addWidget(new QLabel(QStringLiteral("Auftragsposition(en)"), this));
    wahl->addStretch(1);
    links->addLayout(wahl);
    mitte->addLayout(links, 1);

    auto* rechts = new QVBoxLayout;
    brRechdat = fensterbau::gitter(this, "brRechdat", ds_QRechpos,
                                   {{"AUFPOS", QStringLiteral("Auftrags-~position")},
                                    {"RECHNR", QStringLiteral("Rechnungs-~nummer *")},
                                    {"RECHPOS", QStringLiteral("Rechnungs-~position")},
                                    {"DRUCKDATUM", QStringLiteral("Rechnungs-~datum")},
                                    {"RMENGE", QStringLiteral("Menge")},
                                    {"PREISART", QStringLiteral("Preisart")},
                                    {"EPREIS", QStringLiteral("Einzelpreis")},
                                    {"GPREIS", QStringLiteral("Gesamtpreis")},
                                    {"DSUMMEZAHLUNG", QStringLiteral("Zahlungseingang/~Abschlagszahlung~(Summe)")}});
    rechts->addWidget(brRechdat, 1);
    auto* summenRechts = new QHBoxLayout;
    lbl_MengeBerechnet = summenFeld(this, "lbl_MengeBerechnet", QStringLiteral("Gesamtmenge (ohne Proforma-Rechnungen)"));
    lbl_Rechnungswert = summenFeld(this, "lbl_Rechnungswert", QStringLiteral("Gesamtsumme (ohne Proforma-Rechnungen)"));
    lbl_Zahlungen = summenFeld(this, "lbl_Zahlungen", QString());
    summenRechts->addWidget(new QLabel(QStringLiteral("Menge berechnet"), this));
    summenRechts->addWidget(lbl_MengeBerechnet);
    summenRechts->addWidget(new QLabel(QStringLiteral("Rechnungswert (Summe)"), this));
    summenRechts->addWidget(lbl_Rechnungswert);
    summenRechts->addWidget(new QLabel(QStringLiteral("Zahlungen (Summe)"), this));
    summenRechts->addWidget(lbl_Zahlungen);
    summenRechts->addStretch(1);
    rechts->addLayout(summenRechts);
    mitte->addLayout(rechts, 2);
    v->addLayout(mitte, 1);

    btn_Schliessen = mv::vcl::button(this, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"));
    auto* fuss = new QHBoxLayout;
    fuss->addStretch(1);
    fuss->addWidget(btn_Schliessen);
    v->addLayout(fuss);
    setCancelButton(btn_Schliessen);
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { close(); });
    for (QRadioButton* rb : {rb_EinePos, rb_AllePos})
        connect(rb, &QRadioButton::toggled, this, [this](bool an) {
            if (an && !m_laden)
                mv::vcl::guarded([this] { _Rechnungen_Lesen(); });
        });
    QryAufPos->afterScroll = [this](mv::db::DataSet&) {
        if (!m_laden)
            mv::vcl::guarded([this] { _Rechnungen_Lesen(); });
    };
    brRechdat->OnTitleClick = [this](mv::comp::TwowCustomDBGrid&, const QString& Feld) {
        if (Feld.toUpper() == QLatin1String("RECHNR"))
            mv::vcl::guarded([this] { _Rechnung_Oeffnen(); });
    };
    // pro-forma invoices silver, corrections ("G") yellow
    brRechdat->OnCalcCellColors = [](mv::comp::TwowCustomDBGrid& g, mv::comp::TwowDBGridColumn&, QBrush& pinsel,
                                     QPen& stift, QFont&, bool&) {
        const mv::comp::TwowDBGridDataLink& link = g.DataLink();
        const int zeile = link.RecNoOfIndex(link.DisplayIndex);
        if (zeile < 0)
            return;
        const QString art = link.GetAsStringByRecNo(zeile, QStringLiteral("RECHGUTKZ")).trimmed();
        if (art == QLatin1String("P"))
            pinsel = QBrush(QColor(192, 192, 192));
        else if (art == QLatin1String("G"))
            pinsel = QBrush(Qt::yellow);
        else
            return;
        stift.setColor(Qt::black);
    };
}

TFAufRechUebersicht::~TFAufRechUebersicht() = default;

void TFAufRechUebersicht::FormCreate()
{
    for (QLabel* l : {lbl_SummeBestellwert, lbl_SummeBestellmenge, lbl_MengeBerechnet, lbl_Rechnungswert, lbl_Zahlungen})
        l->clear();
    if (!IBTransView->active())
        IBTransView->start();
    m_laden = true;
    (_dataGlobal && _dataGlobal->RECHAUFPOS_ALLE_POS == QLatin1String("J") ? rb_AllePos : rb_EinePos)->setChecked(true);
    m_laden = false;
    // order and position are whole numbers or nothing is listed
    bool ok = false;
    const int nr = Formular_Schluessel.trimmed().toInt(&ok);
    AuftragNr = ok ? nr : 0;
    bool posOk = false;
    const int pos = Formular_Schluessel_2.trimmed().toInt(&posOk);
    positionenLesen(posOk ? pos : 0);
}

void TFAufRechUebersicht::positionenLesen(int AufPos)
{
    m_laden = true;
    try {
        QryAufPos->close();
        QryAufPos->setSql(QStringLiteral("select ap.AUFTRAGNR, ap.AUFPOS, ap.BMENGE, ap.ARTIKELNR, ap.ARTIKELBEZ, "
                                         "ap.BESTELLWERT, ap.RECHKZ, ap.LIEFERKZ, ap.LIEFMENGE from AUFPOS ap "
                                         "where ap.AUFTRAGNR = :AUFTRAGNR order by ap.AUFPOS"));
        QryAufPos->paramByName(QStringLiteral("AUFTRAGNR")).setValue(AuftragNr);
        QryAufPos->open();
        // the sums of the order's positions
        double menge = 0, wert = 0;
        for (QryAufPos->first(); !QryAufPos->eof(); QryAufPos->next()) {
            menge += QryAufPos->fieldByName(QStringLiteral("BMENGE")).asDouble();
            wert += QryAufPos->fieldByName(QStringLiteral("BESTELLWERT")).asDouble();
        }
        lbl_SummeBestellmenge->setText(mv::text::formatFloat(QStringLiteral("0.00"), menge));
        lbl_SummeBestellwert->setText(mv::text::formatFloat(QStringLiteral("0.00"), wert));
        if (!(AufPos > 0 && QryAufPos->locate(QStringLiteral("AUFPOS"), AufPos)))
            QryAufPos->first();
    } catch (const std::exception& e) {
        QryAufPos->close();
        if (_dataGlobal)
            _dataGlobal->_Fehlermeldung_Query(QryAufPos, QStringLiteral("TFAufRechUebersicht.FormShow()"),
                                              QStringLiteral("Fehler beim Ausführen der Abfrage (Auftragspositionen).\r\n")
                                                  + QString::fromUtf8(e.what()),
                                              &e);
    }
    m_laden = false;
}

void TFAufRechUebersicht::doShow()
{
    TFQuorForm_MV::doShow();
    _Rechnungen_Lesen();
}

void TFAufRechUebersicht::_Rechnungen_Lesen()
{
    m_summen = {};
    const bool position = QryAufPos->active() && !QryAufPos->isEmpty();
    const int auftrag = position ? QryAufPos->fieldByName(QStringLiteral("AUFTRAGNR")).asInteger() : AuftragNr;
    try {
        QRechpos->close();
        // the payments come once per invoice from the payment sums
        QStringList sql{QStringLiteral("select distinct"),
                        QStringLiteral("    P.RECHNR, P.RECHPOS, P.RMENGE, P.PREISART, P.EPREIS, P.GPREIS,"),
                        QStringLiteral("    P.AUFTRAGNR, P.AUFPOS,"),
                        QStringLiteral("    R.RECHGUTKZ, R.DRUCKDATUM,"),
                        QStringLiteral("    zr.DSUMMEZAHLUNG"),
                        QStringLiteral("from"),
                        QStringLiteral("    RECHPOS P"),
                        QStringLiteral("    left outer join RECHKOPF R on (P.RECHNR = R.RECHNR)"),
                        QStringLiteral("    left outer join GET_SUMME_ZAHLUNGEN_AUF_RECHNR(R.RECHNR) zr on (1 = 1)"),
                        QStringLiteral("where"),
                        QStringLiteral("    P.AUFTRAGNR = :AUFTRAGNR")};
        const bool eine = rb_EinePos->isChecked() && position;
        if (eine)
            sql << QStringLiteral("    and P.AUFPOS = :AUFPOS");
        sql << QStringLiteral("order by P.AUFPOS, P.RECHNR, P.RECHPOS");
        QRechpos->setSql(sql.join(QLatin1Char('\n')));
        QRechpos->paramByName(QStringLiteral("AUFTRAGNR")).setValue(auftrag);
        if (eine)
            QRechpos->paramByName(QStringLiteral("AUFPOS")).setValue(QryAufPos->fieldByName(QStringLiteral("AUFPOS")).asInteger());
        if (!IBTransView->active())
            IBTransView->start();
        QRechpos->open();
        QList<auftragaktionen::TRechnungszeile> zeilen;
        for (QRechpos->first(); !QRechpos->eof(); QRechpos->next())
            zeilen << auftragaktionen::TRechnungszeile{
                QRechpos->fieldByName(QStringLiteral("RECHNR")).asInteger(),
                QRechpos->fieldByName(QStringLiteral("RECHGUTKZ")).asString().trimmed(),
                QRechpos->fieldByName(QStringLiteral("PREISART")).asString().trimmed(),
                QRechpos->fieldByName(QStringLiteral("RMENGE")).asDouble(),
                QRechpos->fieldByName(QStringLiteral("GPREIS")).asDouble(),
                QRechpos->fieldByName(QStringLiteral("DSUMMEZAHLUNG")).asDouble()};
        m_summen = auftragaktionen::_Rechnungssummen(zeilen);
        QRechpos->first();
    } catch (const std::exception& e) {
        QRechpos->close();
        if (_dataGlobal)
            _dataGlobal->_Fehlermeldung_Query(QRechpos, QStringLiteral("TFAufRechUebersicht._Rechnungen_Lesen()"),
                                              QStringLiteral("Fehler beim Ausführen der Abfrage (Rechnungspositionen).\r\n")
                                                  + QString::fromUtf8(e.what()),
                                              &e);
    }
    lbl_MengeBerechnet->setText(mv::text::formatFloat(QStringLiteral("0.00"), m_summen.Menge));
    lbl_Rechnungswert->setText(mv::text::formatFloat(QStringLiteral("0.00"), m_summen.Wert));
    lbl_Zahlungen->setText(mv::text::formatFloat(QStringLiteral("0.00"), m_summen.Zahlungen));
}

void TFAufRechUebersicht::_Rechnung_Oeffnen()
{
    if (!QRechpos->active() || QRechpos->isEmpty())
        return;
    const int nr = QRechpos->fieldByName(QStringLiteral("RECHNR")).asInteger();
    if (nr <= 0)
        return;
    Formular_Schluessel.clear();
    Formular_Schluessel_2 = QString::number(nr);
    _Formular_Oeffnen(QStringLiteral("TFRechnung"), false, this);
    Formular_Schluessel.clear();
    Formular_Schluessel_2.clear();
}

void TFAufRechUebersicht::doClose(mv::vcl::CloseAction& action)
{
    QRechpos->close();
    QryAufPos->close();
    // the order form that opened the window saves and re-reads its positions
    if (QWidget* auftrag = m_auftragsform.data();
        auftrag && auftrag->metaObject()->indexOfMethod("_Aufpos_Speichern()") >= 0) {
        QMetaObject::invokeMethod(auftrag, "_Aufpos_Speichern");
        QMetaObject::invokeMethod(auftrag, "_Aufpos_Lesen");
        m_auftragsform.clear();
    }
    fensterbau::abschliessen(IBTransView);
    TFQuorForm_MV::doClose(action);
}
