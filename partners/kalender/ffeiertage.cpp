#include "partners/kalender/ffeiertage.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/knopfzeile.h"
#include "partners/kalender/feiertagedienst.h"
#include "partners/kalender/kalenderfensterteile.h"
#include "platform/db/datasource.h"
#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"

using fensterbau::benannt;

// --- the generator -----------------------------------------------------------------------------

TFFeiertage_Liste::TFFeiertage_Liste(int Jahr, QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FFeiertage_Liste"));
    setClassName(QStringLiteral("TFFeiertage_Liste"));
    setCaption(QStringLiteral("Feiertage"));
    resize(560, 640);
    auto* v = new QVBoxLayout(this);
    lbl_Jahr = benannt(new QLabel(QString::number(Jahr), this), "lbl_Jahr");
    v->addWidget(lbl_Jahr);
    lst_Feiertage = benannt(new QListWidget(this), "lst_Feiertage");
    m_eintraege = _Feiertage_Erzeugen(Jahr);
    for (const TFeiertagEintrag& e : m_eintraege) {
        auto* item = new QListWidgetItem(e.Datum.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("  -  ")
                                             + e.Anzeige,
                                         lst_Feiertage);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(e.Bundesweit ? Qt::Checked : Qt::Unchecked);
    }
    lst_Feiertage->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto aktion = [this](const QString& text, void (TFFeiertage_Liste::*f)()) {
        auto* a = new QAction(text, lst_Feiertage);
        connect(a, &QAction::triggered, this, f);
        lst_Feiertage->addAction(a);
    };
    aktion(QStringLiteral("Alle auswählen"), &TFFeiertage_Liste::Alle_Auswaehlen);
    aktion(QStringLiteral("Nur bundesweite Feiertage markieren"), &TFFeiertage_Liste::Nur_Bundesweite_Markieren);
    aktion(QStringLiteral("Auswahl aufheben"), &TFFeiertage_Liste::Auswahl_Aufheben);
    v->addWidget(lst_Feiertage, 1);
    auto* legende = new QLabel(
        QStringLiteral("BW Baden-Württemberg, BY Bayern, BE Berlin, BB Brandenburg, HB Bremen, HH Hamburg, HE Hessen, "
                       "MV Mecklenburg-Vorpommern, NI Niedersachsen, NW Nordrhein-Westfalen, RP Rheinland-Pfalz, "
                       "SL Saarland, SN Sachsen, ST Sachsen-Anhalt, SH Schleswig-Holstein, TH Thüringen"),
        this);
    legende->setWordWrap(true);
    v->addWidget(legende);
    auto* k = new QHBoxLayout;
    k->addStretch();
    btn_Uebernehmen = fensterbau::knopf(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    btn_Schliessen = fensterbau::knopf(this, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"));
    k->addWidget(btn_Uebernehmen);
    k->addWidget(btn_Schliessen);
    v->addLayout(k);
    setCancelButton(btn_Schliessen);
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { setModalResult(mv::vcl::mrOk); });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { setModalResult(mv::vcl::mrCancel); });
}

void TFFeiertage_Liste::Alle_Auswaehlen()
{
    for (int i = 0; i < lst_Feiertage->count(); ++i)
        lst_Feiertage->item(i)->setCheckState(Qt::Checked);
}

void TFFeiertage_Liste::Nur_Bundesweite_Markieren()
{
    for (int i = 0; i < lst_Feiertage->count(); ++i)
        lst_Feiertage->item(i)->setCheckState(m_eintraege[i].Bundesweit ? Qt::Checked : Qt::Unchecked);
}

void TFFeiertage_Liste::Auswahl_Aufheben()
{
    for (int i = 0; i < lst_Feiertage->count(); ++i)
        lst_Feiertage->item(i)->setCheckState(Qt::Unchecked);
}

QList<TFeiertagEintrag> TFFeiertage_Liste::Gewaehlte() const
{
    QList<TFeiertagEintrag> l;
    for (int i = 0; i < lst_Feiertage->count(); ++i)
        if (lst_Feiertage->item(i)->checkState() == Qt::Checked)
            l.append(m_eintraege[i]);
    return l;
}

// --- the holiday window ----------------------------------------------------------------------------

