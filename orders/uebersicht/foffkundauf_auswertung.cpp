/*
 * Builds a window that evaluates a prepared run of order positions and shows the result twice, as
 * a three-column list and as a chart with one series for counts and one for values. The caller
 * sets the run bounds and the two dates first and then calls _Auswertung(), which reads the run in
 * its own transaction, groups it into points and refills list, chart and totals. Choosing another
 * time range repeats that whole path, while choosing another value range switches the visible
 * series and renews the title from the stored totals. Closing deletes the run's rows, so the run
 * cannot be evaluated again afterwards.
 */
#include "orders/uebersicht/foffkundauf_auswertung.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "components/diagramme/diagrammdruck.h"
#include "components/diagramme/saeulendiagramm.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/data/datenzugriff.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/waitcursor.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
namespace ae = auftragseingang;

namespace {
const QString kEingangTitel = QStringLiteral("Grafische Auswertung des Auftragseingangs");
const QString kEingangHilfe = QStringLiteral(
    "Die Aufträge werden je Tag, Kalenderwoche oder Monat gezählt und ihr Bestellwert summiert. Die grafische "
    "Darstellung basiert auf den Werten, die Sie in den Filterkriterien im Formular \"Übersicht Kundenaufträge\" "
    "eingestellt haben.");
} // namespace

