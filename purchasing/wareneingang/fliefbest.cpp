#include "purchasing/wareneingang/fliefbest.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "core/data/datenzugriff.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/text/format.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "purchasing/wareneingang/wareneingangsbuchung.h"

TFLiefBest::TFLiefBest(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FLiefBest"));
    setClassName(QStringLiteral("TFLiefBest"));
    setCaption(QStringLiteral("Lieferung vom Lieferanten"));
    resize(760, 480);
    dataWareneingang = new T_dataWareneingang(this);
    ta_Lokal = fensterbau::transaktion(this, "ta_Lokal");
    ibLiefbest = new mv::db::Query(this);
    ibLiefbest->setObjectName(QStringLiteral("ibLiefbest"));
    ibLiefbest->setTransaction(ta_Lokal);
    ibLiefbest->setSql(QStringLiteral(
        "select lb.*, case when (lb.BUCHUNGTYP = 'LWE') then 'Lieferung über Wareneingangsbuchung' when (lb.BUCHUNGTYP = "
        "'LMB') then 'Lieferung über manuelle Buchung' when (lb.BUCHUNGTYP = 'RLB') then 'Rücklieferung mit "
        "Lagerbuchung' when (lb.BUCHUNGTYP = 'RMB') then 'Rücklieferung ohne Lagerbuchung' end as BUCHUNGTYP_ANZEIGE "
        "from LIEFBEST lb where lb.BESTNR = :iBestellNr and lb.POS = :iPosition order by lb.NUMMER desc"));
    ds_Liefbest = new mv::db::DataSource(this);
    ds_Liefbest->setObjectName(QStringLiteral("ds_Liefbest"));
    ds_Liefbest->setDataSet(ibLiefbest);

    auto* v = new QVBoxLayout(this);
    v->addWidget(fensterbau::kopf(
        this, QStringLiteral("Lieferungen vom Lieferanten"),
        QStringLiteral("Tragen Sie hier manuell die Lieferungen vom Lieferanten ein, wenn keine Lagerbuchung zugrunde liegt "
                       "oder wenn es sich um Teile handelt, die keine Lagerteile sind. Beim Buchen über den Wareneingang "
                       "bzw. Rücklieferungen mit Lagerbuchung werden hier automatisch Eintragungen getätigt. Derartige "
                       "Lieferungen dürfen hier auch nicht gelöscht werden. Hinweis: Eine Korrektur der Eintragungen an "
                       "dieser Stelle bewirkt keine Lagerkorrektur. Um eine über den Wareneingang gebuchte Lieferung zu "
                       "korrigieren, führen Sie bitte im Wareneingang eine entsprechende Gegenbuchung mit negativer "
                       "Liefermenge durch. Eine Korrektur im Lager reicht hierfür nicht aus!"),
        90));
    grd_Liefbest = fensterbau::gitter(this, "grd_Liefbest", ds_Liefbest,
                                      {{"LMENGE", QStringLiteral("Liefermenge")},
                                       {"LDATUM", QStringLiteral("Lieferdatum")},
                                       {"BEMERKUNG", QStringLiteral("Bemerkung")},
                                       {"BUCHUNGTYP_ANZEIGE", QStringLiteral("Einbuchungshinweis")}},
                                      {QStringLiteral("NUMMER"), QStringLiteral("BUCHUNGTYP")});
    grd_Liefbest->ReadOnly = true;
    v->addWidget(grd_Liefbest, 1);

    auto* felder = new QHBoxLayout;
    edMenge = new QLineEdit(this);
    edMenge->setObjectName(QStringLiteral("edMenge"));
    edDatum = fensterbau::datumsfeld(this, "edDatum");
    edBemerkung = new QLineEdit(this);
    edBemerkung->setObjectName(QStringLiteral("edBemerkung"));
    edBemerkung->setMaxLength(100);
    felder->addWidget(new QLabel(QStringLiteral("Liefermenge"), this));
    felder->addWidget(edMenge);
    felder->addWidget(new QLabel(QStringLiteral("Lieferdatum"), this));
    felder->addWidget(edDatum);
    felder->addWidget(new QLabel(QStringLiteral("Bemerkung"), this));
    felder->addWidget(edBemerkung, 1);
    v->addLayout(felder);

    auto* knoepfe = new QHBoxLayout;
    btn_Neu = mv::vcl::button(this, QStringLiteral("btn_Neu"), QStringLiteral("Neu"),
                              QStringLiteral("Neue Lieferung eintragen"));
    btn_Loeschen = mv::vcl::button(this, QStringLiteral("btn_Loeschen"), QStringLiteral("Löschen"),
                                   QStringLiteral("Aktuelle Lieferung löschen"));
    btn_Speichern = mv::vcl::button(this, QStringLiteral("btn_Speichern"), QStringLiteral("Speichern"),
                                    QStringLiteral("Änderungen speichern"));
    btn_Aktualisieren = mv::vcl::button(this, QStringLiteral("btn_Aktualisieren"), QStringLiteral("Aktualisieren"),
                                        QStringLiteral("Ansicht aktualisieren"));
    btn_Schliessen = mv::vcl::button(this, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"));
    for (QPushButton* b : {btn_Neu, btn_Loeschen, btn_Speichern, btn_Aktualisieren})
        knoepfe->addWidget(b);
    knoepfe->addStretch(1);
    knoepfe->addWidget(btn_Schliessen);
    v->addLayout(knoepfe);

    connect(btn_Neu, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btn_NeuClick(); }); });
    connect(btn_Speichern, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btn_SpeichernClick(); }); });
    connect(btn_Loeschen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btn_LoeschenClick(); }); });
    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Anzeigen(); }); });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { close(); });
    ibLiefbest->afterScroll = [this](mv::db::DataSet&) { zeileGewechselt(); };
}

