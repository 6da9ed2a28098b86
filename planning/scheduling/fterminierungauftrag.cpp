/*
 * Lets a planner schedule one order position and shows the plan as a tree with a load list beside
 * it. doShow creates the plan object and starts a one-shot timer, whose handler runs the first
 * scheduling. Aktualisieren, btNeuTerminierenClick and DatumUebernehmen then share one path: copy
 * the inputs into m_plan, run it, rebuild the tree with zeigen and pass the outcome to ergebnis.
 * Tree items carry an index into the plan's row list, so the tree must be rebuilt after a run
 * before such an index is used again.
 */
#include "planning/scheduling/fterminierungauftrag.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/forms/ergebnisanzeige.h"
#include "components/infopanel/infopanel.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "planning/daten/terminierung.h"
#include "planning/scheduling/fterminierungdetail.h"
#include "platform/vcl/waitcursor.h"

using fensterbau::benannt;

namespace {

// The order must match the header labels set in the constructor. pAnzahl is no column but the
// count, so a new column goes before it.
enum PSpalte { pBaum, pAgPos, pRZeit, pFZeit, pVorlauf, pPlanTermin, pTermin, pBelegung, pAnzahl };

// the load colours of the progress bars
QString balkenStil(double prozent)
{
    // Both limits are exclusive: 90 is still green, 90.5 and exactly 100 are yellow, 100.5 is red.
    const char* farbe = prozent > 100 ? "rgb(255,128,128)" : prozent > 90 ? "rgb(255,255,128)" : "rgb(128,255,128)";
    return QStringLiteral("QProgressBar::chunk { background-color: %1; }").arg(QLatin1String(farbe));
}

// The bar is clamped to 0..100 while text and colour use the real value: 135.4 gives a full red
// bar labelled "135 %". The widget has no parent here; the caller hands it to a grid, which takes
// ownership.
QProgressBar* balken(double prozent)
{
    auto* b = new QProgressBar;
    b->setRange(0, 100);
    b->setValue(static_cast<int>(std::min(100.0, std::max(0.0, prozent))));
    b->setFormat(QString::number(prozent, 'f', 0) + QStringLiteral(" %"));
    b->setStyleSheet(balkenStil(prozent));
    return b;
}

// An invalid date gives an empty text, so rows without a date show a blank cell.
QString tagText(const QDateTime& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

} // namespace

TFrm_Terminierung_Auftrag::TFrm_Terminierung_Auftrag(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("Frm_Terminierung_Auftrag"));
    setClassName(QStringLiteral("TFrm_Terminierung_Auftrag"));
    setCaption(QStringLiteral("Terminierung von Arbeitsgängen"));
    resize(1100, 650);
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(fensterbau::kopf(
        this, QStringLiteral("Terminierung von Arbeitsgängen"),
        QStringLiteral("Die Arbeitsgänge eines Auftrages werden anhand einer Terminierung vorgeplant. Prüfen Sie anhand "
                       "des Termins die Auslastung der Kostenstelle. Terminvorschläge finden Sie im Bereich "
                       "\"Auslastung\"."),
        60, "ip_Header"));

    auto* kopfzeile = new QHBoxLayout;
    haupt->addLayout(kopfzeile);
    kopfzeile->addWidget(new QLabel(QStringLiteral("Auftragnummer"), this));
    Lbl_AuftragNr_Pos = benannt(new QLabel(this), "Lbl_AuftragNr_Pos");
    kopfzeile->addWidget(Lbl_AuftragNr_Pos);
    kopfzeile->addWidget(new QLabel(QStringLiteral("Teile-ID"), this));
    Lbl_Teile_ID = benannt(new QLabel(this), "Lbl_Teile_ID");
    kopfzeile->addWidget(Lbl_Teile_ID);
    kopfzeile->addWidget(new QLabel(QStringLiteral("Interner Termin"), this));
    Lbl_InternerTermin = benannt(new QLabel(this), "Lbl_InternerTermin");
    kopfzeile->addWidget(Lbl_InternerTermin);
    kopfzeile->addStretch();

