#include "articles/preise/fkundenrabattgruppen.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "articles/daten/datapreise.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/aenderungsdienst.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "core/forms/rasterbearbeitung.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

using fensterbau::benannt;

namespace {

const char* const kZuordnung[] = {"RABATTGRUPPENR", "KUNDENNR", "GUELTIGVON", "GUELTIGBIS",
                                  "ABMENGE",        "WERTART",  "WERT",       "TYP"};

const QString kKunden = QStringLiteral("select k.* from KUNDEN k ");

mv::db::Query* abfrage(QObject* besitzer, const char* name, mv::db::Transaction* t, const QString& sql,
                       mv::db::DataSource*& quelle, const char* quellname)
{
    auto* q = benannt(new mv::db::Query(besitzer), name);
    q->setTransaction(t);
    q->setSql(sql);
    quelle = benannt(new mv::db::DataSource(besitzer), quellname);
    quelle->setDataSet(q);
    return q;
}

mv::comp::TwowDBGrid* raster(QWidget* eltern, const char* name, mv::db::DataSource* quelle,
                             const QList<TRasterSpalte>& spalten)
{
    auto* g = benannt(new mv::comp::TwowDBGrid(eltern), name);
    _Raster_Einrichten(g, quelle, spalten);
    g->KeyField = QStringLiteral("NUMMER");
    return g;
}

} // namespace

