/*
 * Shows a part structure with its operations on the left and the overall work plan on the right,
 * and lets the user add, remove, drag, save, rebuild and print plan rows. Both sides display lists
 * held by one TGesamtArbPlan in m_plan, which doShow creates for an article (mode 1) or an order
 * position; the widgets only mirror it and are never read back as data. Tree items and table rows
 * refer to that plan by list index. So a handler changes the plan first, then redraws with
 * planZeigen, and calls differenzenMarkieren last, because redrawing drops the colours. Saving
 * goes through the plan's Speichern, which closing, refreshing and printing also call first.
 */
#include "planning/workplan/fgesamtarbeitsplan.h"

#include <QCheckBox>
#include <QDropEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "output/print/datareport.h"
#include "output/print/druckknopf.h"
#include "planning/daten/datagesamtarbplan.h"
#include "planning/daten/gesamtarbplan.h"
#include "platform/report/project.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"

using fensterbau::benannt;

namespace {

// Column numbers of the structure tree and of the plan table. Their order must match the header
// labels in strukturAnsicht and planAnsicht, and PSpalte also the value list in planZeigen; a
// column added in one place only shifts texts under wrong headings.
enum SSpalte { sBaum, sArtikelBez, sMenge, sAgPos, sKostBez, sArbgang, sRZeit, sFZeit, sStart, sEnde, sAnzahl };
enum PSpalte { pKostSt, pKostBez, pArbgang, pTeileNr, pArtikelBez, pMenge, pRZeit, pFZeit, pStart, pEnde, pAnzahl };

// kTeilFarbe tints the part rows of the tree, kDifferenz marks operations that one side has and
// the other lacks.
const QColor kTeilFarbe(0xEA, 0xF3, 0xF7);
const QColor kDifferenz(0xFF, 0x80, 0x80);

// Two fixed decimals with a point whatever the system locale, so 1.5 becomes "1.50".
QString zahl(double x)
{
    return QString::number(x, 'f', 2);
}

// Shows the day without its time; an invalid date gives an empty cell.
QString tagText(const QDateTime& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// Both modes get a tree with the same columns; doShow later hides those that do not apply to an
// article.
QTreeWidget* strukturAnsicht(QWidget* eltern, const char* name)
{
    auto* t = benannt(new QTreeWidget(eltern), name);
    t->setHeaderLabels({QStringLiteral("Struktur\n(Teilenummern / Kostenstellen)"), QStringLiteral("Artikelbezeichnung"),
                        QStringLiteral("Menge"), QStringLiteral("Arbeitsgang-\nposition"), QStringLiteral("Bezeichnung"),
                        QStringLiteral("Arbeitsgang"), QStringLiteral("Rüsten"), QStringLiteral("Fertigen"),
                        QStringLiteral("Start"), QStringLiteral("Ende")});
    return t;
}

// The table is made with no rows and pAnzahl columns; planZeigen sets the row count from the plan.
TGesamtArbPlanTabelle* planAnsicht(QWidget* eltern, const char* name)
{
    auto* t = benannt(new TGesamtArbPlanTabelle(0, pAnzahl, eltern), name);
    t->setHorizontalHeaderLabels({QStringLiteral("Nummer"), QStringLiteral("Bezeichnung"), QStringLiteral("Arbeitsgang"),
                                  QStringLiteral("Teilenummer"), QStringLiteral("Artikelbezeichnung"),
                                  QStringLiteral("Menge"), QStringLiteral("Rüsten"), QStringLiteral("Fertigen"),
                                  QStringLiteral("Start"), QStringLiteral("Ende")});
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Only one row can be selected, so the current row is the one being dragged, as dropEvent
    // assumes, and the one planZeile reports.
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells cannot be edited: typed text would never reach the plan and would vanish at the next
    // planZeigen.
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setDragDropMode(QAbstractItemView::InternalMove);
    t->setDragDropOverwriteMode(false);
    // Without this policy Qt does not emit customContextMenuRequested, to which the constructor
    // ties the row menu.
    t->setContextMenuPolicy(Qt::CustomContextMenu);
    t->verticalHeader()->hide();
    return t;
}

} // namespace

// Turns a drop into a call of Verschoben with the source and target row and leaves the table's own
// contents alone. The base class is deliberately not called, since it would move the items itself
// and the rows would no longer match the indexes of the plan list.
void TGesamtArbPlanTabelle::dropEvent(QDropEvent* e)
{
    const int von = currentRow();
    // rowAt gives -1 for the empty area below the last row, so a drop there changes nothing.
    const int nach = rowAt(e->position().toPoint().y());
    // the rows are moved by the plan, never by the table itself
    e->setDropAction(Qt::IgnoreAction);
    // The event is accepted although its action is IgnoreAction: the drag then does not end as a
    // move, after which the view would delete the dragged row.
    e->accept();
    if (e->source() == this && von >= 0 && nach >= 0 && Verschoben)
        Verschoben(von, nach);
}

// Builds all widgets for both modes and wires them up, but loads nothing: m_plan is first set in
// doShow. Handlers can therefore run without a plan, which is why they test for it or go through
// planZeile.
TFGesamtarbeitsplan::TFGesamtarbeitsplan(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FGesamtarbeitsplan"));
    setClassName(QStringLiteral("TFGesamtarbeitsplan"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    setCaption(QStringLiteral("Gesamtarbeitsplan erstellen / ändern"));
    resize(1300, 700);
    // the article form hands its article over at creation
    m_artikelNr = _Formularschluessel(this).Schluessel.trimmed();
    // A key that is empty after trimming leaves the mode untouched, and the window then works on
    // an order position.
    if (!m_artikelNr.isEmpty())
        m_modus = 1;

    auto* haupt = new QVBoxLayout(this);
    auto* mitte = new QHBoxLayout;
    haupt->addLayout(mitte, 1);
    auto* links = benannt(new QGroupBox(QStringLiteral("Stücklistenstruktur mit Arbeitsgängen"), this), "ip_StueckLi");
    auto* ll = new QVBoxLayout(links);
    auto* lk = new QHBoxLayout;
    ll->addLayout(lk);
    lbl_Art_StueckLi = benannt(new QLabel(links), "lbl_Art_StueckLi");
    lbl_AnzahlAGNichtEnthalten_StueckLi = benannt(new QLabel(links), "lbl_AnzahlAGNichtEnthalten_StueckLi");
    lbl_AnzahlAGNichtEnthalten_StueckLi->setStyleSheet(QStringLiteral("color: red;"));
    lk->addWidget(lbl_Art_StueckLi);
    lk->addWidget(lbl_AnzahlAGNichtEnthalten_StueckLi);
    lk->addStretch();
    // Both trees share one layout, as do both plan tables further down. doShow makes just one of
    // each pair visible, so the visible one takes the whole space.
    wowgrd_StueLiStruktur_Artikel = strukturAnsicht(links, "wowgrd_StueLiStruktur_Artikel");
    wowgrd_StueLiStruktur_Dispo = strukturAnsicht(links, "wowgrd_StueLiStruktur_Dispo");
    ll->addWidget(wowgrd_StueLiStruktur_Artikel, 1);
    ll->addWidget(wowgrd_StueLiStruktur_Dispo, 1);
    mitte->addWidget(links, 1);

    auto* aktionen = new QVBoxLayout;
    mitte->addLayout(aktionen);
    btn_AGHinzufuegen =
        fensterbau::knopf(this, QStringLiteral("btn_AGHinzufuegen"), QStringLiteral("Arbeitsgang hinzufügen"));
    btn_AGHinzufuegen->setToolTip(QStringLiteral("Arbeitsgang zu Gesamtarbeitsplan hinzufügen"));
    ppm_AGHinzufuegen = benannt(new QMenu(this), "ppm_AGHinzufuegen");
    ppm_AGHinzufuegen->addAction(QStringLiteral("Fehlende Arbeitsgänge hinzufügen"), this,
                                 [this] { pmi_AlleAGHinzufuegenClick(); })
        ->setObjectName(QStringLiteral("pmi_AlleAGHinzufuegen"));
    btn_AGEntfernen =
        fensterbau::knopf(this, QStringLiteral("btn_AGEntfernen"), QStringLiteral("Arbeitsgang entfernen"));
    btn_AGEntfernen->setToolTip(QStringLiteral("Arbeitsgang aus Gesamtarbeitsplan entfernen"));
    ppm_AGEntfernen = benannt(new QMenu(this), "ppm_AGEntfernen");
    ppm_AGEntfernen->addAction(QStringLiteral("Überzählige Arbeitsgänge entfernen"), this,
                               [this] { pmi_AlleAGEntfernenClick(); })
        ->setObjectName(QStringLiteral("pmi_AlleAGEntfernen"));
    // The bulk actions sit on small menu buttons of their own, so a click on the main button
    // beside them still acts on a single operation at once.
    auto* mehrHinzu = fensterbau::knopf(this, QStringLiteral("btn_AGHinzufuegenMenue"), QStringLiteral("▾"));
    mehrHinzu->setMenu(ppm_AGHinzufuegen);
    auto* mehrWeg = fensterbau::knopf(this, QStringLiteral("btn_AGEntfernenMenue"), QStringLiteral("▾"));
    mehrWeg->setMenu(ppm_AGEntfernen);
    btn_GesamtArbPlanSpeichern =
        fensterbau::knopf(this, QStringLiteral("btn_GesamtArbPlanSpeichern"), QStringLiteral("Speichern"));
    btn_GesamtArbPlanSpeichern->setToolTip(QStringLiteral("Gesamtarbeitsplan\r\nspeichern"));
    btn_GesamtArbPlanAusgabe =
        fensterbau::knopf(this, QStringLiteral("btn_GesamtArbPlanAusgabe"), QStringLiteral("Ausgabe"));
    btn_GesamtArbPlanAusgabe->setToolTip(QStringLiteral("Gesamtarbeitsplan ausgeben"));
    btn_RecreateGesamtArbPlan =
        fensterbau::knopf(this, QStringLiteral("btn_RecreateGesamtArbPlan"), QStringLiteral("Neu erzeugen"));
    btn_RecreateGesamtArbPlan->setToolTip(QStringLiteral("Gesamtarbeitsplan löschen und neu erzeugen"));
    // The doubled ampersand shows as one; a single one would be taken as the marker of a keyboard
    // shortcut.
    chbx_DragNDrop = benannt(new QCheckBox(QStringLiteral("Drag&&Drop aktiv"), this), "chbx_DragNDrop");
    chbx_DragNDrop->setToolTip(QStringLiteral("Drag&Drop im Gesamtarbeitsplan\r\naktivieren/deaktivieren"));
    btn_Aktualisieren = fensterbau::knopf(this, QStringLiteral("btn_Aktualisieren"), QStringLiteral("Aktualisieren"));
    btn_Aktualisieren->setToolTip(QStringLiteral("Stücklistenstruktur und Gesamtarbeitsplan aktualisieren"));
    // The list order is the order of the buttons from top to bottom.
    for (QWidget* w : std::initializer_list<QWidget*>{btn_AGHinzufuegen, mehrHinzu, btn_AGEntfernen, mehrWeg,
                                                      btn_GesamtArbPlanSpeichern, btn_GesamtArbPlanAusgabe,
                                                      btn_RecreateGesamtArbPlan, chbx_DragNDrop, btn_Aktualisieren})
        aktionen->addWidget(w);
    aktionen->addStretch();

    auto* rechts = benannt(new QGroupBox(QStringLiteral("Gesamtarbeitsplan"), this), "ip_GesamtArbPlan");
    auto* rl = new QVBoxLayout(rechts);
    auto* rk = new QHBoxLayout;
    rl->addLayout(rk);
    lbl_Art_GA = benannt(new QLabel(rechts), "lbl_Art_GA");
    lbl_AnzahlAGNichtEnthalten_GA = benannt(new QLabel(rechts), "lbl_AnzahlAGNichtEnthalten_GA");
    lbl_AnzahlAGNichtEnthalten_GA->setStyleSheet(QStringLiteral("color: red;"));
    rk->addWidget(lbl_Art_GA);
    rk->addWidget(lbl_AnzahlAGNichtEnthalten_GA);
    rk->addStretch();
    wowgrd_GesamtArbPlan_Artikel = planAnsicht(rechts, "wowgrd_GesamtArbPlan_Artikel");
    wowgrd_GesamtArbPlan_Dispo = planAnsicht(rechts, "wowgrd_GesamtArbPlan_Dispo");
    rl->addWidget(wowgrd_GesamtArbPlan_Artikel, 1);
    rl->addWidget(wowgrd_GesamtArbPlan_Dispo, 1);
    mitte->addWidget(rechts, 1);

    auto* fuss = new QHBoxLayout;
    haupt->addLayout(fuss);
    fuss->addStretch();
    btn_Schliessen = fensterbau::knopf(this, QStringLiteral("btn_Schliessen"), QStringLiteral("Speichern / Schließen"));
    btn_Schliessen->setToolTip(QStringLiteral("Fenster schließen"));
    fuss->addWidget(btn_Schliessen);

    ppm_GesamtArbPlan = benannt(new QMenu(this), "ppm_GesamtArbPlan");
    ppm_GesamtArbPlan->addAction(QStringLiteral("Teil öffnen"), this, [this] {
        const int z = planZeile();
        // No valid plan row, no action: the menu also opens on a click beside the rows, when none
        // may be current.
        if (z < 0)
            return;
        const TGAPlanZeile& p = m_plan->Plan.at(z);
        // Type "M" is a material and has its own window; every other type is opened as an article.
        if (p.TeileArt == QLatin1String("M"))
            _Material_Oeffnen_Text(p.TeileNr);
        else
            _Artikel_Oeffnen(p.TeileNr, -1, -1);
    })->setObjectName(QStringLiteral("pmi_TeilOeffnen"));
    ppm_GesamtArbPlan->addAction(QStringLiteral("Kostenstelle öffnen"), this, [this] {
        const int z = planZeile();
        if (z < 0)
            return;
        _Kostenstelle_Oeffnen(m_plan->Plan.at(z).KostSt);
    })->setObjectName(QStringLiteral("pmi_KostenstelleOeffnen"));

    connect(btn_AGHinzufuegen, &QPushButton::clicked, this, [this] { btn_AGHinzufuegenClick(); });
    connect(btn_AGEntfernen, &QPushButton::clicked, this, [this] { btn_AGEntfernenClick(); });
    connect(btn_GesamtArbPlanSpeichern, &QPushButton::clicked, this, [this] { btn_GesamtArbPlanSpeichernClick(); });
    connect(new QShortcut(QKeySequence(QStringLiteral("Ctrl+S")), this), &QShortcut::activated, this,
            [this] { btn_GesamtArbPlanSpeichernClick(); });
    connect(btn_GesamtArbPlanAusgabe, &QPushButton::clicked, this, [this] { btn_GesamtArbPlanAusgabeClick(); });
    m_druck = new TDruckknopf(this);
    // Describes the print run to the print button. Without a print id it returns false, so a run
    // needs the id that btn_GesamtArbPlanAusgabeClick fetches beforehand.
    m_druck->Lauf = [this](TDruckLauf& l) {
        if (m_druckId < 0)
            return false;
        l.Berichte = {QStringLiteral("Gesamtarbeitsplan_Stammartikel;1")};
        l.Formular = QStringLiteral("TFGesamtarbeitsplan");
        l.SatzID = m_plan ? m_plan->HauptArtikelNr() : QString();
        l.BereichName = QStringLiteral("Gesamtarbeitsplan");
        l.BereichNummer = QString::number(m_druckId);
        return true;
    };
    // Hands the report the same id under which the print rows were written, which ties the report
    // to this run's rows.
    m_druck->Vorbereiten = [this](mv::report::Project& p, TRaveReportSettingsObject*) {
        p.setParameter(QStringLiteral("DRUCKID"), m_druckId);
    };
    connect(btn_RecreateGesamtArbPlan, &QPushButton::clicked, this, [this] { btn_RecreateGesamtArbPlanClick(); });
    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { btn_AktualisierenClick(); });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { btn_SchliessenClick(); });
    // Escape takes the same way as the close button, so it saves too instead of discarding
    // changes.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            [this] { btn_SchliessenClick(); });
    // Runs only when the state really changes. Both tables are switched, whichever is visible, and
    // the colour of the box shows the state: green for on, red for off.
    connect(chbx_DragNDrop, &QCheckBox::toggled, this, [this](bool an) {
        for (TGesamtArbPlanTabelle* t : {wowgrd_GesamtArbPlan_Artikel, wowgrd_GesamtArbPlan_Dispo})
            t->setDragEnabled(an);
        chbx_DragNDrop->setStyleSheet(an ? QStringLiteral("color: green;") : QStringLiteral("color: red;"));
    });
    for (TGesamtArbPlanTabelle* t : {wowgrd_GesamtArbPlan_Artikel, wowgrd_GesamtArbPlan_Dispo}) {
        // Row numbers equal plan indexes, so they go to the plan unchanged. Dragging row 4 onto
        // row 1 calls Verschieben(4, 1), redraws, marks the differences again and selects row 1,
        // so the selection follows the target row.
        t->Verschoben = [this, t](int von, int nach) {
            // The box is tested here as well, so the plan is not reordered while dragging is
            // switched off.
            if (!m_plan || !chbx_DragNDrop->isChecked())
                return;
            m_plan->Verschieben(von, nach);
            planZeigen();
            differenzenMarkieren();
            t->selectRow(nach);
        };
        connect(t, &QWidget::customContextMenuRequested, this, [this, t](const QPoint& p) {
            // The position arrives in viewport coordinates; mapping it from the table itself would
            // shift the menu by the header height.
            if (t->rowCount() > 0)
                ppm_GesamtArbPlan->popup(t->viewport()->mapToGlobal(p));
        });
    }
}

// Defined here, where TGesamtArbPlan is a complete type, as destroying the object behind m_plan
// requires.
TFGesamtarbeitsplan::~TFGesamtarbeitsplan() = default;

// The tree of the current mode. Code that fills or reads the structure goes through here, so it
// need not know the mode.
QTreeWidget* TFGesamtarbeitsplan::Struktur() const
{
    return m_modus == 1 ? wowgrd_StueLiStruktur_Artikel : wowgrd_StueLiStruktur_Dispo;
}

// Counterpart of Struktur for the plan table; both test the same mode, so tree and table always
// belong together.
TGesamtArbPlanTabelle* TFGesamtarbeitsplan::Gesamtplan() const
{
    return m_modus == 1 ? wowgrd_GesamtArbPlan_Artikel : wowgrd_GesamtArbPlan_Dispo;
}

// Passes a result to the common display, prefixed with class and routine to tell where it arose.
// Callers use the return value as leave to go on: on false they stop.
bool TFGesamtarbeitsplan::zeigen(const TErgebnisBasis& r, const char* routine)
{
    return _Ergebnis_Zeigen(r, QStringLiteral("TFGesamtarbeitsplan.") + QLatin1String(routine));
}

// Sets the window up for its mode, then loads and draws. Mode, article number or order and
// position must be set before the window is shown, because the plan is created from them here.
// Each run creates a new plan, so changes held only in the previous one are not carried over.
void TFGesamtarbeitsplan::doShow()
{
    TFQuorForm_MV::doShow();
    const bool artikel = m_modus == 1;
    wowgrd_StueLiStruktur_Artikel->setVisible(artikel);
    wowgrd_GesamtArbPlan_Artikel->setVisible(artikel);
    wowgrd_StueLiStruktur_Dispo->setVisible(!artikel);
    wowgrd_GesamtArbPlan_Dispo->setVisible(!artikel);
    // Times and dates are shown for order positions only; in article mode these four columns are
    // hidden in the trees and, below, in the tables.
    for (QTreeWidget* t : {wowgrd_StueLiStruktur_Artikel, wowgrd_StueLiStruktur_Dispo})
        for (int s : {sRZeit, sFZeit, sStart, sEnde})
            t->setColumnHidden(s, artikel);
    for (QTableWidget* t : {static_cast<QTableWidget*>(wowgrd_GesamtArbPlan_Artikel),
                            static_cast<QTableWidget*>(wowgrd_GesamtArbPlan_Dispo)})
        for (int s : {pRZeit, pFZeit, pStart, pEnde})
            t->setColumnHidden(s, artikel);
    lbl_Art_StueckLi->setText(artikel ? QStringLiteral("(Stammartikel)") : QStringLiteral("(Disposition)"));
    lbl_Art_GA->setText(lbl_Art_StueckLi->text());
    // the disposition plans are printed by the order positions
    btn_GesamtArbPlanAusgabe->setEnabled(artikel);
    // On the first show the box goes from unchecked to checked, which fires the toggled handler
    // and sets its colour as well.
    chbx_DragNDrop->setChecked(true);
    m_plan = std::make_unique<TGesamtArbPlan>(artikel ? TGesamtArbPlan::Artikel(m_artikelNr)
                                                      : TGesamtArbPlan::Dispo(m_auftragNr, m_aufPos));
    // Stays in force until the function ends, so it covers both loading and drawing.
    mv::vcl::WaitCursor warten;
    // A failed load is reported but does not stop the window; the views then show whatever the
    // plan holds.
    zeigen(m_plan->Oeffnen(), "FormShow");
    strukturZeigen();
    planZeigen();
    differenzenMarkieren();
}

// Builds the tree from the flat structure list in one pass. It relies on the list order: a part
// comes before its sub-parts and directly before its own operations. Indexes stored in the items
// are valid for the current list only, so the tree must be rebuilt whenever the structure is read
// again.
void TFGesamtarbeitsplan::strukturZeigen()
{
    QTreeWidget* t = Struktur();
    t->clear();
    QList<QTreeWidgetItem*> teile;  // the part item of each level
    QTreeWidgetItem* teil = nullptr;
    QFont fett = t->font();
    fett.setBold(true);
    for (int i = 0; i < m_plan->Struktur.size(); ++i) {
        const TGAStrukturZeile& z = m_plan->Struktur[i];
        QTreeWidgetItem* it = nullptr;
        if (z.Teil) {
            // Levels count from 1, and the loop relies on that. A part of level n keeps the n-1
            // parts above it: with three parts on the stack and a new one of level 2, two are
            // removed, and it becomes a child of the remaining level 1 part. A level 1 part
            // empties the stack and becomes a top item.
            while (teile.size() >= z.Ebene)
                teile.removeLast();
            it = teile.isEmpty() ? new QTreeWidgetItem(t) : new QTreeWidgetItem(teile.last());
            teile << it;
            // Remembered apart from the stack, as the operations that follow belong to the part
            // listed last.
            teil = it;
            it->setText(sBaum, z.TeileNr);
            it->setText(sArtikelBez, z.ArtikelBez);
            it->setBackground(sBaum, kTeilFarbe);
            it->setFont(sBaum, fett);
        } else {
            // An operation listed before any part has no parent and lands at the top level.
            it = teil ? new QTreeWidgetItem(teil) : new QTreeWidgetItem(t);
            it->setText(sBaum, QString::number(z.KostSt));
            it->setText(sAgPos, QString::number(z.AgPos));
            it->setText(sKostBez, z.KostBez);
            it->setText(sArbgang, z.Arbgang);
            it->setText(sRZeit, zahl(z.RZeit));
            it->setText(sFZeit, zahl(z.FZeit));
            it->setText(sStart, tagText(z.Start));
            it->setText(sEnde, tagText(z.Ende));
        }
        it->setText(sMenge, zahl(z.Menge));
        // The index into the structure list is how differenzenMarkieren and btn_AGHinzufuegenClick
        // get from an item back to its entry.
        it->setData(sBaum, Qt::UserRole, i);
    }
    t->expandAll();
}

// Writes the plan list into the table so that row i shows Plan[i]; planZeile, dragging and the
// marking rely on this. The cells are made anew each time, which also clears their colours, so
// differenzenMarkieren has to follow.
void TFGesamtarbeitsplan::planZeigen()
{
    QTableWidget* t = Gesamtplan();
    t->setRowCount(m_plan->Plan.size());
    for (int i = 0; i < m_plan->Plan.size(); ++i) {
        const TGAPlanZeile& z = m_plan->Plan[i];
        // One text per column in the order of PSpalte, because the loop below uses the column
        // number as index.
        const QStringList werte{QString::number(z.KostSt), z.KostBez, z.Arbgang, z.TeileNr, z.ArtikelBez,
                                zahl(z.Menge), zahl(z.RZeit), zahl(z.FZeit), tagText(z.Start), tagText(z.Ende)};
        for (int s = 0; s < pAnzahl; ++s)
            t->setItem(i, s, new QTableWidgetItem(werte[s]));
        t->item(i, pKostSt)->setData(Qt::UserRole, z.LfdNr);
    }
}

// Compares both sides and colours what has no counterpart on the other, with a count above each
// view. If one of three operations in the tree is not in the plan, its cell turns red and the
// label reads "1 Differenz(en) zum Gesamtarbeitsplan". Tree and table must already be drawn from
// the current plan, as their indexes are used to look entries up.
void TFGesamtarbeitsplan::differenzenMarkieren()
{
    int fehlend = 0;
    for (QTreeWidgetItemIterator it(Struktur()); *it; ++it) {
        const int i = (*it)->data(sBaum, Qt::UserRole).toInt();
        // Parts are headings of the structure and have no row in the plan, so they are not
        // compared.
        if (m_plan->Struktur.at(i).Teil)
            continue;
        const bool drin = m_plan->ImPlan(i);
        (*it)->setBackground(sBaum, drin ? QBrush() : QBrush(kDifferenz));
        if (!drin)
            ++fehlend;
    }
    lbl_AnzahlAGNichtEnthalten_StueckLi->setText(QString::number(fehlend)
                                                 + QStringLiteral(" Differenz(en) zum Gesamtarbeitsplan"));
    // The label disappears when nothing is missing, so "0 Differenz(en)" is never seen.
    lbl_AnzahlAGNichtEnthalten_StueckLi->setVisible(fehlend > 0);
    int ueber = 0;
    QTableWidget* t = Gesamtplan();
    for (int i = 0; i < t->rowCount(); ++i) {
        // The opposite direction: plan rows whose operation the structure does not have, the
        // surplus ones.
        const bool drin = m_plan->InStruktur(i);
        t->item(i, pKostSt)->setBackground(drin ? QBrush() : QBrush(kDifferenz));
        if (!drin)
            ++ueber;
    }
    lbl_AnzahlAGNichtEnthalten_GA->setText(QString::number(ueber)
                                           + QStringLiteral(" Differenz(en) zur Stücklistenstruktur mit Arbeitsgängen"));
    lbl_AnzahlAGNichtEnthalten_GA->setVisible(ueber > 0);
}

// Index of the current plan row, or -1 without a plan, without a current row, or when the row lies
// beyond the list. Callers may use any other value as index into Plan without further checks.
int TFGesamtarbeitsplan::planZeile() const
{
    const int z = Gesamtplan()->currentRow();
    return m_plan && z >= 0 && z < m_plan->Plan.size() ? z : -1;
}

// Adds the operation chosen in the tree. The index of a part is passed on as well; whether the
// entry can be added is left to the plan, and on a reported failure the table stays as it is.
void TFGesamtarbeitsplan::btn_AGHinzufuegenClick()
{
    QTreeWidgetItem* it = Struktur()->currentItem();
    if (!m_plan || !it)
        return;
    if (!zeigen(m_plan->Hinzufuegen(it->data(sBaum, Qt::UserRole).toInt()), "btn_AGHinzufuegenClick"))
        return;
    planZeigen();
    differenzenMarkieren();
}

// Adds without asking, unlike the removals: nothing already planned is given up.
void TFGesamtarbeitsplan::pmi_AlleAGHinzufuegenClick()
{
    if (!m_plan)
        return;
    m_plan->AlleHinzufuegen();
    planZeigen();
    differenzenMarkieren();
}

// Removes the current row from the plan in memory after a confirmation; only a later save stores
// it.
void TFGesamtarbeitsplan::btn_AGEntfernenClick()
{
    const int z = planZeile();
    if (z < 0)
        return;
    // Anything but Yes, including closing the box, leaves the plan unchanged.
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie den gewählten Arbeitsgang entfernen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYes | mv::vcl::mbNo)
        != mv::vcl::mrYes)
        return;
    m_plan->Entfernen(z);
    planZeigen();
    differenzenMarkieren();
}

