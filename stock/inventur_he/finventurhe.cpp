// The semi-finished stocktaking window.
#include "stock/inventur_he/finventurhe.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "core/forms/listendienste.h"
#include "core/objects/objekte.h"
#include "partners/daten/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "stock/inventur/pdaexport.h"
#include "stock/inventur_he/halbfertiginventur.h"

using fensterbau::benannt;
using namespace stammdaten;

TFInventur_HE::TFInventur_HE(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FInventur_HE"));
    setClassName(QStringLiteral("TFInventur_HE"));
    setCaption(QStringLiteral("Inventur Halbfertige Erzeugnisse"));
    resize(1200, 700);
    m_t = neueTransaktion(this, QStringLiteral("IBTransView"));
    auto* v = new QVBoxLayout(this);
    auto* kopf = new QHBoxLayout;
    edt_Nummer = benannt(new QLineEdit(this), "edt_Nummer");
    edt_Nummer->setMaximumWidth(90);
    lbl_Titel = benannt(new QLabel(QStringLiteral("Bitte eine Inventurzählliste öffnen."), this), "lbl_Titel");
    kopf->addWidget(new QLabel(QStringLiteral("Inventurzählliste"), this));
    kopf->addWidget(edt_Nummer);
    kopf->addWidget(lbl_Titel, 1);
    v->addLayout(kopf);
    auto* neu = new QHBoxLayout;
    edt_NeuTitel = benannt(new QLineEdit(this), "edt_NeuTitel");
    edt_NeuTitel->setPlaceholderText(QStringLiteral("Name der Zählliste"));
    cb_Fertigungsgrad = benannt(new QComboBox(this), "cb_Fertigungsgrad");
    cb_Fertigungsgrad->addItems(
        {QStringLiteral("Nur begonnene Aufträge mit Fertigungsgrad  kleiner 100 % in die Inventurzählliste aufnehmen"),
         QStringLiteral("Alle begonnenen einschließlich fertige Aufträge (100 %) in die Inventurzählliste aufnehmen"),
         QStringLiteral("Nur fertige Aufträge (= 100 %) in die Inventurzählliste aufnehmen")});
    btn_Neu = benannt(new QPushButton(QStringLiteral("Neu"), this), "btn_Neu");
    neu->addWidget(edt_NeuTitel);
    neu->addWidget(cb_Fertigungsgrad, 1);
    neu->addWidget(btn_Neu);
    v->addLayout(neu);
    grd_Inventurliste = benannt(new QTableWidget(0, 12, this), "grd_Inventurliste");
    grd_Inventurliste->setHorizontalHeaderLabels(
        {QStringLiteral("Nummer"), QStringLiteral("Auftrag"), QStringLiteral("Pos."), QStringLiteral("Kunde"),
         QStringLiteral("Artikel"), QStringLiteral("Bezeichnung"), QStringLiteral("Offene Menge"),
         QStringLiteral("Fertigungsgrad System"), QStringLiteral("Fertigungsgrad"), QStringLiteral("Zählmenge"),
         QStringLiteral("Bewertung"), QStringLiteral("Übernommen")});
    grd_Inventurliste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_Inventurliste->verticalHeader()->hide();
    v->addWidget(grd_Inventurliste, 1);
    auto* befehle = new QHBoxLayout;
    btn_Bewertung = benannt(new QPushButton(QStringLiteral("Bewertung"), this), "btn_Bewertung");
    edt_ZielListe = benannt(new QLineEdit(this), "edt_ZielListe");
    edt_ZielListe->setPlaceholderText(QStringLiteral("Inventur-Zählliste-Nr."));
    cb_Zielort = benannt(new QComboBox(this), "cb_Zielort");
    cb_Zielort->addItems({QStringLiteral("Lagerort der letzten Auftragsbuchung (Produktionsbemerkung)"),
                          QStringLiteral("Stammlagerort des Artikels"),
                          QStringLiteral("Lagerort: \"Sonstiger Lagerort\"")});
    btn_Uebernahme = benannt(new QPushButton(QStringLiteral("Übernahme in Stamm-Inventur ..."), this), "btn_Uebernahme");
    btn_ExportPDA = benannt(new QPushButton(QStringLiteral("Export PDA"), this), "btn_ExportPDA");
    AdvGlowBtn_Print = benannt(new QPushButton(QStringLiteral("Drucken"), this), "AdvGlowBtn_Print");
    btn_Loeschen = benannt(new QPushButton(QStringLiteral("Löschen"), this), "btn_Loeschen");
    for (QWidget* w : {static_cast<QWidget*>(btn_Bewertung), static_cast<QWidget*>(edt_ZielListe),
                       static_cast<QWidget*>(cb_Zielort), static_cast<QWidget*>(btn_Uebernahme),
                       static_cast<QWidget*>(btn_ExportPDA), static_cast<QWidget*>(AdvGlowBtn_Print),
                       static_cast<QWidget*>(btn_Loeschen)})
        befehle->addWidget(w);
    v->addLayout(befehle);

    auto tun = [this](QPushButton* b, std::function<void()> f) {
        connect(b, &QPushButton::clicked, this, [f] { mv::vcl::guarded(f); });
    };
    tun(btn_Neu, [this] { _Neue_Liste(edt_NeuTitel->text()); });
    tun(btn_Bewertung, [this] { _Bewertung(); });
    tun(btn_Uebernahme, [this] { _Uebernahme(); });
    tun(btn_ExportPDA, [this] { _PDA_Export(); });
    tun(AdvGlowBtn_Print, [this] { _Drucken(); });
    tun(btn_Loeschen, [this] { _Loeschen(); });
    connect(edt_Nummer, &QLineEdit::editingFinished, this, [this] {
        mv::vcl::guarded([this] {
            bool ok = false;
            const int nr = edt_Nummer->text().trimmed().toInt(&ok);
            if (ok && nr != m_kopf)
                _Liste_Oeffnen(nr);
        });
    });
}