TFKundenRabattgruppen::TFKundenRabattgruppen(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FKundenRabattgruppen"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    resize(1000, 640);
    ta_View = fensterbau::transaktion(this, "ta_View");
    qry_KundenKR = abfrage(this, "qry_KundenKR", ta_View, kKunden + QStringLiteral("order by k.SUCHNAME "),
                           dat_KundenKR, "dat_KundenKR");
    qry_KundeRabattgruppen = abfrage(
        this, "qry_KundeRabattgruppen", ta_View,
        QStringLiteral("select p.*, rg.RABATTBEZ from PREISE p left outer join RABATTGRUPPEN rg on (rg.RABATTGRUPPE = "
                       "p.RABATTGRUPPENR) where p.TYP = 'R' and p.KUNDENNR = :cKundenNr order by p.RABATTGRUPPENR"),
        dat_KundeRabattgruppen, "dat_KundeRabattgruppen");
    qry_Rabattgruppen = abfrage(this, "qry_Rabattgruppen", ta_View,
                                QStringLiteral("select rg.* from RABATTGRUPPEN rg order by rg.RABATTGRUPPE"),
                                dat_Rabattgruppen, "dat_Rabattgruppen");
    qry_RabattgruppeKunden = abfrage(
        this, "qry_RabattgruppeKunden", ta_View,
        QStringLiteral("select p.*, k.SUCHNAME from PREISE p left outer join KUNDEN k on (k.KUNDENNR = p.KUNDENNR) "
                       "where p.TYP = 'R' and p.RABATTGRUPPENR = :cRabattgruppe order by p.KUNDENNR"),
        dat_RabattgruppeKunden, "dat_RabattgruppeKunden");
    for (mv::db::Query* q : {qry_KundeRabattgruppen, qry_RabattgruppeKunden}) {
        fensterbau::schreibSql(q, QStringLiteral("PREISE"), kZuordnung);
        q->afterPost = [this](mv::db::DataSet&) {
            transaktionBehalten(ta_View);
            TAenderungsdienst::Instanz().Melden(QStringLiteral("PREISE"), QString(), TAenderung::Geaendert, this);
        };
    }

    auto* haupt = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, QStringLiteral("Zuordnungen Kunden - Rabattgruppen"),
                               QStringLiteral("Hier ordnen Sie den Kunden ihre Rabattgruppen mit Gültigkeit und Rabatt "
                                              "zu. Rechnungen und die übrigen Belege gewähren einem Artikel der "
                                              "Rabattgruppe den Rabatt der Zuordnung des Kunden."),
                               60);
    setCaption(QStringLiteral("Kunden-Rabattgruppen"));
    haupt->addWidget(ip_Kopf);
    pc_Seiten = benannt(new QTabWidget(this), "pc_Seiten");
    haupt->addWidget(pc_Seiten, 1);

    // page 1: customers and their groups
    auto* s1 = benannt(new QWidget(pc_Seiten), "ts_KundeRabattgruppe");
    pc_Seiten->addTab(s1, QStringLiteral("Kunde-Rabattgruppe"));
    auto* l1 = new QVBoxLayout(s1);
    auto* suche = new QHBoxLayout;
    edt_Suchname = benannt(new QLineEdit(s1), "edt_Suchname");
    suche->addWidget(new QLabel(QStringLiteral("Suchname%"), s1));
    suche->addWidget(edt_Suchname);
    suche->addStretch(1);
    l1->addLayout(suche);
    auto* t1 = new QSplitter(s1);
    grd_KundenKR = raster(t1, "grd_KundenKR", dat_KundenKR,
                          {{QStringLiteral("KUNDENNR"), QStringLiteral("Kunden-~nummer")},
                           {QStringLiteral("SUCHNAME"), QStringLiteral("Kunde")},
                           {QStringLiteral("PLZ_ORT"), QStringLiteral("PLZ / Ort")}});
    grd_KundenKR->KeyField = QStringLiteral("KUNDENNR");
    grd_KundeRabattgruppen = raster(t1, "grd_KundeRabattgruppen", dat_KundeRabattgruppen,
                                    {{QStringLiteral("RABATTGRUPPENR"), QStringLiteral("Rabatt-~gruppe"), true},
                                     {QStringLiteral("RABATTBEZ"), QStringLiteral("Bezeichnung")},
                                     {QStringLiteral("GUELTIGVON"), QStringLiteral("Gültig von"), true},
                                     {QStringLiteral("GUELTIGBIS"), QStringLiteral("Gültig bis"), true},
                                     {QStringLiteral("WERT"), QStringLiteral("Wert %"), true}});
    l1->addWidget(t1, 1);
    auto* k1 = new QHBoxLayout;
    btn_Neu1 = mv::vcl::button(s1, QStringLiteral("btn_Neu1"), QStringLiteral("Neu"));
    btn_Loeschen1 = mv::vcl::button(s1, QStringLiteral("btn_Loeschen1"), QStringLiteral("Löschen"));
    btn_Speichern1 = mv::vcl::button(s1, QStringLiteral("btn_Speichern1"), QStringLiteral("Speichern"));
    k1->addStretch(1);
    k1->addWidget(btn_Neu1);
    k1->addWidget(btn_Loeschen1);
    k1->addWidget(btn_Speichern1);
    l1->addLayout(k1);

    // page 2: groups and their customers
    auto* s2 = benannt(new QWidget(pc_Seiten), "ts_RabattgruppeKunden");
    pc_Seiten->addTab(s2, QStringLiteral("Rabattgruppe-Kunden"));
    auto* l2 = new QVBoxLayout(s2);
    auto* t2 = new QSplitter(s2);
    grd_Rabattgruppen = raster(t2, "grd_Rabattgruppen", dat_Rabattgruppen,
                               {{QStringLiteral("RABATTGRUPPE"), QStringLiteral("Rabatt-~gruppe")},
                                {QStringLiteral("RABATTBEZ"), QStringLiteral("Bezeichnung")}});
    grd_Rabattgruppen->KeyField = QStringLiteral("RABATTGRUPPE");
    grd_RabattgruppeKunden = raster(t2, "grd_RabattgruppeKunden", dat_RabattgruppeKunden,
                                    {{QStringLiteral("KUNDENNR"), QStringLiteral("Kunden-~nummer"), true},
                                     {QStringLiteral("SUCHNAME"), QStringLiteral("Kunde")},
                                     {QStringLiteral("GUELTIGVON"), QStringLiteral("Gültig von"), true},
                                     {QStringLiteral("GUELTIGBIS"), QStringLiteral("Gültig bis"), true},
                                     {QStringLiteral("WERT"), QStringLiteral("Wert %"), true}});
    l2->addWidget(t2, 1);
    auto* k2 = new QHBoxLayout;
    btn_Neu2 = mv::vcl::button(s2, QStringLiteral("btn_Neu2"), QStringLiteral("Neu"));
    btn_Loeschen2 = mv::vcl::button(s2, QStringLiteral("btn_Loeschen2"), QStringLiteral("Löschen"));
    btn_Speichern2 = mv::vcl::button(s2, QStringLiteral("btn_Speichern2"), QStringLiteral("Speichern"));
    k2->addStretch(1);
    k2->addWidget(btn_Neu2);
    k2->addWidget(btn_Loeschen2);
    k2->addWidget(btn_Speichern2);
    l2->addLayout(k2);

    auto* fuss = new QHBoxLayout;
    fuss->addStretch(1);
    btn_Schliessen = mv::vcl::button(this, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"));
    fuss->addWidget(btn_Schliessen);
    haupt->addLayout(fuss);

    connect(edt_Suchname, &QLineEdit::textChanged, this, [this] { mv::vcl::guarded([this] { Kunden_suchen(); }); });
    connect(btn_Neu1, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Neu(0); }); });
    connect(btn_Neu2, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Neu(1); }); });
    connect(btn_Loeschen1, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Loeschen(0); }); });
    connect(btn_Loeschen2, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Loeschen(1); }); });
    connect(btn_Speichern1, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { _Zuordnung_KundeRabattgruppe_Speichern(); }); });
    connect(btn_Speichern2, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { _Zuordnung_RabattgruppeKunde_Speichern(); }); });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { close(); });
    grd_KundeRabattgruppen->OnExit = [this](mv::comp::TwowCustomDBGrid&) {
        mv::vcl::guarded([this] { _Zuordnung_KundeRabattgruppe_Speichern(); });
    };
    grd_RabattgruppeKunden->OnExit = [this](mv::comp::TwowCustomDBGrid&) {
        mv::vcl::guarded([this] { _Zuordnung_RabattgruppeKunde_Speichern(); });
    };
    qry_KundenKR->afterScroll = [this](mv::db::DataSet&) { kundeGewechselt(); };
    qry_Rabattgruppen->afterScroll = [this](mv::db::DataSet&) { gruppeGewechselt(); };
}