TFFeiertage::TFFeiertage(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FFeiertage"));
    setClassName(QStringLiteral("TFFeiertage"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    setCaption(QStringLiteral("Feiertage"));
    resize(600, 560);
    IBTransaction = fensterbau::transaktion(this, "IBTransaction");
    auto* v = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, QStringLiteral("Übersicht über Feiertage"),
                               QStringLiteral("Anzeige und Verwaltung von Feiertagen. Feiertage werden in verschiedenen "
                                              "Bereichen zur Terminierung oder Steuerung des Betriebskalenders "
                                              "berücksichtigt."),
                               50);
    v->addWidget(ip_Kopf);
    auto* oben = new QHBoxLayout;
    oben->addWidget(new QLabel(QStringLiteral("Jahr"), this));
    cb_Jahr = kalenderteile::jahrAuswahl(this);
    oben->addWidget(cb_Jahr);
    oben->addStretch();
    v->addLayout(oben);

    qryFeiertage = benannt(new mv::db::Query(this), "qryFeiertage");
    qryFeiertage->setTransaction(IBTransaction);
    qryFeiertage->setSql(QStringLiteral("select * from Feiertage where Jahr = :JAHR order by Datum"));
    fensterbau::schreibSql(qryFeiertage, QStringLiteral("FEIERTAGE"),
                           QStringList{QStringLiteral("NUMMER"), QStringLiteral("JAHR"), QStringLiteral("DATUM"),
                                       QStringLiteral("FEIERTAGBEZ")});
    dsFeiertage = new mv::db::DataSource(this);
    dsFeiertage->setDataSet(qryFeiertage);
    grd_Feiertage = fensterbau::gitter(this, "grd_Feiertage", dsFeiertage,
                                       {{"DATUM", QStringLiteral("Datum")}, {"FEIERTAGBEZ", QStringLiteral("Bezeichnung")}},
                                       {QStringLiteral("NUMMER"), QStringLiteral("JAHR")});
    grd_Feiertage->ReadOnly = false;
    v->addWidget(grd_Feiertage, 1);
    auto* k = new QHBoxLayout;
    btn_Hinzufuegen = fensterbau::knopf(this, QStringLiteral("btn_Hinzufuegen"), QStringLiteral("Hinzufügen"));
    btn_Loeschen = fensterbau::knopf(this, QStringLiteral("btn_Loeschen"), QStringLiteral("Löschen"));
    btn_Kopieren = fensterbau::knopf(this, QStringLiteral("btn_Kopieren"), QStringLiteral("Feiertage kopieren"));
    btn_Kalender = fensterbau::knopf(this, QStringLiteral("btn_Kalender"), QStringLiteral("Kalender Feiertage"));
    btn_Schliessen = fensterbau::knopf(this, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"));
    for (QPushButton* b : {btn_Hinzufuegen, btn_Loeschen, btn_Kopieren, btn_Kalender})
        k->addWidget(b);
    k->addStretch();
    k->addWidget(btn_Schliessen);
    v->addLayout(k);

    connect(cb_Jahr, &QComboBox::currentIndexChanged, this, [this] { Jahr_Waehlen(cb_Jahr->currentData().toInt()); });
    connect(btn_Hinzufuegen, &QPushButton::clicked, this, [this] { Hinzufuegen(); });
    connect(btn_Loeschen, &QPushButton::clicked, this, [this] { Loeschen(); });
    connect(btn_Kopieren, &QPushButton::clicked, this, [this] { Feiertage_Kopieren(); });
    connect(btn_Kalender, &QPushButton::clicked, this, [this] { Kalender_Feiertage(); });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { close(); });

    qryFeiertage->onNewRecord = [this](mv::db::DataSet& ds) {
        auto p = datenzugriff::prozedur(IBTransaction, QStringLiteral("FEIERTAGE_NEXTNUMMER"));
        p->execProc();
        ds.fieldByName(QStringLiteral("NUMMER")).setAsInteger(p->paramByName(QStringLiteral("NEXT_ID")).asInteger());
        ds.fieldByName(QStringLiteral("JAHR")).setAsInteger(m_jahr);
        ds.fieldByName(QStringLiteral("DATUM")).setAsDate(QDate(m_jahr, 1, 1));
    };
    qryFeiertage->beforePost = [this](mv::db::DataSet& ds) {
        const QDate datum = ds.fieldByName(QStringLiteral("DATUM")).asDate();
        // read in the form's transaction, which sees the rows not yet committed
        const QString fehler = feiertage::_Feiertag_Pruefen(
            IBTransaction, ds.fieldByName(QStringLiteral("NUMMER")).asInteger(), m_jahr, datum);
        if (!fehler.isEmpty()) {
            mv::vcl::messageDlg(fehler, mv::vcl::MsgType::Error, mv::vcl::mbOK);
            throw mv::db::Abort();
        }
        ds.fieldByName(QStringLiteral("JAHR")).setAsInteger(datum.year());
    };
    qryFeiertage->afterOpen = [this](mv::db::DataSet&) { knoepfeSetzen(); };
    qryFeiertage->afterPost = [this](mv::db::DataSet&) { knoepfeSetzen(); };
    qryFeiertage->afterDelete = [this](mv::db::DataSet&) { knoepfeSetzen(); };
}

TFFeiertage::~TFFeiertage() = default;

bool TFFeiertage::speichern()
{
    if (!qryFeiertage->active())
        return true;
    if (!_dataGlobal->_QrySpeichern(qryFeiertage))
        return false;
    transaktionBehalten(IBTransaction);
    return true;
}

void TFFeiertage::FormCreate()
{
    if (!_dataGlobal)
        return;
    fensterbau::anbinden({IBTransaction}, {qryFeiertage});
    Jahr_Waehlen(cb_Jahr->currentData().toInt());
}

int TFFeiertage::Jahr() const
{
    return m_jahr;
}

void TFFeiertage::knoepfeSetzen()
{
    const bool zeilen = qryFeiertage->active() && !qryFeiertage->isEmpty();
    btn_Kopieren->setEnabled(zeilen);
    btn_Loeschen->setEnabled(zeilen);
}

void TFFeiertage::Jahr_Waehlen(int Jahr)
{
    if (qryFeiertage->active() && !speichern())
        return;
    m_jahr = Jahr;
    const int index = cb_Jahr->findData(Jahr);
    if (index >= 0 && index != cb_Jahr->currentIndex()) {
        const QSignalBlocker sperre(cb_Jahr);
        cb_Jahr->setCurrentIndex(index);
    }
    Laden();
}

void TFFeiertage::Laden()
{
    try {
        qryFeiertage->close();
        if (!IBTransaction->active())
            IBTransaction->start();
        qryFeiertage->paramByName(QStringLiteral("JAHR")).setAsInteger(m_jahr);
        _dataGlobal->_DatasetOpen(qryFeiertage, QStringLiteral("Problem beim Ermitteln der Feiertage."));
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(qryFeiertage, QStringLiteral("TFFeiertage.Laden()"), e);
    }
    knoepfeSetzen();
}

void TFFeiertage::Hinzufuegen()
{
    if (!qryFeiertage->active())
        return;
    try {
        qryFeiertage->append();
        grd_Feiertage->setFocus();
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(qryFeiertage, QStringLiteral("TFFeiertage.Hinzufuegen()"), e);
    }
}

void TFFeiertage::Loeschen()
{
    if (!qryFeiertage->active() || qryFeiertage->isEmpty())
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Feiertag wirklich löschen?"), mv::vcl::MsgType::Confirmation,
                            mv::vcl::mbYes | mv::vcl::mbNo)
        != mv::vcl::mrYes)
        return;
    try {
        qryFeiertage->deleteRecord();
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(qryFeiertage, QStringLiteral("TFFeiertage.Loeschen()"), e);
    }
}

