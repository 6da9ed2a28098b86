/*
 * Shows which operations make up the load of one work centre on one day and lets the user branch
 * from a row to its order, article or disposition. The opener sets day and work centre first;
 * doShow puts them in the labels and starts a short timer, whose handler queries the data and
 * fills the grid. The refresh button goes through the same timer. Branching reads its keys from
 * the grid, closes the form and then opens the target.
 */
#include "planning/scheduling/fterminierungdetail.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/forms/ergebnisanzeige.h"
#include "components/infopanel/infopanel.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/launcher/formularstarter.h"
#include "platform/vcl/messages.h"

using fensterbau::benannt;

namespace {

// The order must match the header labels. dAnzahl is the number of columns and has to stay last.
enum DSpalte { dAuftragNr, dAufPos, dInternerTermin, dTeileNr, dSoll, dIst, dRest, dAnzahl };

} // namespace

TFrm_Terminierung_Detail::TFrm_Terminierung_Detail(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("Frm_Terminierung_Detail"));
    setClassName(QStringLiteral("TFrm_Terminierung_Detail"));
    setCaption(QStringLiteral("Detailanzeige Kostenstellenbelegung"));
    resize(800, 500);
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(fensterbau::kopf(
        this, QStringLiteral("Detailanzeige Kostenstellenbelegung"),
        QStringLiteral("Anzeige der Auslastung einer Kostenstelle an einem angegebenen Datum. Hier kann die "
                       "Zusammensetzung der Auslastung entnommen werden. Es werden nur offene, nicht erledigte "
                       "Arbeitsgänge berücksichtigt. Werden verbrauchte Zeiten in Abzug gebracht, ergibt sich bei "
                       "höherer Ist-Zeit zur Soll-Zeit eine Restbelegung von 0 Minuten (blau hinterlegt). Überhöhte "
                       "Ist-Zeiten werden rot dargestellt."),
        60, "ip_Header"));
    auto* auslastung = benannt(new QGroupBox(QStringLiteral("Auslastung"), this), "ip_Auslastung");
    auto* al = new QHBoxLayout(auslastung);
    al->addWidget(new QLabel(QStringLiteral("Datum"), auslastung));
    lblDatum = benannt(new QLabel(auslastung), "lblDatum");
    al->addWidget(lblDatum);
    al->addWidget(new QLabel(QStringLiteral("Kostenstelle"), auslastung));
    lblKostSt = benannt(new QLabel(auslastung), "lblKostSt");
    al->addWidget(lblKostSt);
    al->addWidget(new QLabel(QStringLiteral("Belegung"), auslastung));
    lblBelegung = benannt(new QLabel(auslastung), "lblBelegung");
    al->addWidget(lblBelegung, 1);
    haupt->addWidget(auslastung);

    wowGridDetail = benannt(new QTableWidget(0, dAnzahl, this), "wowGridDetail");
    wowGridDetail->setHorizontalHeaderLabels({QStringLiteral("Nummer *"), QStringLiteral("Pos."),
                                              QStringLiteral("Interner\nTermin"), QStringLiteral("Teilenummer *"),
                                              QStringLiteral("Soll"), QStringLiteral("Ist"), QStringLiteral("Rest")});
    wowGridDetail->setSelectionBehavior(QAbstractItemView::SelectRows);
    wowGridDetail->setSelectionMode(QAbstractItemView::SingleSelection);
    wowGridDetail->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Users can reorder the rows, so a grid row number is no index into m_belegung.Zeilen once the
    // grid is filled.
    wowGridDetail->setSortingEnabled(true);
    wowGridDetail->setContextMenuPolicy(Qt::CustomContextMenu);
    haupt->addWidget(wowGridDetail, 1);

    auto* fuss = new QHBoxLayout;
    haupt->addLayout(fuss);
    btn_Aktualisieren = fensterbau::knopf(this, QStringLiteral("btn_Aktualisieren"), QStringLiteral("Aktualisieren"));
    btn_Aktualisieren->setToolTip(QStringLiteral("Übersicht aktualisieren"));
    fuss->addWidget(btn_Aktualisieren);
    fuss->addStretch();
    AdvGlowBtn_Close = fensterbau::knopf(this, QStringLiteral("AdvGlowBtn_Close"), QStringLiteral("Schließen"));
    fuss->addWidget(AdvGlowBtn_Close);

    ppm_Grid = benannt(new QMenu(this), "ppm_Grid");
    QMenu* verzweigung = ppm_Grid->addMenu(QStringLiteral("Verzweigung in ..."));
    verzweigung->menuAction()->setObjectName(QStringLiteral("pmi_Verzweigung"));
    verzweigung->addAction(QStringLiteral("Auftrag"), this, [this] { verzweigen(0); });
    verzweigung->addAction(QStringLiteral("Artikel"), this, [this] { verzweigen(1); });
    verzweigung->addAction(QStringLiteral("Disposition"), this, [this] { verzweigen(2); });

    Timer_Start = benannt(new QTimer(this), "Timer_Start");
    Timer_Start->setInterval(300);
    Timer_Start->setSingleShot(true);
    connect(Timer_Start, &QTimer::timeout, this, [this] { Timer_StartTimer(); });
    // Starting a running timer restarts it, so several quick clicks lead to a single query 300 ms
    // after the last one.
    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { Timer_Start->start(); });
    connect(AdvGlowBtn_Close, &QPushButton::clicked, this, [this] { close(); });
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, [this] { close(); });
    // The submenu is switched on each opening, because the number of rows changes with every load.
    connect(wowGridDetail, &QWidget::customContextMenuRequested, this, [this, verzweigung](const QPoint& p) {
        verzweigung->setEnabled(wowGridDetail->rowCount() > 0);
        ppm_Grid->popup(wowGridDetail->viewport()->mapToGlobal(p));
    });
    // Only the two columns marked with an asterisk branch. The header names no row, so verzweigen
    // uses the current one.
    connect(wowGridDetail->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int s) {
        if (s == dAuftragNr)
            verzweigen(0);
        else if (s == dTeileNr)
            verzweigen(1);
    });
}