TFKundenRabattgruppen::~TFKundenRabattgruppen() = default;

void TFKundenRabattgruppen::FormCreate()
{
    TFQuorForm_MV::FormCreate();
    fensterbau::anbinden({ta_View}, {qry_KundenKR, qry_KundeRabattgruppen, qry_Rabattgruppen, qry_RabattgruppeKunden});
}

void TFKundenRabattgruppen::doShow()
{
    TFQuorForm_MV::doShow();
    if (!m_offen)
        _Datenmengen_Oeffnen();
}

void TFKundenRabattgruppen::_Datenmengen_Oeffnen()
{
    m_offen = true;
    try {
        if (!ta_View->active())
            ta_View->start();
        m_wechsel = true;
        qry_KundenKR->open();
        qry_Rabattgruppen->open();
        m_wechsel = false;
    } catch (const std::exception& ex) {
        m_wechsel = false;
        if (_dataGlobal)
            _dataGlobal->_Fehlermeldung(QStringLiteral("TFKundenRabattgruppen._Datenmengen_Oeffnen()"),
                                        QStringLiteral("Fehler beim Öffnen der Datenmengen.\r\n")
                                            + QString::fromUtf8(ex.what()),
                                        QString(), &ex);
        return;
    }
    kundeGewechselt();
    gruppeGewechselt();
}