int TFFeiertage::Uebernehmen(const QList<TFeiertagEintrag>& Eintraege)
{
    int neu = 0;
    try {
        if (qryFeiertage->active() && !speichern())
            return 0;
        if (!IBTransaction->active())
            IBTransaction->start();
        neu = feiertage::_Feiertage_Uebernehmen(IBTransaction, Eintraege);
        transaktionBehalten(IBTransaction);
    } catch (const std::exception& e) {
        _dataGlobal->_Fehlermeldung(QStringLiteral("TFFeiertage.Uebernehmen()"),
                                    QStringLiteral("Fehler beim Übernehmen der Feiertage."),
                                    datenzugriff::fehlerText(e), &e);
        transaktionZuruecknehmen(IBTransaction, true);
    }
    Laden();
    return neu;
}

void TFFeiertage::Kalender_Feiertage()
{
    auto* liste = mv::vcl::createForm<TFFeiertage_Liste>(m_jahr, this);
    const bool ok = liste->showModal() == mv::vcl::mrOk;
    const QList<TFeiertagEintrag> gewaehlt = ok ? liste->Gewaehlte() : QList<TFeiertagEintrag>();
    liste->free();
    if (ok)
        Uebernehmen(gewaehlt);
}

void TFFeiertage::Feiertage_Kopieren()
{
    QString text;
    if (!mv::vcl::inputQuery(QStringLiteral("Feiertage kopieren"), QStringLiteral("Kopieren nach Jahr:"), text))
        return;
    Kopieren_Nach(text);
}

bool TFFeiertage::Kopieren_Nach(const QString& JahrText)
{
    bool zahl = false;
    const int ziel = JahrText.trimmed().toInt(&zahl);
    if (!zahl) {
        mv::vcl::messageDlg(QStringLiteral("Das von Ihnen eingegebene Jahr ist ungültig."), mv::vcl::MsgType::Error,
                            mv::vcl::mbOK);
        return false;
    }
    if (cb_Jahr->findData(ziel) < 0) {
        mv::vcl::messageDlg(QStringLiteral("Für das Jahr ") + QString::number(ziel)
                                + QStringLiteral(" können die Feiertage nicht kopiert werden."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return false;
    }
    QList<TFeiertagEintrag> eintraege;
    try {
        if (!speichern())
            return false;
        // days that move with Easter or Advent are recomputed for the target year
        eintraege = feiertage::_Feiertage_Fuer_Jahr(IBTransaction, m_jahr, ziel);
    } catch (const std::exception& e) {
        _dataGlobal->_Fehlermeldung(QStringLiteral("TFFeiertage.Feiertage_Kopieren()"),
                                    QStringLiteral("Fehler beim Kopieren der Feiertage."), datenzugriff::fehlerText(e), &e);
        return false;
    }
    Jahr_Waehlen(ziel);
    Uebernehmen(eintraege);
    return true;
}

void TFFeiertage::doClose(mv::vcl::CloseAction& action)
{
    if (qryFeiertage->active())
        speichern();
    qryFeiertage->close();
    fensterbau::abschliessen(IBTransaction);
    TFQuorForm_MV::doClose(action);
}