TFOffKundAuf_Auswertung::TFOffKundAuf_Auswertung(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FOffKundAuf_Auswertung"));
    setClassName(QStringLiteral("TFOffKundAuf_Auswertung"));
    setCaption(kEingangTitel);
    resize(1000, 700);
    ta_Lokal = fensterbau::transaktion(this, "ta_Lokal");
    fensterbau::anbinden({ta_Lokal}, {});
    // The user name is one part of the key of the run; the bounds Von and Bis come later through
    // setLaufVon() and setLaufBis(). All three have to be set before _Auswertung() reads by
    // m_lauf.
    m_lauf.Benutzer = Aktueller_Anmeldename;

    auto* v = new QVBoxLayout(this);
    ip_Header = fensterbau::kopf(this, kEingangTitel, kEingangHilfe, 60, "ip_Header");
    v->addWidget(ip_Header);

    auto* optionen = benannt(new QGroupBox(QStringLiteral("Darstellung"), this), "gb_Darstellung");
    auto* ol = new QHBoxLayout(optionen);
    auto* zeit = benannt(new QGroupBox(QStringLiteral("Zeitbereich"), optionen), "rg_Zeitbereich");
    auto* zl = new QHBoxLayout(zeit);
    rb_taeglich = benannt(new QRadioButton(QStringLiteral("Täglich"), zeit), "rb_taeglich");
    rb_woechentlich = benannt(new QRadioButton(QStringLiteral("Wöchentlich"), zeit), "rb_woechentlich");
    rb_monatlich = benannt(new QRadioButton(QStringLiteral("Monatlich"), zeit), "rb_monatlich");
    // Checked before the signals are connected further down, so this default does not start an
    // evaluation while the run bounds are still missing.
    rb_monatlich->setChecked(true);
    for (QRadioButton* r : {rb_taeglich, rb_woechentlich, rb_monatlich})
        zl->addWidget(r);
    // Radio buttons exclude one another within the same parent widget. The separate group boxes
    // therefore keep the value range independent of the time range.
    auto* wert = benannt(new QGroupBox(QStringLiteral("Wertebereich"), optionen), "rg_Wertebereich");
    auto* wl = new QHBoxLayout(wert);
    rb_Bestellwert = benannt(new QRadioButton(QStringLiteral("Bestellwert der Aufträge"), wert), "rb_Bestellwert");
    rb_Anzahl = benannt(new QRadioButton(QStringLiteral("Anzahl der Aufträge"), wert), "rb_Anzahl");
    rb_Anzahl->setChecked(true);
    wl->addWidget(rb_Bestellwert);
    wl->addWidget(rb_Anzahl);
    ol->addWidget(zeit);
    ol->addWidget(wert);
    ol->addStretch(1);
    v->addWidget(optionen);

    auto* teiler = new QSplitter(this);
    lvw_Auswertung = benannt(new QTreeWidget(teiler), "lvw_Auswertung");
    lvw_Auswertung->setRootIsDecorated(false);
    lvw_Auswertung->setColumnCount(3);
    // Matches the monthly default above; _Auswertung() sets the headings again for the range then
    // chosen.
    lvw_Auswertung->setHeaderLabels(ae::Spalten(ae::Zeitbereich::Monatlich));
    auto* rechts = new QWidget(teiler);
    auto* rl = new QVBoxLayout(rechts);
    rl->setContentsMargins(0, 0, 0, 0);
    chrt_Auswertung = benannt(new TSaeulendiagramm(rechts), "chrt_Auswertung");
    // Series1 the counts (shown first), Series2 the values; twelve points a page
    chrt_Auswertung->Reihen_Setzen({QStringLiteral("Series1"), QStringLiteral("Series2")}, QColor(Qt::red));
    chrt_Auswertung->Punkte_Pro_Seite_Setzen(12);
    rl->addWidget(chrt_Auswertung, 1);
    auto* blaettern = new QHBoxLayout;
    btn_ErsteSeite = mv::vcl::button(rechts, QStringLiteral("btn_ErsteSeite"), QStringLiteral("|◀"),
                                     QStringLiteral("Zur ersten Diagrammseite blättern"));
    btn_VorigeSeite = mv::vcl::button(rechts, QStringLiteral("btn_VorigeSeite"), QStringLiteral("◀"),
                                      QStringLiteral("Zur vorigen Diagrammseite blättern"));
    btn_NaechsteSeite = mv::vcl::button(rechts, QStringLiteral("btn_NaechsteSeite"), QStringLiteral("▶"),
                                        QStringLiteral("Zur nächsten Diagrammseite blättern"));
    btn_LetzteSeite = mv::vcl::button(rechts, QStringLiteral("btn_LetzteSeite"), QStringLiteral("▶|"),
                                      QStringLiteral("Zur letzten Diagrammseite blättern."));
    blaettern->addStretch(1);
    for (QPushButton* b : {btn_ErsteSeite, btn_VorigeSeite, btn_NaechsteSeite, btn_LetzteSeite})
        blaettern->addWidget(b);
    rl->addLayout(blaettern);
    // Index 1 is the chart side. The list keeps stretch 0, so extra width goes to the chart when
    // the window grows.
    teiler->setStretchFactor(1, 3);
    v->addWidget(teiler, 1);

    auto* fuss = new QHBoxLayout;
    AdvGlowBtn_Print = mv::vcl::button(this, QStringLiteral("AdvGlowBtn_Print"), QStringLiteral("Drucken"),
                                       QStringLiteral("Diagramm drucken"));
    btnClose = mv::vcl::button(this, QStringLiteral("btnClose"), QStringLiteral("Schließen"),
                               QStringLiteral("Fenster schließen"));
    fuss->addStretch(1);
    fuss->addWidget(AdvGlowBtn_Print);
    fuss->addWidget(btnClose);
    v->addLayout(fuss);

    // A switch emits toggled twice, once for the button going off and once for the one going on.
    // Testing the flag keeps it to one database read per switch.
    for (QRadioButton* r : {rb_taeglich, rb_woechentlich, rb_monatlich})
        connect(r, &QRadioButton::toggled, this, [this](bool an) {
            if (an)
                _Auswertung();
        });
    // One connection is enough: with two exclusive buttons, rb_Bestellwert changes its state on
    // every switch, in either direction.
    connect(rb_Bestellwert, &QRadioButton::toggled, this, [this] { al_ZeigeWertBereichDiagrammExecute(); });
    // Pages count from 1, so the last page has the number Seiten(). The back and forward handlers
    // pass on the neighbouring number without checking it; on page 1, back hands over 0 and leaves
    // the range to the chart.
    connect(btn_ErsteSeite, &QPushButton::clicked, this, [this] { chrt_Auswertung->Seite_Setzen(1); });
    connect(btn_VorigeSeite, &QPushButton::clicked, this,
            [this] { chrt_Auswertung->Seite_Setzen(chrt_Auswertung->Seite() - 1); });
    connect(btn_NaechsteSeite, &QPushButton::clicked, this,
            [this] { chrt_Auswertung->Seite_Setzen(chrt_Auswertung->Seite() + 1); });
    connect(btn_LetzteSeite, &QPushButton::clicked, this, [this] { chrt_Auswertung->Seite_Setzen(chrt_Auswertung->Seiten()); });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    connect(AdvGlowBtn_Print, &QPushButton::clicked, this, [this] { Drucken(); });
}

TFOffKundAuf_Auswertung::~TFOffKundAuf_Auswertung() = default;

ae::Zeitbereich TFOffKundAuf_Auswertung::Bereich() const
{
    if (rb_taeglich->isChecked())
        return ae::Zeitbereich::Taeglich;
    if (rb_woechentlich->isChecked())
        return ae::Zeitbereich::Woechentlich;
    return ae::Zeitbereich::Monatlich;
}