void TFGesamtarbeitsplan::pmi_AlleAGEntfernenClick()
{
    // An empty plan has nothing surplus, so the question is not asked at all.
    if (!m_plan || m_plan->Plan.isEmpty())
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie alle überzähligen Arbeitsgänge entfernen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYes | mv::vcl::mbNo)
        != mv::vcl::mrYes)
        return;
    m_plan->AlleEntfernen();
    planZeigen();
    differenzenMarkieren();
}

// Returns whether the caller may continue, which printing and refreshing rely on. Having no plan
// counts as success, because there is nothing to save; after a failure the user has already been
// told, so callers simply stop.
bool TFGesamtarbeitsplan::btn_GesamtArbPlanSpeichernClick()
{
    if (!m_plan)
        return true;
    const TErgebnis<> r = m_plan->Speichern();
    if (!r) {
        zeigen(r, "btn_GesamtArbPlanSpeichernClick");
        mv::vcl::messageDlg(QStringLiteral("Der Gesamtarbeitsplan konnte nicht gespeichert werden."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return false;
    }
    return true;
}

void TFGesamtarbeitsplan::btn_GesamtArbPlanAusgabeClick()
{
    // Saves before printing, so the printout matches the stored plan; if saving fails nothing is
    // printed.
    if (!m_plan || m_plan->Art() != TGAArt::Artikel || !btn_GesamtArbPlanSpeichernClick())
        return;
    if (!_dataReport) {
        _Nicht_Enthalten_Melden(QStringLiteral("T_dataReport"));
        return;
    }
    // The id marks this print run. Rows are written under it, and the report receives it as
    // DRUCKID; -1 means none was obtained.
    m_druckId = _dataReport->_Get_DruckID();
    if (m_druckId == -1)
        return;
    // An empty plan writes no print rows but is still printed.
    if (!m_plan->Plan.isEmpty()) {
        T_dataGesamtArbPlan daten;
        // The user's earlier print rows go first, then the new ones are written. If either step
        // fails, printing is called off.
        if (!zeigen(daten._GA_Druckdaten_Loeschen_Artikel(Aktuelle_Benutzernummer), "btn_GesamtArbPlanAusgabeClick"))
            return;
        // Works on a copy, so the plan number filled in for the print does not alter the plan
        // being edited.
        QList<TGAPlanZeile> zeilen = m_plan->Plan;
        for (TGAPlanZeile& z : zeilen)
            z.NummerArbeitsplan = m_plan->PlanNummer();
        if (!zeigen(daten._GA_Druckdaten_Erzeugen_Artikel(Aktuelle_Benutzernummer, m_druckId, zeilen),
                    "btn_GesamtArbPlanAusgabeClick"))
            return;
    }
    m_druck->Drucken();
    // Cleared after the run, so the print button's Lauf refuses until a new id has been fetched
    // here.
    m_druckId = -1;
}

// Has the plan generated anew after a confirmation, since manual changes to it would be lost. The
// tree is not rebuilt, only marked again against the new rows.
void TFGesamtarbeitsplan::btn_RecreateGesamtArbPlanClick()
{
    if (!m_plan)
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie den Gesamtarbeitsplan\r\nwirklich neu erzeugen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYes | mv::vcl::mbNo)
        != mv::vcl::mrYes)
        return;
    // A failure is shown, yet the table is redrawn all the same, so that it matches what the plan
    // now holds.
    zeigen(m_plan->NeuErzeugen(), "btn_RecreateGesamtArbPlanClick");
    planZeigen();
    differenzenMarkieren();
}