    auto* mitte = new QHBoxLayout;
    haupt->addLayout(mitte, 1);
    auto* struktur = benannt(new QGroupBox(QStringLiteral("Struktur und Arbeitsgänge"), this), "ip_Struktur");
    auto* sl = new QVBoxLayout(struktur);
    wowGridPlanung = benannt(new QTreeWidget(struktur), "wowGridPlanung");
    wowGridPlanung->setColumnCount(pAnzahl);
    wowGridPlanung->setHeaderLabels({QStringLiteral("Struktur"), QStringLiteral("Pos."), QStringLiteral("Rüstzeit"),
                                     QStringLiteral("Fertigung"), QStringLiteral("Vorlauftage"),
                                     QStringLiteral("Starttermin"), QStringLiteral("interner Termin /\nEndtermin (AP)"),
                                     QStringLiteral("Auslastung")});
    wowGridPlanung->setAlternatingRowColors(true);
    wowGridPlanung->setContextMenuPolicy(Qt::CustomContextMenu);
    sl->addWidget(wowGridPlanung);
    mitte->addWidget(struktur, 3);

    auto* rechts = new QVBoxLayout;
    mitte->addLayout(rechts, 1);
    auto* optionen = benannt(new QGroupBox(QStringLiteral("Terminierung"), this), "ip_Terminierung");
    optionen->setToolTip(QStringLiteral("O P T I O N E N   F Ü R   T E R M I N I E R U N G"));
    auto* ol = new QVBoxLayout(optionen);
    ol->addWidget(new QLabel(QStringLiteral("Basistermin"), optionen));
    dtTERMIN = fensterbau::datumsfeld(optionen, "dtTERMIN");
    ol->addWidget(dtTERMIN);
    cbAuslastungEinrechnen = benannt(new QCheckBox(QStringLiteral("intelligente Terminierung"), optionen),
                                     "cbAuslastungEinrechnen");
    ol->addWidget(cbAuslastungEinrechnen);
    ol->addWidget(new QLabel(QStringLiteral("Aktionen"), optionen));
    // The enabled state of this button is also read as a flag: ergebnis clears it on a rejection,
    // and from then on rescheduling, taking over a day and filling the load list are skipped.
    btNeuTerminieren =
        fensterbau::knopf(optionen, QStringLiteral("btNeuTerminieren"), QStringLiteral("Neu terminieren"));
    btNeuTerminieren->setToolTip(QStringLiteral("Terminierung anhand des Basistermins neu berechnen"));
    ol->addWidget(btNeuTerminieren);
    rechts->addWidget(optionen);
    auto* auslastung = benannt(new QGroupBox(QStringLiteral("Auslastung"), this), "ip_Auslastung");
    auto* al = new QVBoxLayout(auslastung);
    wowGridAuslastung = benannt(new QTableWidget(0, 2, auslastung), "wowGridAuslastung");
    wowGridAuslastung->setHorizontalHeaderLabels({QStringLiteral("Datum"), QStringLiteral("Belegung *")});
    wowGridAuslastung->setSelectionBehavior(QAbstractItemView::SelectRows);
    wowGridAuslastung->setSelectionMode(QAbstractItemView::SingleSelection);
    wowGridAuslastung->setEditTriggers(QAbstractItemView::NoEditTriggers);
    wowGridAuslastung->setContextMenuPolicy(Qt::CustomContextMenu);
    wowGridAuslastung->verticalHeader()->hide();
    al->addWidget(wowGridAuslastung);
    rechts->addWidget(auslastung, 1);

    auto* fuss = new QHBoxLayout;
    haupt->addLayout(fuss);
    fuss->addStretch();
    AdvGlowBtn_Close = fensterbau::knopf(this, QStringLiteral("AdvGlowBtn_Close"), QStringLiteral("Schließen"));
    AdvGlowBtn_Close->setToolTip(QStringLiteral("Eventuelle Änderungen verwerfen und Fenster schließen"));
    fuss->addWidget(AdvGlowBtn_Close);

    ppm_Planung = benannt(new QMenu(this), "ppm_Planung");
    ppm_Planung->addAction(QStringLiteral("Aktualisieren"), this, [this] { Aktualisieren(); })
        ->setObjectName(QStringLiteral("pmi_Aktualisieren"));
    ppm_Auslastung = benannt(new QMenu(this), "ppm_Auslastung");
    ppm_Auslastung->addAction(QStringLiteral("Dieses Datum übernehmen"), this, [this] { DatumUebernehmen(); })
        ->setObjectName(QStringLiteral("pmi_DatumUebernehmen"));
    ppm_Auslastung->addAction(QStringLiteral("Auslastung an diesem Tag im Detail "), this, [this] { DetailOeffnen(); })
        ->setObjectName(QStringLiteral("pmi_Detail"));