// Can be called repeatedly, since list, chart and totals are emptied before reading. DatumVon and
// DatumBis do not restrict the rows; they go into the title, and the run alone decides what is
// read.
void TFOffKundAuf_Auswertung::_Auswertung()
{
    mv::vcl::WaitCursor sanduhr;
    const ae::Zeitbereich bereich = Bereich();
    lvw_Auswertung->clear();
    lvw_Auswertung->setHeaderLabels(ae::Spalten(bereich));
    chrt_Auswertung->_Leeren();
    m_anzahl = 0;
    m_wert = 0;
    QList<ae::Punkt> punkte;
    try {
        // The points are formed inside the guarded block, so an error in reading, grouping or
        // committing ends in the same handler.
        TransaktionsWaechter ta(datenzugriff::gebunden(ta_Lokal));
        punkte = ae::Punkte(ae::Tage_Lesen(ta_Lokal, m_lauf), bereich);
        ta.festschreiben();
    } catch (const std::exception& e) {
        // Without _dataGlobal the message is skipped, but the evaluation still ends with an empty
        // result.
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TfOffKundAuf_Auswertung._Auswertung()"),
                                        QStringLiteral("Fehler beim Ausführen der Abfrage.\r\n")
                                            + datenzugriff::fehlerText(e),
                                        datenzugriff::fehlerText(e), &e);
        // If the commit is what failed, the points are already filled. Clearing them keeps the
        // display empty with totals of 0 after any error caught here.
        punkte.clear();
    }
    // Two points with 3 orders worth 100.00 and 2 orders worth 50.50 give two list rows, m_anzahl
    // 5 and m_wert 150.50. The chart gets {3, 100.00} and {2, 50.50}, in the order in which its
    // series were defined.
    for (const ae::Punkt& p : punkte) {
        auto* z = new QTreeWidgetItem(lvw_Auswertung,
                                      {p.Beschriftung, QString::number(p.Anzahl), ae::Betrag(p.Wert)});
        z->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        z->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        m_anzahl += p.Anzahl;
        m_wert += p.Wert;
        chrt_Auswertung->_Punkt_Hinzufuegen(p.Beschriftung, {double(p.Anzahl), p.Wert});
    }
    // Index 0 is the count series and 1 the value series. The title follows last because it uses
    // the totals summed in the loop.
    chrt_Auswertung->Aktive_Reihe_Setzen(rb_Bestellwert->isChecked() ? 1 : 0);
    titelSetzen(true);
}

void TFOffKundAuf_Auswertung::titelSetzen(bool mitWaehrung)
{
    chrt_Auswertung->Titel_Setzen(
        ae::Titel(rb_Bestellwert->isChecked(), Bereich(), DatumVon, DatumBis, m_anzahl, m_wert, mitWaehrung));
}

// Works without the database: both series were filled by _Auswertung(), and the title uses the
// totals kept from it.
void TFOffKundAuf_Auswertung::al_ZeigeWertBereichDiagrammExecute()
{
    chrt_Auswertung->Aktive_Reihe_Setzen(rb_Bestellwert->isChecked() ? 1 : 0);
    titelSetzen(false);
}

void TFOffKundAuf_Auswertung::Grafik_Drucken(QPrinter* Drucker)
{
    _Diagrammseite_Drucken(Drucker, [this](QPainter& p, const QRectF& ziel) { chrt_Auswertung->Zeichnen(p, ziel); });
}

void TFOffKundAuf_Auswertung::Drucken()
{
    _Diagramm_Drucken(chrt_Auswertung, QStringLiteral("Grafik drucken"), this);
}

// Deletes and commits the run's rows before the transaction is wound up. An error there is
// swallowed so that the window can still be closed.
void TFOffKundAuf_Auswertung::doClose(mv::vcl::CloseAction& action)
{
    // this chart's rows only: another open chart keeps its own
    try {
        TransaktionsWaechter ta(datenzugriff::gebunden(ta_Lokal));
        ae::Lauf_Loeschen(ta_Lokal, m_lauf);
        ta.festschreiben();
    } catch (const std::exception&) {
        // left for the next clean-up; closing goes on
    }
    // Collapses the bounds even when the deletion failed, so this object no longer refers to the
    // old range.
    m_lauf.Bis = m_lauf.Von;
    fensterbau::abschliessen(ta_Lokal);
    TFQuorForm_MV::doClose(action);
    // Set after the base class call, so that Free holds whatever the base class put into action.
    action = mv::vcl::CloseAction::Free;
}