TFInventur_HE::~TFInventur_HE() = default;

void TFInventur_HE::doShow()
{
    TFQuorForm_MV::doShow();
    const TPdaEinstellungen e = TPdaExport::_PDA_Geraete_Einlesen(TObjekteDM::Standard_Ini_Datei());
    if (PDA_Geraete.isEmpty())
        PDA_Geraete = e.Geraete;
    if (PDA_Ordner.isEmpty())
        PDA_Ordner = e.Ordner;
}

bool TFInventur_HE::_Liste_Oeffnen(int Nummer)
{
    const QVariant da = [&] {
        TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
        const QVariant v = wert(m_t, QStringLiteral("select NUMMER from INVENTUR_HE_KOPF where NUMMER = :n"),
                                {{QStringLiteral("n"), Nummer}});
        ta.festschreiben();
        return v;
    }();
    if (!da.isValid()) {
        mv::vcl::messageDlg(QStringLiteral("Die Inventurzählliste \"%1\" konnte nicht geöffnet werden.").arg(Nummer),
                            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return false;
    }
    m_kopf = Nummer;
    edt_Nummer->setText(QString::number(Nummer));
    _Aktualisieren();
    return true;
}

void TFInventur_HE::_Aktualisieren()
{
    grd_Inventurliste->setRowCount(0);
    m_zeilen.clear();
    if (m_kopf < 0)
        return;
    const QString titel = TInventurHE(m_t)._Titel(m_kopf);
    lbl_Titel->setText(titel.trimmed().isEmpty() ? QString::number(m_kopf)
                                                 : QString::number(m_kopf) + QStringLiteral("  (") + titel
                                                       + QStringLiteral(")"));
    const QLocale de(QLocale::German);
    TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
    auto q = abfrage(m_t,
                     QStringLiteral("select NUMMER, AUFTRAGNR, AUFPOS, SUCHNAME, TEILENR, TEILE_BEZEICHNUNG, "
                                    "OFFENEAUFTRAGSMENGE, FERTIGUNGSGRAD_SYSTEM, FERTIGUNGSGRAD, ZAEHL_MENGE, BEWERTUNG, "
                                    "INVENTUR_LISTE_SATZ_NR from INVENTUR_HE_LISTE where NUMMER_INVENTUR_HE_KOPF = :k order "
                                    "by AUFTRAGNR, AUFPOS, NUMMER"),
                     {{QStringLiteral("k"), m_kopf}});
    for (q->open(); !q->eof(); q->next()) {
        const int r = grd_Inventurliste->rowCount();
        grd_Inventurliste->insertRow(r);
        m_zeilen << q->field(0).asInteger();
        const QStringList werte{q->field(0).asString(), q->field(1).asString(), q->field(2).asString(),
                                q->field(3).asString(), q->field(4).asString(), q->field(5).asString(),
                                de.toString(q->field(6).asDouble(), 'f', 2), q->field(7).asString(),
                                q->field(8).asString(), de.toString(q->field(9).asDouble(), 'f', 2),
                                de.toString(q->field(10).asDouble(), 'f', 2), q->field(11).asString()};
        for (int c = 0; c < werte.size(); ++c)
            grd_Inventurliste->setItem(r, c, new QTableWidgetItem(werte[c]));
    }
    q->close();
    ta.festschreiben();
}

int TFInventur_HE::_Neue_Liste(const QString& Titel)
{
    mv::vcl::WaitCursor sanduhr;
    TInventurHE he(m_t);
    const int nr = he._Kopf_Anlegen(Titel.trimmed());
    he._ErzeugeInventurZaehlliste(nr, static_cast<THEAuswahl>(qMax(0, cb_Fertigungsgrad->currentIndex())));
    _Liste_Oeffnen(nr);
    return nr;
}

void TFInventur_HE::_Bewertung()
{
    if (m_kopf < 0)
        return;
    {
        mv::vcl::WaitCursor sanduhr;
        TInventurHE he(m_t);
        for (int nr : m_zeilen)
            he._Bewerten(nr);
    }
    _Aktualisieren();
}

void TFInventur_HE::_Uebernahme()
{
    static const THEZielort regeln[] = {THEZielort::Produktionsbemerkung, THEZielort::Stammlagerort,
                                        THEZielort::Sonstiger};
    QString meldung;
    const int n = TInventurHE(m_t)._Uebernahme(m_kopf, edt_ZielListe->text(), regeln[qMax(0, cb_Zielort->currentIndex())],
                                               -1, meldung);
    if (n < 0)
        mv::vcl::messageDlg(meldung, mv::vcl::MsgType::Warning, mv::vcl::mbOK);
    _Aktualisieren();
}

void TFInventur_HE::_PDA_Export()
{
    if (m_kopf < 0)
        return;
    QString meldung;
    const QStringList dateien = TInventurHE(m_t)._PDA_Export(PDA_Ordner, PDA_Geraete, m_kopf, meldung);
    if (!meldung.isEmpty())
        mv::vcl::messageDlg(meldung, dateien.isEmpty() ? mv::vcl::MsgType::Error : mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
}

void TFInventur_HE::_Drucken()
{
    if (m_kopf < 0) {
        mv::vcl::messageDlg(QStringLiteral("Bitte wählen Sie zunächst die gewünschte Inventurzählliste aus."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    if (m_zeilen.isEmpty() || !_Listendienst_Da(Listendienste().Drucken))
        return;
    QStringList nummern;
    for (int n : m_zeilen)
        nummern << QString::number(n);
    Listendienste().Drucken(this,
                            {QStringLiteral("Inventurliste_HE;1"), QStringLiteral("Inventurliste_HE_HalbFertig;1"),
                             QStringLiteral("Inventurliste_HE_Fertig;1"),
                             QStringLiteral("Inventurliste_HE_HalbFertig_Bewertung;1"),
                             QStringLiteral("Inventurliste_HE_Fertig_Bewertung;1"),
                             QStringLiteral("Inventur_HE_Zaehlliste;1")},
                            nummern);
}

void TFInventur_HE::_Loeschen()
{
    if (m_kopf < 0)
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie die aktuell gewählte Inventur löschen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    int naechste = -1;
    if (!TInventurHE(m_t)._Loeschen(m_kopf, naechste))
        return;
    m_kopf = -1;
    edt_Nummer->clear();
    lbl_Titel->setText(QStringLiteral("Bitte eine Inventurzählliste öffnen."));
    if (naechste > 0)
        _Liste_Oeffnen(naechste);
    else
        _Aktualisieren();
}