    // Single shot, so one show leads to one automatic run, about half a second after doShow has
    // started the timer.
    Timer_Start = benannt(new QTimer(this), "Timer_Start");
    Timer_Start->setInterval(500);
    Timer_Start->setSingleShot(true);

    connect(Timer_Start, &QTimer::timeout, this, [this] { Timer_StartTimer(); });
    connect(btNeuTerminieren, &QPushButton::clicked, this, [this] { btNeuTerminierenClick(); });
    connect(AdvGlowBtn_Close, &QPushButton::clicked, this, [this] { close(); });
    // Selecting another tree row reloads the load list for it. zeigen blocks this signal while it
    // rebuilds the tree and calls auslastungFuellen itself.
    connect(wowGridPlanung, &QTreeWidget::currentItemChanged, this, [this] { auslastungFuellen(); });
    connect(wowGridPlanung, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { ppm_Planung->popup(wowGridPlanung->viewport()->mapToGlobal(p)); });
    connect(wowGridAuslastung, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { ppm_Auslastung->popup(wowGridAuslastung->viewport()->mapToGlobal(p)); });
    connect(wowGridAuslastung, &QTableWidget::cellDoubleClicked, this, [this] { DatumUebernehmen(); });
    // Only the header of the load column opens the detail. It works on the current day row, as a
    // header click names no row.
    connect(wowGridAuslastung->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int s) {
        if (s == 1)
            DetailOeffnen();
    });
}

// Defined here because the header only forward-declares TTerminierungAuftrag, and the unique_ptr
// needs the complete type to delete it.
TFrm_Terminierung_Auftrag::~TFrm_Terminierung_Auftrag() = default;

// Order number and position must be set before showing, since they are read here for the label and
// the plan. Showing the form again replaces the plan with a new one. Until the first show m_plan
// is null, which the other methods check for.
void TFrm_Terminierung_Auftrag::doShow()
{
    TFQuorForm_MV::doShow();
    Lbl_AuftragNr_Pos->setText(QString::number(m_auftragNr) + QStringLiteral(" / ") + QString::number(m_aufPos));
    m_plan = std::make_unique<TTerminierungAuftrag>(m_auftragNr, m_aufPos, this);
    Timer_Start->start();
}

// Success is silent. A rejection also disables btNeuTerminieren before the message is shown, and
// this class does not enable it again; other kinds of failure leave the button usable, so the
// planner can retry.
void TFrm_Terminierung_Auftrag::ergebnis(const TErgebnis<>& r, const char* routine)
{
    if (r)
        return;
    if (r.art() == TErgebnisBasis::Abgelehnt)
        btNeuTerminieren->setEnabled(false);
    _Ergebnis_Zeigen(r, QStringLiteral("TFrm_Terminierung_Auftrag.") + QLatin1String(routine));
}

void TFrm_Terminierung_Auftrag::Timer_StartTimer()
{
    Timer_Start->stop();
    Aktualisieren();
}

// Takes over the check box but not the date field: a date entered in dtTERMIN without pressing the
// button is replaced in zeigen by the plan's own base date, if that is valid. zeigen runs before
// ergebnis, so the tree reflects the state of the plan after a failed run too.
void TFrm_Terminierung_Auftrag::Aktualisieren()
{
    if (!m_plan)
        return;
    mv::vcl::WaitCursor warten;
    m_plan->IntelligenteTerminierung = cbAuslastungEinrechnen->isChecked();
    const TErgebnis<> r = m_plan->Aktualisieren();
    zeigen();
    ergebnis(r, "StrukturLesen");
}

void TFrm_Terminierung_Auftrag::btNeuTerminierenClick()
{
    // The button state is checked here as well because the method is public and can be called
    // without a click.
    if (!m_plan || !btNeuTerminieren->isEnabled())
        return;
    mv::vcl::WaitCursor warten;
    m_plan->IntelligenteTerminierung = cbAuslastungEinrechnen->isChecked();
    // The field holds only a day; the plan gets it as midnight at the start of that day.
    m_plan->Basistermin = QDateTime(fensterbau::datum(dtTERMIN), QTime(0, 0));
    const TErgebnis<> r = m_plan->NeuTerminieren();
    zeigen();
    ergebnis(r, "btNeuTerminierenClick");
}