// Saves, then reads structure and plan again. The save must come first: if it fails, nothing is
// reread and the changes stay on screen.
void TFGesamtarbeitsplan::btn_AktualisierenClick()
{
    if (!btn_GesamtArbPlanSpeichernClick())
        return;
    mv::vcl::WaitCursor warten;
    if (!zeigen(m_plan->StrukturLesen(), "btn_AktualisierenClick"))
        return;
    // By now the structure is new, so even when reading the plan fails both views are redrawn; the
    // old tree would carry outdated indexes.
    zeigen(m_plan->PlanLesen(), "btn_AktualisierenClick");
    strukturZeigen();
    planZeigen();
    differenzenMarkieren();
}

// Saves and closes without asking first. It calls Speichern directly rather than the save handler,
// so a failure leads to one question instead of a notice followed by a question.
void TFGesamtarbeitsplan::btn_SchliessenClick()
{
    if (m_plan && !m_plan->Speichern()) {
        // Yes closes and gives up the unsaved changes; any other answer keeps the window open with
        // them.
        if (mv::vcl::messageDlg(QStringLiteral("Der Gesamtarbeitsplan konnte nicht gespeichert werden.\r\nSoll das "
                                               "Fenster dennoch geschlossen werden?"),
                                mv::vcl::MsgType::Confirmation, mv::vcl::mbYes | mv::vcl::mbNo)
            != mv::vcl::mrYes)
            return;
    }
    close();
}