// The load text is cleared so that a form shown again does not display the old figure beside the
// new day until the query has run.
void TFrm_Terminierung_Detail::doShow()
{
    TFQuorForm_MV::doShow();
    lblDatum->setText(m_tag.toString(QStringLiteral("dd.MM.yyyy")));
    lblKostSt->setText(QString::number(m_kostenstelle));
    lblBelegung->clear();
    Timer_Start->start();
}

// Loads and displays the day. Grid and m_belegung are reset before the query, so a failed query or
// an unset work centre ends with an empty grid and not with the rows of the previous load.
void TFrm_Terminierung_Detail::Timer_StartTimer()
{
    Timer_Start->stop();
    // Must stay off while filling: with sorting on, setting a cell in the sort column can move the
    // row at once, and the following cells for index i would land in another row.
    wowGridDetail->setSortingEnabled(false);
    wowGridDetail->setRowCount(0);
    m_belegung = TTagesbelegung();
    // With -1 as work centre no query is made and no error is shown.
    if (m_kostenstelle != -1) {
        const TErgebnis<TTagesbelegung> b =
            T_dataTerminierung()._Get_Terminierung_Detail(m_kostenstelle, m_tag, m_abzug);
        if (b)
            m_belegung = *b;
        else
            _Ergebnis_Zeigen(b, QStringLiteral("T_dataTerminierung._Get_Terminierung_Detail"));
    }
    const QColor blau(100, 177, 255);
    wowGridDetail->setRowCount(m_belegung.Zeilen.size());
    for (int i = 0; i < m_belegung.Zeilen.size(); ++i) {
        const TTagesbelegungZeile& z = m_belegung.Zeilen[i];
        auto zahl = [](double x) {
            auto* it = new QTableWidgetItem;
            // Stored as a number and not as text so that sorting is numeric: 9 comes before 100,
            // while as text "100" would come before "9". The integer columns do the same.
            it->setData(Qt::DisplayRole, x);
            return it;
        };
        auto* nr = new QTableWidgetItem;
        nr->setData(Qt::DisplayRole, z.AuftragNr);
        wowGridDetail->setItem(i, dAuftragNr, nr);
        auto* pos = new QTableWidgetItem;
        pos->setData(Qt::DisplayRole, z.AufPos);
        wowGridDetail->setItem(i, dAufPos, pos);
        wowGridDetail->setItem(i, dInternerTermin,
                               new QTableWidgetItem(z.InternerTermin.toString(QStringLiteral("dd.MM.yyyy"))));
        wowGridDetail->setItem(i, dTeileNr, new QTableWidgetItem(z.TeileNr));
        wowGridDetail->setItem(i, dSoll, zahl(z.Soll));
        QTableWidgetItem* ist = zahl(z.Ist);
        // Without deduction the actual time has no bearing on the display of an overrun, so it is
        // greyed and stays grey even when it exceeds the target. Red appears only with m_abzug set
        // and IstUeberSoll true.
        if (!m_abzug)
            ist->setForeground(QApplication::palette().color(QPalette::Disabled, QPalette::Text));
        else if (z.IstUeberSoll)
            ist->setForeground(Qt::red);
        wowGridDetail->setItem(i, dIst, ist);
        QTableWidgetItem* rest = zahl(z.Rest);
        // Text and background are changed together to keep the figure readable on the blue.
        if (z.RestErschoepft) {
            rest->setBackground(blau);
            rest->setForeground(QApplication::palette().color(QPalette::HighlightedText));
        }
        wowGridDetail->setItem(i, dRest, rest);
    }
    // Turning sorting on again sorts the finished rows by the column chosen in the header, so a
    // refresh keeps the user's sort order.
    wowGridDetail->setSortingEnabled(true);
    lblBelegung->setText(m_belegung.Belegungstext());
}

// art 0 opens the order, 1 the article, any other value the disposition. With an empty grid or no
// current row a message appears and the form stays open.
void TFrm_Terminierung_Detail::verzweigen(int art)
{
    const int r = wowGridDetail->currentRow();
    if (wowGridDetail->rowCount() == 0 || r < 0) {
        mv::vcl::messageDlg(QStringLiteral("Es sind keine Daten vorhanden."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return;
    }
    // Read from the cells of the visible row, which stay together when the grid is sorted; looking
    // up m_belegung.Zeilen with r could pick another order.
    const int nr = wowGridDetail->item(r, dAuftragNr)->data(Qt::DisplayRole).toInt();
    const int pos = wowGridDetail->item(r, dAufPos)->data(Qt::DisplayRole).toInt();
    const QString teil = wowGridDetail->item(r, dTeileNr)->text();
    // The form closes before the target opens. Number, position and part were copied into locals
    // above, so nothing is read from the grid after this point.
    close();
    if (art == 0)
        _Auftrag_Oeffnen(nr);
    else if (art == 1)
        _Artikel_Oeffnen(teil, -1, -1);
    else
        _Disposition_Oeffnen(nr, pos, 0, true, false);
}