// The index was stored in the first column by zeigen and is valid only for the row list the tree
// was built from. A null item gives -1, which callers treat as nothing selected.
int TFrm_Terminierung_Auftrag::Zeile(QTreeWidgetItem* item) const
{
    return item ? item->data(pBaum, Qt::UserRole).toInt() : -1;
}

int TFrm_Terminierung_Auftrag::aktuelleZeile() const
{
    return Zeile(wowGridPlanung->currentItem());
}

// Needs a current tree row and a current day, and does nothing after a rejection. Reached by
// double click and from the context menu of the load list.
void TFrm_Terminierung_Auftrag::DatumUebernehmen()
{
    const int zeile = aktuelleZeile();
    const int tag = wowGridAuslastung->currentRow();
    if (!m_plan || zeile < 0 || tag < 0 || !btNeuTerminieren->isEnabled())
        return;
    // Copied out before the run, because zeigen refills the load list and destroys this item. The
    // date comes from the user role, so the display format does not matter.
    const QDate d = wowGridAuslastung->item(tag, 0)->data(Qt::UserRole).toDate();
    mv::vcl::WaitCursor warten;
    m_plan->IntelligenteTerminierung = cbAuslastungEinrechnen->isChecked();
    const TErgebnis<> r = m_plan->TerminUebernehmen(zeile, d);
    zeigen();
    ergebnis(r, "DatumUebernehmen");
}

// Unlike DatumUebernehmen this does not look at the button state, as it only displays and changes
// nothing in the plan.
void TFrm_Terminierung_Auftrag::DetailOeffnen()
{
    const int zeile = aktuelleZeile();
    const int tag = wowGridAuslastung->currentRow();
    if (!m_plan || zeile < 0 || tag < 0)
        return;
    auto* d = mv::vcl::createForm<TFrm_Terminierung_Detail>(this);
    // Day and work centre have to be set before showModal, because the detail form reads them when
    // it is shown.
    d->setTag(wowGridAuslastung->item(tag, 0)->data(Qt::UserRole).toDate());
    d->setKostenstelle(m_plan->Zeilen().at(zeile).KostSt);
    d->showModal();
    // The form has this dialog as owner; without the deletion one more hidden detail form would
    // pile up with each call until the dialog itself goes.
    d->deleteLater();
}

