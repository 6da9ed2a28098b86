// The count-list wizard.
#include "stock/inventur/finventurzaehlliste.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "partners/daten/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "stock/daten/datalager.h"
#include "stock/inventur/zaehllistenaufbau.h"

using fensterbau::benannt;
using namespace stammdaten;

namespace {

QComboBox* auswahl(QWidget* eltern, const char* name, const QList<std::pair<QString, QString>>& eintraege)
{
    auto* c = benannt(new QComboBox(eltern), name);
    for (const auto& [text, wert] : eintraege)
        c->addItem(text, wert);
    return c;
}

void waehlen(QComboBox* c, const QString& wert)
{
    const int i = c->findData(wert.trimmed());
    if (i >= 0)
        c->setCurrentIndex(i);
}

} // namespace

TFInventur_Zaehlliste::TFInventur_Zaehlliste(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FInventur_Zaehlliste"));
    setClassName(QStringLiteral("TFInventur_Zaehlliste"));
    setCaption(QStringLiteral("Inventurliste (Zählliste)"));
    resize(820, 680);
    m_t = neueTransaktion(this, QStringLiteral("ta_Zaehlliste"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Inventurliste anlegen / bearbeiten - Auswertung Lagerbestände"), this));
    auto* f = new QFormLayout;
    rg_Listenart = auswahl(this, "rg_Listenart",
                           {{QStringLiteral("Inventurzählliste nach Lagerplätze"), QStringLiteral("L")},
                            {QStringLiteral("Inventur-Auswertungsliste"), QStringLiteral("E")},
                            {QStringLiteral("Inventurzählliste nach Erfassung (PDA)"), QStringLiteral("P")}});
    edt_Titel = benannt(new QLineEdit(this), "edt_Titel");
    edt_Titel->setMaxLength(100);
    edt_TitelPDA = benannt(new QLineEdit(this), "edt_TitelPDA");
    edt_TitelPDA->setMaxLength(100);
    mem_Bemerkung = benannt(new QPlainTextEdit(this), "mem_Bemerkung");
    mem_Bemerkung->setMaximumHeight(60);
    cb_Teileart = auswahl(this, "cb_Teileart",
                          {{QStringLiteral("Artikel und Material"), QStringLiteral("0")},
                           {QStringLiteral("Artikel"), QStringLiteral("A")},
                           {QStringLiteral("Material"), QStringLiteral("M")}});
    cb_Tafelformat = auswahl(this, "cb_Tafelformat",
                             {{QStringLiteral("Standardformate"), QStringLiteral("S")},
                              {QStringLiteral("Reste"), QStringLiteral("R")},
                              {QStringLiteral("Standardformate und Reste"), QStringLiteral("SR")}});
    chk_Nullbestaende = benannt(new QCheckBox(QStringLiteral("Auch Bestände mit der Menge 0,00 aufnehmen"), this),
                                "chk_Nullbestaende");
    cb_Sortierung = auswahl(this, "cb_Sortierung",
                            {{QStringLiteral("Teilenummer"), QStringLiteral("1")},
                             {QStringLiteral("Teilebezeichnung"), QStringLiteral("2")}});
    chk_Absteigend = benannt(new QCheckBox(QStringLiteral("Absteigend"), this), "chk_Absteigend");
    chk_Erledigt = benannt(new QCheckBox(QStringLiteral("Erledigt / Geschlossen"), this), "chk_Erledigt");
    tv_Lagerorte = benannt(new QTreeWidget(this), "tv_Lagerorte");
    tv_Lagerorte->setHeaderLabel(QStringLiteral("Lagerorte"));
    cb_AuswertungArt = auswahl(this, "cb_AuswertungArt",
                               {{QStringLiteral("Teile ohne Inventurbuchung"), QStringLiteral("KI")},
                                {QStringLiteral("Teile ohne Lagerbewegung"), QStringLiteral("KL")}});
    cb_AuswertungTeileart = auswahl(this, "cb_AuswertungTeileart",
                                    {{QStringLiteral("Material"), QStringLiteral("M")},
                                     {QStringLiteral("Artikel"), QStringLiteral("A")}});
    chk_Zeitraum = benannt(new QCheckBox(QStringLiteral("im oben angegeben Zeitraum"), this), "chk_Zeitraum");
    dtp_Von = benannt(new QDateTimeEdit(QDateTime::currentDateTime(), this), "dtp_Von");
    dtp_Bis = benannt(new QDateTimeEdit(QDateTime::currentDateTime(), this), "dtp_Bis");
    f->addRow(QStringLiteral("Listenart"), rg_Listenart);
    f->addRow(QStringLiteral("Titel"), edt_Titel);
    f->addRow(QStringLiteral("Titel PDA"), edt_TitelPDA);
    f->addRow(QStringLiteral("Bemerkung"), mem_Bemerkung);
    f->addRow(QStringLiteral("Teileart"), cb_Teileart);
    f->addRow(QStringLiteral("Tafelformat"), cb_Tafelformat);
    f->addRow(QString(), chk_Nullbestaende);
    f->addRow(QStringLiteral("Sortierung"), cb_Sortierung);
    f->addRow(QString(), chk_Absteigend);
    f->addRow(QStringLiteral("Lagerorte"), tv_Lagerorte);
    f->addRow(QStringLiteral("Auswertung"), cb_AuswertungArt);
    f->addRow(QStringLiteral("Auswertung Teileart"), cb_AuswertungTeileart);
    f->addRow(QString(), chk_Zeitraum);
    f->addRow(QStringLiteral("von"), dtp_Von);
    f->addRow(QStringLiteral("bis"), dtp_Bis);
    f->addRow(QString(), chk_Erledigt);
    v->addLayout(f, 1);
    auto* knoepfe = new QHBoxLayout;
    btn_Speichern = benannt(new QPushButton(QStringLiteral("Erzeugen && Speichern"), this), "btn_Speichern");
    btn_Abbrechen = benannt(new QPushButton(QStringLiteral("Abbrechen"), this), "btn_Abbrechen");
    knoepfe->addStretch();
    knoepfe->addWidget(btn_Speichern);
    knoepfe->addWidget(btn_Abbrechen);
    v->addLayout(knoepfe);
    connect(btn_Speichern, &QPushButton::clicked, this, [this] {
        mv::vcl::guarded([this] {
            if (_Speichern())
                setModalResult(mv::vcl::mrOk);
        });
    });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { setModalResult(mv::vcl::mrCancel); });
}

TFInventur_Zaehlliste::~TFInventur_Zaehlliste()
{
    verwerfen();
}

void TFInventur_Zaehlliste::doShow()
{
    TFQuorForm_MV::doShow();
    T_dataLager* lager = _dataLager ? _dataLager : new T_dataLager(this);
    lager->_Lagerorte_Baum_Fuellen(tv_Lagerorte);
    for (QTreeWidgetItemIterator it(tv_Lagerorte); *it; ++it)
        (*it)->setCheckState(0, Qt::Unchecked);
    tv_Lagerorte->expandAll();
    if (Modus == 1 && Listennummer <= 0) {
        Listennummer = TZaehllistenAufbau(m_t)._ErstelleInventurKopfDatensatz();
        m_neu = true;
    }
    kopfLesen();
}

void TFInventur_Zaehlliste::kopfLesen()
{
    TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
    auto q = abfrage(m_t,
                     QStringLiteral("select TITEL, TITEL_PDA, BEMERKUNG, LISTE_FUER_TEILEART, TAFELFORMAT, ERLEDIGT, "
                                    "AUSWERTUNGSLISTE, NUR_KOPFLISTE, AUSWERTUNG_ART, AUSWERTUNG_TEILEART from "
                                    "INVENTUR_KOPF where NUMMER = :n"),
                     {{QStringLiteral("n"), Listennummer}});
    q->open();
    if (!q->eof()) {
        edt_Titel->setText(q->field(0).asString());
        edt_TitelPDA->setText(q->field(1).asString());
        mem_Bemerkung->setPlainText(q->field(2).asString());
        waehlen(cb_Teileart, q->field(3).asString());
        waehlen(cb_Tafelformat, q->field(4).asString());
        chk_Erledigt->setChecked(q->field(5).asString() == QLatin1String("J"));
        rg_Listenart->setCurrentIndex(q->field(7).asString() == QLatin1String("J")   ? 2
                                      : q->field(6).asString() == QLatin1String("J") ? 1
                                                                                     : 0);
        waehlen(cb_AuswertungArt, q->field(8).asString());
        waehlen(cb_AuswertungTeileart, q->field(9).asString());
    }
    q->close();
    ta.festschreiben();
}

QSet<int> TFInventur_Zaehlliste::Gewaehlte_Lagerorte() const
{
    QSet<int> s;
    for (QTreeWidgetItemIterator it(tv_Lagerorte); *it; ++it)
        if ((*it)->checkState(0) == Qt::Checked)
            s.insert((*it)->data(0, Qt::UserRole).toInt());
    return s;
}

void TFInventur_Zaehlliste::Lagerort_Waehlen(int LagerortNr, bool Gewaehlt)
{
    for (QTreeWidgetItemIterator it(tv_Lagerorte); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == LagerortNr)
            (*it)->setCheckState(0, Gewaehlt ? Qt::Checked : Qt::Unchecked);
}

bool TFInventur_Zaehlliste::_Speichern()
{
    if (Listennummer <= 0)
        return false;
    const int art = rg_Listenart->currentIndex();
    if (art == 1 && chk_Zeitraum->isChecked() && (!dtp_Von->dateTime().isValid() || !dtp_Bis->dateTime().isValid())) {
        mv::vcl::messageDlg(QStringLiteral("Bitte geben Sie sowohl das Start- als auch das Ende-Datum an."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return false;
    }
    const QString bereich = cb_Teileart->currentData().toString();
    const QString format = cb_Tafelformat->currentData().toString();
    QStringList beschreibung{QStringLiteral("Listenart: ") + rg_Listenart->currentText(),
                             QStringLiteral("Teileart: ") + cb_Teileart->currentText(),
                             QStringLiteral("Tafelformat: ") + cb_Tafelformat->currentText()};
    if (art == 1)
        beschreibung << QStringLiteral("Auswertung: ") + cb_AuswertungArt->currentText() + QStringLiteral(" (")
                            + cb_AuswertungTeileart->currentText() + QStringLiteral(")");
    {
        TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
        ausfuehren(m_t,
                   QStringLiteral("update INVENTUR_KOPF set TITEL = :titel, TITEL_PDA = :pda, BEMERKUNG = :bem, "
                                  "LISTE_FUER_TEILEART = :bereich, TAFELFORMAT = :format, ERLEDIGT = :erl, "
                                  "AUSWERTUNGSLISTE = :ausw, NUR_KOPFLISTE = :kopf, AUSWERTUNG_ART = :aart, "
                                  "AUSWERTUNG_TEILEART = :ateil, AUSWERTUNG_TAFELFORMAT = :format, "
                                  "FILTER_BESCHREIBUNG = :filter where NUMMER = :n"),
                   {{QStringLiteral("titel"), edt_Titel->text().trimmed()},
                    {QStringLiteral("pda"), edt_TitelPDA->text().trimmed().left(100)},
                    {QStringLiteral("bem"), mem_Bemerkung->toPlainText()},
                    {QStringLiteral("bereich"), bereich},
                    {QStringLiteral("format"), format},
                    {QStringLiteral("erl"), chk_Erledigt->isChecked() ? QStringLiteral("J") : QStringLiteral("N")},
                    {QStringLiteral("ausw"), art == 1 ? QStringLiteral("J") : QStringLiteral("N")},
                    {QStringLiteral("kopf"), art == 2 ? QStringLiteral("J") : QStringLiteral("N")},
                    {QStringLiteral("aart"), cb_AuswertungArt->currentData().toString()},
                    {QStringLiteral("ateil"), cb_AuswertungTeileart->currentData().toString()},
                    {QStringLiteral("filter"), beschreibung.join(QStringLiteral("\r\n"))},
                    {QStringLiteral("n"), Listennummer}});
        ta.festschreiben();
    }
    m_gespeichert = true;
    mv::vcl::WaitCursor sanduhr;
    TZaehllistenAufbau aufbau(m_t);
    if (art == 0) {
        TZaehllistenParameter p;
        p.ListeFuerTeileart = bereich;
        p.Tafelformat = format;
        p.AuchNullbestaende = chk_Nullbestaende->isChecked();
        p.Sortierung = cb_Sortierung->currentData().toInt();
        p.Absteigend = chk_Absteigend->isChecked();
        aufbau._Zaehlliste_Erstellen(Listennummer, TZaehllistenAufbau::_Orte_Aus_Baum(tv_Lagerorte, Gewaehlte_Lagerorte()),
                                     p);
    } else if (art == 1) {
        TAuswertungsParameter p;
        p.Art = cb_AuswertungArt->currentData().toString();
        p.Teileart = cb_AuswertungTeileart->currentData().toString();
        p.Tafelformat = format;
        p.MitZeitraum = chk_Zeitraum->isChecked();
        p.Von = dtp_Von->dateTime();
        p.Bis = dtp_Bis->dateTime();
        p.AuchNullbestaende = chk_Nullbestaende->isChecked();
        for (const TZaehllistenOrt& o : TZaehllistenAufbau::_Orte_Aus_Baum(tv_Lagerorte, Gewaehlte_Lagerorte()))
            p.Lagerorte << o.LagerortNr;
        aufbau._Auswertungsliste_Erstellen(Listennummer, p);
    }
    Fehler = aufbau.Fehler;
    return true;
}

void TFInventur_Zaehlliste::verwerfen()
{
    // a new head never saved does not stay behind
    if (!m_neu || m_gespeichert || Listennummer <= 0)
        return;
    try {
        TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
        ausfuehren(m_t, QStringLiteral("delete from INVENTUR_KOPF where NUMMER = :n and not exists (select 1 from "
                                       "INVENTUR_LISTE l where l.NUMMER_INVENTUR_KOPF = :n)"),
                   {{QStringLiteral("n"), Listennummer}});
        ta.festschreiben();
    } catch (const std::exception&) {
    }
    Listennummer = -1;
}

void TFInventur_Zaehlliste::closeEvent(QCloseEvent* e)
{
    verwerfen();
    TFQuorForm_MV::closeEvent(e);
}