void TFLiefBest::showEvent(QShowEvent* e)
{
    TFQuorForm_MV::showEvent(e);
    if (!ibLiefbest->active())
        mv::vcl::guarded([this] { _Anzeigen(); });
}

void TFLiefBest::doClose(mv::vcl::CloseAction& action)
{
    ibLiefbest->close();
    fensterbau::abschliessen(ta_Lokal);
    TFQuorForm_MV::doClose(action);
}

void TFLiefBest::_Anzeigen()
{
    m_neu = false;
    const int vorher = aktuelleNummer();
    try {
        ibLiefbest->close();
        grd_Liefbest->Clear();
        datenzugriff::gebunden(ta_Lokal);
        if (ta_Lokal->active())
            ta_Lokal->commit();
        ta_Lokal->start();
        ibLiefbest->paramByName(QStringLiteral("iBestellNr")).setValue(BestellNr);
        ibLiefbest->paramByName(QStringLiteral("iPosition")).setValue(Position);
        ibLiefbest->open();
    } catch (const std::exception& ex) {
        if (_dataGlobal)
            _dataGlobal->_Fehlermeldung_Query(ibLiefbest, QStringLiteral("TFLiefBest._Anzeigen"), QString(), &ex);
        return;
    }
    if (vorher > 0)
        grd_Liefbest->Locate(QStringLiteral("NUMMER"), QString::number(vorher));
    zeileGewechselt();
}

int TFLiefBest::aktuelleNummer() const
{
    if (!ibLiefbest->active() || ibLiefbest->isEmpty())
        return -1;
    return ibLiefbest->fieldByName(QStringLiteral("NUMMER")).asInteger();
}

void TFLiefBest::zeileGewechselt()
{
    m_neu = false;
    const int nr = aktuelleNummer();
    const bool aenderbar =
        nr > 0 && T_dataWareneingang::_Lieferung_Aenderbar(ibLiefbest->fieldByName(QStringLiteral("BUCHUNGTYP")).asString());
    btn_Loeschen->setEnabled(aenderbar);
    for (QWidget* w : std::initializer_list<QWidget*>{edMenge, edDatum, edBemerkung})
        w->setEnabled(aenderbar);
    if (nr > 0) {
        edMenge->setText(mv::text::floatToStr(ibLiefbest->fieldByName(QStringLiteral("LMENGE")).asDouble()));
        edDatum->setDate(ibLiefbest->fieldByName(QStringLiteral("LDATUM")).asDateTime().date());
        edBemerkung->setText(ibLiefbest->fieldByName(QStringLiteral("BEMERKUNG")).asString());
    } else {
        edMenge->clear();
        edBemerkung->clear();
    }
}

void TFLiefBest::btn_NeuClick()
{
    m_neu = true;
    for (QWidget* w : std::initializer_list<QWidget*>{edMenge, edDatum, edBemerkung})
        w->setEnabled(true);
    edMenge->clear();
    edDatum->setDate(QDate::currentDate());
    edBemerkung->clear();
    edMenge->setFocus();
}

bool TFLiefBest::btn_SpeichernClick()
{
    if (!m_neu && aktuelleNummer() <= 0)
        return false;
    double menge = 0;
    if (!mv::text::tryStrToFloat(edMenge->text(), menge)) {
        mv::vcl::messageDlg(QStringLiteral("Falsches Format der Liefermenge."), mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return false;
    }
    bool ok = false;
    if (m_neu) {
        const int nr = dataWareneingang->_Lieferung_Neu(BestellNr, Position, menge, fensterbau::datum(edDatum),
                                                        edBemerkung->text());
        ok = nr > 0;
        if (ok) {
            _Anzeigen();
            grd_Liefbest->Locate(QStringLiteral("NUMMER"), QString::number(nr));
        }
        return ok;
    }
    ok = dataWareneingang->_Lieferung_Aendern(aktuelleNummer(), menge, fensterbau::datum(edDatum), edBemerkung->text());
    if (ok)
        _Anzeigen();
    return ok;
}

void TFLiefBest::btn_LoeschenClick()
{
    const int nr = aktuelleNummer();
    if (nr > 0 && dataWareneingang->_Lieferung_Loeschen(nr))
        _Anzeigen();
}