// Rebuilds the whole tree from the plan's rows; m_plan must exist. Signals of the tree stay
// blocked to the end of the method, so neither clearing nor setting the current item triggers
// auslastungFuellen against a half-built tree. That is why it is called explicitly as the last
// step.
void TFrm_Terminierung_Auftrag::zeigen()
{
    const QSignalBlocker sperre(wowGridPlanung);
    wowGridPlanung->clear();
    QHash<int, QTreeWidgetItem*> teile;
    const QList<TTerminierungZeile>& zeilen = m_plan->Zeilen();
    const QFont fett = [this] {
        QFont f = wowGridPlanung->font();
        f.setBold(true);
        return f;
    }();
    for (int i = 0; i < zeilen.size(); ++i) {
        const TTerminierungZeile& z = zeilen[i];
        // A part hangs below its parent part, an operation below the part it belongs to. With part
        // 10, an operation of part 10 and then part 20 with parent 10, both later rows become
        // children of item 10. The lookup knows only parts already passed, so a parent must come
        // before its children in the list; a row whose parent is not found becomes a top-level
        // item.
        QTreeWidgetItem* eltern = z.Teil ? teile.value(z.OberTeileID) : teile.value(z.TeileID);
        auto* item = eltern ? new QTreeWidgetItem(eltern) : new QTreeWidgetItem(wowGridPlanung);
        item->setData(pBaum, Qt::UserRole, i);
        if (z.Teil) {
            teile.insert(z.TeileID, item);
            item->setText(pBaum, z.TeileNr);
            for (int s = 0; s < pAnzahl; ++s) {
                item->setBackground(s, QColor(234, 243, 247));
                item->setFont(s, fett);
            }
        } else {
            item->setText(pBaum, QStringLiteral("KST ") + QString::number(z.KostSt) + QStringLiteral(" - ") + z.KostBez);
            item->setText(pAgPos, QString::number(z.AgPos));
            // The padding from the fixed width is trimmed again: 7.5 becomes "7.50 Min.".
            item->setText(pRZeit, QString::asprintf("%8.2f", z.RZeit).trimmed() + QStringLiteral(" Min."));
            item->setText(pFZeit, QString::asprintf("%8.2f", z.FZeit).trimmed() + QStringLiteral(" Min."));
            item->setText(pVorlauf, QString::number(z.Vorlauftage) + QStringLiteral(" Tage"));
            if (z.Rot)
                item->setForeground(pPlanTermin, Qt::red);
        }
        item->setText(pPlanTermin, tagText(z.PlanTermin));
        item->setText(pTermin, tagText(z.Termin));
    }
    wowGridPlanung->expandAll();
    // the load bars once the items stand
    for (QTreeWidgetItemIterator it(wowGridPlanung); *it; ++it) {
        // The iterator walks the tree, whose order can differ from the list, so the row is found
        // through the stored index. Operations without a load value get no bar.
        const TTerminierungZeile& z = zeilen[Zeile(*it)];
        if (!z.Teil && z.Belegung)
            wowGridPlanung->setItemWidget(*it, pBelegung, balken(*z.Belegung));
    }
    const QDateTime basis = m_plan->Basistermin;
    // An invalid base date leaves the field as the planner set it.
    if (basis.isValid())
        dtTERMIN->setDate(basis.date());
    Lbl_InternerTermin->setText(m_plan->InternerTermin().toString(QStringLiteral("dd.MM.yyyy")));
    // After a rebuild the selection returns to the first top-level item; the previously selected
    // operation is not restored.
    if (wowGridPlanung->topLevelItemCount() > 0)
        wowGridPlanung->setCurrentItem(wowGridPlanung->topLevelItem(0));
    auslastungFuellen();
}

// The list is emptied first, so the early exits below leave no days of another operation behind.
// Without a current row the part label is cleared too.
void TFrm_Terminierung_Auftrag::auslastungFuellen()
{
    wowGridAuslastung->setRowCount(0);
    const int zeile = aktuelleZeile();
    if (!m_plan || zeile < 0) {
        Lbl_Teile_ID->clear();
        return;
    }
    Lbl_Teile_ID->setText(QString::number(m_plan->Zeilen().at(zeile).TeileID));
    if (!btNeuTerminieren->isEnabled())
        return;
    // Filled in by Auslastungsliste with the row to highlight; 0 is the fallback.
    int markiert = 0;
    const TErgebnis<QList<TAuslastungTag>> liste = m_plan->Auslastungsliste(zeile, &markiert);
    // Reported directly and not through ergebnis, so a failure to read the list never disables
    // rescheduling.
    if (!liste) {
        _Ergebnis_Zeigen(liste, QStringLiteral("TFrm_Terminierung_Auftrag.AuslastungFuellen"));
        return;
    }
    wowGridAuslastung->setRowCount(liste->size());
    for (int i = 0; i < liste->size(); ++i) {
        const TAuslastungTag& t = liste->at(i);
        auto* datum = new QTableWidgetItem(t.Datum.toString(QStringLiteral("dd.MM.yyyy")));
        // DatumUebernehmen and DetailOeffnen read the day from this role, not from the text.
        datum->setData(Qt::UserRole, t.Datum);
        datum->setForeground(t.Vergangen ? Qt::red : Qt::black);
        wowGridAuslastung->setItem(i, 0, datum);
        auto* prozent = new QTableWidgetItem(QString::number(t.Prozent, 'f', 0));
        prozent->setData(Qt::UserRole, t.Prozent);
        wowGridAuslastung->setItem(i, 1, prozent);
        // The bar covers the cell; the item beneath it keeps the unrounded percentage in its user
        // role.
        wowGridAuslastung->setCellWidget(i, 1, balken(t.Prozent));
    }
    // Besides highlighting the day, this makes it the current row, so the menu actions work
    // without a prior click.
    if (!liste->isEmpty())
        wowGridAuslastung->selectRow(markiert);
}