void TFKundenRabattgruppen::kundeGewechselt()
{
    if (m_wechsel || !qry_KundenKR->active())
        return;
    const QString kunde = qry_KundenKR->isEmpty()
                              ? QString()
                              : qry_KundenKR->fieldByName(QStringLiteral("KUNDENNR")).asString().trimmed();
    if (qry_KundeRabattgruppen->active() && kunde == m_kunde)
        return;
    _Zuordnung_KundeRabattgruppe_Speichern();
    m_kunde = kunde;
    try {
        qry_KundeRabattgruppen->close();
        qry_KundeRabattgruppen->paramByName(QStringLiteral("cKundenNr")).setAsString(kunde);
        qry_KundeRabattgruppen->open();
    } catch (const std::exception& ex) {
        if (_dataGlobal)
            _dataGlobal->_Fehlermeldung_Query(qry_KundeRabattgruppen,
                                              QStringLiteral("TFKundenRabattgruppen.datKundenKRDataChange()"),
                                              QStringLiteral("Fehler beim Ermitteln der Kundendaten.\r\n"), &ex);
    }
}

void TFKundenRabattgruppen::gruppeGewechselt()
{
    if (m_wechsel || !qry_Rabattgruppen->active())
        return;
    const QString gruppe = qry_Rabattgruppen->isEmpty()
                               ? QString()
                               : qry_Rabattgruppen->fieldByName(QStringLiteral("RABATTGRUPPE")).asString().trimmed();
    if (qry_RabattgruppeKunden->active() && gruppe == m_gruppe)
        return;
    _Zuordnung_RabattgruppeKunde_Speichern();
    m_gruppe = gruppe;
    try {
        qry_RabattgruppeKunden->close();
        qry_RabattgruppeKunden->paramByName(QStringLiteral("cRabattgruppe")).setAsString(gruppe);
        qry_RabattgruppeKunden->open();
    } catch (const std::exception& ex) {
        if (_dataGlobal)
            _dataGlobal->_Fehlermeldung_Query(qry_RabattgruppeKunden,
                                              QStringLiteral("TFKundenRabattgruppen.datRabattgruppenDataChange()"),
                                              QStringLiteral("Fehler beim Ermitteln der Rabattgruppendaten.\r\n"), &ex);
    }
}

void TFKundenRabattgruppen::Kunden_suchen()
{
    if (!m_offen)
        return;
    _Zuordnung_KundeRabattgruppe_Speichern();
    const QString text = edt_Suchname->text().trimmed().toUpper();
    try {
        m_wechsel = true;
        qry_KundenKR->close();
        if (text.isEmpty()) {
            qry_KundenKR->setSql(kKunden + QStringLiteral("order by k.SUCHNAME "));
        } else {
            const QString muster = _dataGlobal ? _dataGlobal->_Joker_Umsetzen(text) : text;
            qry_KundenKR->setSql(kKunden + QStringLiteral("where upper(k.SUCHNAME)")
                                 + T_dataPreise::_Filter_Vergleich(muster, QStringLiteral("SUCHNAME"))
                                 + QStringLiteral(" order by k.SUCHNAME "));
            qry_KundenKR->paramByName(QStringLiteral("SUCHNAME")).setAsString(muster);
        }
        if (!ta_View->active())
            ta_View->start();
        qry_KundenKR->open();
        m_wechsel = false;
    } catch (const std::exception& ex) {
        m_wechsel = false;
        if (_dataGlobal)
            _dataGlobal->_Fehlermeldung_Query(qry_KundenKR, QStringLiteral("TFKundenRabattgruppen.Kunden_suchen()"),
                                              QStringLiteral("Fehler beim Ermitteln des/der Kunden.\r\n"), &ex);
        return;
    }
    kundeGewechselt();
}

void TFKundenRabattgruppen::Neu(int Seite)
{
    mv::db::Query* q = Seite == 0 ? qry_KundeRabattgruppen : qry_RabattgruppeKunden;
    const QString eigner = Seite == 0 ? m_kunde : m_gruppe;
    if (!q->active() || eigner.isEmpty())
        return;
    if (!fensterbau::speichern(q))
        return;
    _Preismodul_Sichern();
    try {
        const int nummer = _dataPreise->_Preise_Get_NextNummer();
        q->append();
        q->fieldByName(QStringLiteral("NUMMER")).setAsInteger(nummer);
        // the customer number and the discount group stay the text they are
        q->fieldByName(Seite == 0 ? QStringLiteral("KUNDENNR") : QStringLiteral("RABATTGRUPPENR")).setAsString(eigner);
        q->fieldByName(QStringLiteral("GUELTIGVON")).setAsDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
        q->fieldByName(QStringLiteral("TYP")).setAsString(QStringLiteral("R"));
        q->fieldByName(QStringLiteral("WERTART")).setAsString(QStringLiteral("Prozent"));
        q->post();
    } catch (const std::exception& ex) {
        if (q->isEditing())
            q->cancel();
        fensterbau::datenbankfehler(q, QStringLiteral("TFKundenRabattgruppen.btnNeuClick()"), ex);
    }
}

void TFKundenRabattgruppen::Loeschen(int Seite)
{
    mv::db::Query* q = Seite == 0 ? qry_KundeRabattgruppen : qry_RabattgruppeKunden;
    if (!q->active() || q->isEmpty())
        return;
    const QString frage = Seite == 0 ? QStringLiteral("soll die Rabattdefinition für den Kunden wirklich gelöscht werden ?")
                                     : QStringLiteral("Soll der Kunde wirklich aus der Rabattdefinition entfernt werden?");
    if (mv::vcl::messageDlg(frage, mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo) != mv::vcl::mrYes)
        return;
    try {
        // a failed delete is rolled back retaining: the lists stay open
        TransaktionsWaechter ta(ta_View, TransaktionsBeginn::Fortsetzen);
        if (q->isEditing())
            q->cancel();
        q->deleteRecord();
        ta.festschreibenBehalten();
        TAenderungsdienst::Instanz().Melden(QStringLiteral("PREISE"), QString(), TAenderung::Geloescht, this);
    } catch (const std::exception& ex) {
        fensterbau::datenbankfehler(q, QStringLiteral("TFKundenRabattgruppen.btnLoeschenClick()"), ex);
    }
}

bool TFKundenRabattgruppen::speichern(mv::db::Query* q, const QString& routine, const QString& meldung)
{
    try {
        if (q->active() && q->isEditing())
            q->post();
        transaktionBehalten(ta_View);
        return true;
    } catch (const std::exception& ex) {
        try {
            if (q->isEditing())
                q->cancel();
            transaktionZuruecknehmen(ta_View, true);
        } catch (const std::exception&) {
            // the error of the save is the one reported below
        }
        if (_dataGlobal)
            _dataGlobal->_Fehlermeldung_Dataset(q, routine, meldung + QString::fromUtf8(ex.what()), QString(), &ex);
        return false;
    }
}

bool TFKundenRabattgruppen::_Zuordnung_KundeRabattgruppe_Speichern()
{
    return speichern(qry_KundeRabattgruppen,
                     QStringLiteral("TFKundenRabattgruppen._Zuordnung_KundeRabattgruppe_Speichern()"),
                     QStringLiteral("Fehler beim Speichern der Kundenzuordnung zur Rabattgruppe.\r\n"));
}

bool TFKundenRabattgruppen::_Zuordnung_RabattgruppeKunde_Speichern()
{
    return speichern(qry_RabattgruppeKunden,
                     QStringLiteral("TFKundenRabattgruppen._Zuordnung_RabattgruppeKunde_Speichern()"),
                     QStringLiteral("Fehler beim Speichern der Rabattgruppenzuordnung zum Kunden.\r\n"));
}

void TFKundenRabattgruppen::doClose(mv::vcl::CloseAction& action)
{
    _Zuordnung_KundeRabattgruppe_Speichern();
    _Zuordnung_RabattgruppeKunde_Speichern();
    m_wechsel = true;
    for (mv::db::Query* q : {qry_KundeRabattgruppen, qry_RabattgruppeKunden, qry_KundenKR, qry_Rabattgruppen})
        q->close();
    fensterbau::abschliessen(ta_View);
    TFQuorForm_MV::doClose(action);
    action = mv::vcl::CloseAction::Free;
}
