/*
 * Maintains planning groups and the work centres assigned to them: the left grid lists the groups,
 * the right one the work centres of the current group. Showing the form loads the groups, and
 * selecting a row leads through gruppeGeaendert to a reload of the right grid. Rows carry their
 * key in Qt::UserRole, and the service calls in m_dienst work with that key, not with the number
 * displayed; a group row with key 0 is not stored yet. While m_laedt is set, the handlers ignore
 * changes the code itself makes to the group grid.
 */
#include "planning/scheduling/fkostenstellengruppenplanung.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/forms/auswahl.h"
#include "core/forms/ergebnisanzeige.h"
#include "components/infopanel/infopanel.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "planning/daten/kostenstgruppenplanung.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"

using fensterbau::benannt;

namespace {

// Put before the routine name that is handed to _Ergebnis_Zeigen with a result.
const char* const kRoutine = "TFKostenstellenGruppenPlanung.";

// Whole rows and single selection, so that the current row alone decides which group or work
// centre a button acts on.
QTableWidget* tabelle(QWidget* eltern, const char* name, const QStringList& titel)
{
    auto* t = benannt(new QTableWidget(0, titel.size(), eltern), name);
    t->setHorizontalHeaderLabels(titel);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// Makes a read-only cell that shows one value and carries another as its key. The display value is
// set as a variant, so a number remains a number in the cell.
QTableWidgetItem* feste(const QVariant& wert, int nummer)
{
    auto* it = new QTableWidgetItem;
    it->setData(Qt::DisplayRole, wert);
    it->setData(Qt::UserRole, nummer);
    it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    return it;
}

} // namespace

TFKostenstellenGruppenPlanung::TFKostenstellenGruppenPlanung(QWidget* owner)
    : TFQuorForm_MV(owner), m_dienst(new TKostenstGruppenPlanungDienst(this))
{
    setObjectName(QStringLiteral("FKostenstellenGruppenPlanung"));
    setClassName(QStringLiteral("TFKostenstellenGruppenPlanung"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    setCaption(QStringLiteral("Kostenstellengruppen (Planung)"));
    resize(900, 550);
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(fensterbau::kopf(
        this, QStringLiteral("Kostenstellengruppen (Planung)"),
        QStringLiteral("Definieren Sie hier Kostenstellen-Zuordnungen zu Kostenstellengruppen für den Bereich Planung. "
                       "Im linken Bereich werden die Kostenstellengruppen verwaltet. Im rechten Berecih werden die "
                       "Zuordnungen der Kostenstellen zur gewählten Kostenstellengruppe vorgenommen. Anders als in den "
                       "Standard-Kostenstellengruppen kann hier jede Kostenstelle prinzipiell jeder Kostenstellengruppe "
                       "zugordnet werden."),
        60, "ip_Header"));
    auto* mitte = new QHBoxLayout;
    haupt->addLayout(mitte, 1);

    auto* links = benannt(new QGroupBox(QStringLiteral("Kostenstellengruppen"), this), "ip_KostenstGruppen");
    auto* ll = new QVBoxLayout(links);
    grd_KostenstGruppen =
        tabelle(links, "grd_KostenstGruppen", {QStringLiteral("Gruppen-\nnummer"), QStringLiteral("Gruppenbezeichnung")});
    ll->addWidget(grd_KostenstGruppen, 1);
    auto* lk = new QHBoxLayout;
    ll->addLayout(lk);
    btn_GruppenAktualisieren =
        fensterbau::knopf(links, QStringLiteral("btn_GruppenAktualisieren"), QStringLiteral("Aktualisieren"));
    btn_Neu = fensterbau::knopf(links, QStringLiteral("btn_Neu"), QStringLiteral("Neu"));
    btn_Bearbeiten = fensterbau::knopf(links, QStringLiteral("btn_Bearbeiten"), QStringLiteral("Bearbeiten"));
    btn_Loeschen = fensterbau::knopf(links, QStringLiteral("btn_Loeschen"), QStringLiteral("Löschen"));
    for (QPushButton* b : {btn_GruppenAktualisieren, btn_Neu, btn_Bearbeiten, btn_Loeschen})
        lk->addWidget(b);
    mitte->addWidget(links, 1);

    auto* rechts = benannt(new QGroupBox(this), "ip_Kostenst");
    auto* rl = new QVBoxLayout(rechts);
    lbl_KostenstTitel = benannt(new QLabel(rechts), "lbl_KostenstTitel");
    rl->addWidget(lbl_KostenstTitel);
    grd_Kostenst =
        tabelle(rechts, "grd_Kostenst", {QStringLiteral("Kosten-\nstelle"), QStringLiteral("Kostenstellenbezeichnung")});
    // Nothing is typed into this grid; assignments change through the buttons. The group grid
    // keeps its edit triggers because names are entered there directly.
    grd_Kostenst->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rl->addWidget(grd_Kostenst, 1);
    auto* rk = new QHBoxLayout;
    rl->addLayout(rk);
    btn_Entfernen = fensterbau::knopf(rechts, QStringLiteral("btn_Entfernen"), QStringLiteral("Entfernen"));
    ppm_Entfernen = benannt(new QMenu(btn_Entfernen), "ppm_Entfernen");
    ppm_Entfernen->addAction(QStringLiteral("Alle Kostenstellen entfernen"), this, [this] { pmi_AlleEntfernenClick(); })
        ->setObjectName(QStringLiteral("pmi_AlleEntfernen"));
    btn_Hinzufuegen = fensterbau::knopf(rechts, QStringLiteral("btn_Hinzufuegen"), QStringLiteral("Hinzufügen"));
    btn_KostenstAktualisieren =
        fensterbau::knopf(rechts, QStringLiteral("btn_KostenstAktualisieren"), QStringLiteral("Aktualisieren"));
    // The menu gets a small button of its own, since a push button with a menu opens it on a
    // click; on btn_Entfernen it would stand in the way of removing a single work centre.
    auto* mehr = fensterbau::knopf(rechts, QStringLiteral("btn_EntfernenMenue"), QStringLiteral("▾"));
    mehr->setMenu(ppm_Entfernen);
    for (QWidget* b : {static_cast<QWidget*>(btn_Entfernen), static_cast<QWidget*>(mehr),
                       static_cast<QWidget*>(btn_Hinzufuegen), static_cast<QWidget*>(btn_KostenstAktualisieren)})
        rk->addWidget(b);
    mitte->addWidget(rechts, 1);

    auto* fuss = new QHBoxLayout;
    haupt->addLayout(fuss);
    fuss->addStretch();
    btn_Schliessen = fensterbau::knopf(this, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"));
    fuss->addWidget(btn_Schliessen);

    connect(btn_GruppenAktualisieren, &QPushButton::clicked, this, [this] { _KostenstellenGruppenPlanung_Ermitteln(); });
    connect(btn_Neu, &QPushButton::clicked, this, [this] { btn_NeuClick(); });
    connect(btn_Bearbeiten, &QPushButton::clicked, this, [this] { btn_BearbeitenClick(); });
    connect(btn_Loeschen, &QPushButton::clicked, this, [this] { btn_LoeschenClick(); });
    connect(btn_Entfernen, &QPushButton::clicked, this, [this] { btn_EntfernenClick(); });
    connect(btn_Hinzufuegen, &QPushButton::clicked, this, [this] { btn_HinzufuegenClick(); });
    connect(btn_KostenstAktualisieren, &QPushButton::clicked, this,
            [this] { _KostenstellenGruppenPlanung_Kostenstellen_Ermitteln(); });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { close(); });
    // The signal also comes when just the column changes, for example from number to name in the
    // same row. Comparing the rows avoids a needless query then.
    connect(grd_KostenstGruppen, &QTableWidget::currentCellChanged, this, [this](int z, int, int vorher) {
        if (z != vorher)
            gruppeGeaendert();
    });
    // itemChanged is also raised when code sets texts or keys, hence the look at m_laedt. Column 0
    // is read-only, so a user's entry can come from the name column alone.
    connect(grd_KostenstGruppen, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        if (!m_laedt && it->column() == 1)
            bezeichnungGeaendert(it->row());
    });
}

TFKostenstellenGruppenPlanung::~TFKostenstellenGruppenPlanung() = default;

// The groups are read when the form is shown and not in the constructor, so a form that is merely
// created runs no query.
void TFKostenstellenGruppenPlanung::doShow()
{
    TFQuorForm_MV::doShow();
    _KostenstellenGruppenPlanung_Ermitteln();
}

// Gives 0 when no row is current and also for a new row without a stored group. Callers therefore
// treat 0 as "no group to work on".
int TFKostenstellenGruppenPlanung::Aktuelle_Gruppe() const
{
    const int z = grd_KostenstGruppen->currentRow();
    if (z < 0 || !grd_KostenstGruppen->item(z, 0))
        return 0;
    return grd_KostenstGruppen->item(z, 0)->data(Qt::UserRole).toInt();
}

void TFKostenstellenGruppenPlanung::_KostenstellenGruppenPlanung_Ermitteln()
{
    mv::vcl::WaitCursor warten;
    // Remembered before the rows are replaced, so that the same group can be made current again
    // afterwards.
    const int vorher = Aktuelle_Gruppe();
    const TErgebnis<QList<TPlanungsgruppe>> g = m_dienst->Gruppen();
    // On failure the grid is left as it was, with its rows and its current group.
    if (!_Ergebnis_Zeigen(g, QLatin1String(kRoutine) + QStringLiteral("_KostenstellenGruppenPlanung_Ermitteln")))
        return;
    m_laedt = true;
    {
        const QSignalBlocker sperre(grd_KostenstGruppen);
        grd_KostenstGruppen->setRowCount(g->size());
        // The first row is the fallback when the earlier group is gone, for instance after it was
        // deleted; -1 leaves an empty grid without a current cell. With groups 4, 7, 9 and 7
        // current before, the loop ends with row 1.
        int aktuell = g->isEmpty() ? -1 : 0;
        for (int i = 0; i < g->size(); ++i) {
            const TPlanungsgruppe& x = g->at(i);
            grd_KostenstGruppen->setItem(i, 0, feste(x.LfdNr, x.Nummer));
            auto* name = new QTableWidgetItem(x.Bezeichnung);
            name->setData(Qt::UserRole, x.Nummer);
            // setItem replaces whatever stood in the cell, so a new row that was never named
            // disappears with a reload.
            grd_KostenstGruppen->setItem(i, 1, name);
            if (x.Nummer == vorher)
                aktuell = i;
        }
        grd_KostenstGruppen->setCurrentCell(aktuell, 1);
    }
    m_laedt = false;
    // Called by hand because the blocked grid did not report its new current cell. m_laedt must be
    // false by now, otherwise the call would return at once and the right side would still show
    // the former group.
    gruppeGeaendert();
}

// Brings the title and the right grid into line with the current group. Without a current row the
// name between the quotes is empty and the right grid is cleared.
void TFKostenstellenGruppenPlanung::gruppeGeaendert()
{
    if (m_laedt)
        return;
    const int z = grd_KostenstGruppen->currentRow();
    const QString name = z >= 0 && grd_KostenstGruppen->item(z, 1) ? grd_KostenstGruppen->item(z, 1)->text() : QString();
    lbl_KostenstTitel->setText(QStringLiteral("Kostenstellen in Kostenstellengruppe '") + name + QLatin1Char('\''));
    _KostenstellenGruppenPlanung_Kostenstellen_Ermitteln();
}

void TFKostenstellenGruppenPlanung::_KostenstellenGruppenPlanung_Kostenstellen_Ermitteln()
{
    // The key of the current row has to be read before the rows are removed in the next step.
    const int r = grd_Kostenst->currentRow();
    const int vorher = r >= 0 && grd_Kostenst->item(r, 0) ? grd_Kostenst->item(r, 0)->data(Qt::UserRole).toInt() : 0;
    // Emptied before the checks and the query, so that neither an unsaved group nor a failed query
    // leaves the work centres of another group on view.
    grd_Kostenst->setRowCount(0);
    const int gruppe = Aktuelle_Gruppe();
    if (gruppe <= 0)
        return;
    const TErgebnis<QList<TPlanungsgruppeKostenstelle>> k = m_dienst->Kostenstellen(gruppe);
    if (!_Ergebnis_Zeigen(k, QLatin1String(kRoutine)
                                 + QStringLiteral("_KostenstellenGruppenPlanung_Kostenstellen_Ermitteln")))
        return;
    grd_Kostenst->setRowCount(k->size());
    int aktuell = k->isEmpty() ? -1 : 0;
    for (int i = 0; i < k->size(); ++i) {
        // The work centre number is what the user sees; the key beneath it is Nummer, which
        // btn_EntfernenClick later passes on.
        grd_Kostenst->setItem(i, 0, feste(k->at(i).KostenstNr, k->at(i).Nummer));
        grd_Kostenst->setItem(i, 1, feste(k->at(i).KostenstBez, k->at(i).Nummer));
        if (k->at(i).Nummer == vorher)
            aktuell = i;
    }
    grd_Kostenst->setCurrentCell(aktuell, 0);
}

void TFKostenstellenGruppenPlanung::btn_NeuClick()
{
    // a new row named in the grid; it is written when its name is entered
    m_laedt = true;
    const int z = grd_KostenstGruppen->rowCount();
    grd_KostenstGruppen->insertRow(z);
    // Key 0 marks the row as not stored; bezeichnungGeaendert recognises by it that the group has
    // to be created and not renamed.
    grd_KostenstGruppen->setItem(z, 0, feste(QVariant(), 0));
    auto* name = new QTableWidgetItem;
    name->setData(Qt::UserRole, 0);
    grd_KostenstGruppen->setItem(z, 1, name);
    m_laedt = false;
    // Done after m_laedt is reset, so that the change of row reaches gruppeGeaendert. The new row
    // has key 0, which empties the right grid.
    grd_KostenstGruppen->setCurrentCell(z, 1);
    grd_KostenstGruppen->editItem(name);
}

void TFKostenstellenGruppenPlanung::btn_BearbeitenClick()
{
    const int z = grd_KostenstGruppen->currentRow();
    if (z < 0)
        return;
    // The name is the editable column, so the current cell moves there even if the number was
    // clicked.
    grd_KostenstGruppen->setCurrentCell(z, 1);
    grd_KostenstGruppen->editItem(grd_KostenstGruppen->item(z, 1));
}

// Runs after a name was entered in the grid. A key above 0 leads to a rename; key 0 creates the
// group and then writes the key it received into both cells of the row.
void TFKostenstellenGruppenPlanung::bezeichnungGeaendert(int zeile)
{
    QTableWidgetItem* name = grd_KostenstGruppen->item(zeile, 1);
    const int nummer = name->data(Qt::UserRole).toInt();
    const QString routine = QLatin1String(kRoutine) + QStringLiteral("Bezeichnung");
    if (nummer > 0) {
        _Ergebnis_Zeigen(m_dienst->Gruppe_Umbenennen(nummer, name->text()), routine);
        return;
    }
    // A name of nothing but blanks creates no group. The row stays with key 0 and can still be
    // named through "Bearbeiten".
    if (name->text().trimmed().isEmpty())
        return;
    const TErgebnis<TPlanungsgruppe> g = m_dienst->Gruppe_Anlegen(name->text());
    // After a failed creation the row keeps key 0, so the next change of its name tries to create
    // the group again.
    if (!_Ergebnis_Zeigen(g, routine))
        return;
    // Setting the key raises itemChanged for the name column. Without the flag this method would
    // be entered again, now with a key above 0, and would rename the group just created.
    m_laedt = true;
    name->setData(Qt::UserRole, g->Nummer);
    grd_KostenstGruppen->item(zeile, 0)->setData(Qt::UserRole, g->Nummer);
    grd_KostenstGruppen->item(zeile, 0)->setData(Qt::DisplayRole, g->LfdNr);
    m_laedt = false;
    // The group has a key from here on, so the title and the right grid are refreshed for it and
    // work centres can be added.
    gruppeGeaendert();
}

void TFKostenstellenGruppenPlanung::btn_LoeschenClick()
{
    const int gruppe = Aktuelle_Gruppe();
    // Tests the row and not the key, because a new row with key 0 may be deleted as well.
    if (grd_KostenstGruppen->currentRow() < 0)
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie diese Kostenstellengruppe wirklich löschen?\r\nEs werden hierbei "
                                           "alle Kostenstellen-Zuordnungen zu dieser Gruppe gelöscht."),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYes | mv::vcl::mbNo)
        != mv::vcl::mrYes)
        return;
    // For an unsaved row the service is not asked; the reload that follows is what takes it off
    // the grid. If deleting a stored group fails, there is no reload.
    if (gruppe > 0 && !_Ergebnis_Zeigen(m_dienst->Gruppe_Loeschen(gruppe), QLatin1String(kRoutine) + QStringLiteral("btn_LoeschenClick")))
        return;
    _KostenstellenGruppenPlanung_Ermitteln();
}

void TFKostenstellenGruppenPlanung::btn_HinzufuegenClick()
{
    const int gruppe = Aktuelle_Gruppe();
    // Work centres can be assigned to a stored group only, so the selection list is not even
    // opened for a new row.
    if (gruppe <= 0)
        return;
    QList<int> gewaehlt;
    for (const TZeile& z : _Auswahl_Zeilen_Zeigen(QStringLiteral("TFKostlist")))
        gewaehlt << z.value(QStringLiteral("KOSTENSTNR")).toInt();
    // If the list returns no rows, the grid and its current row stay untouched.
    if (gewaehlt.isEmpty())
        return;
    _Ergebnis_Zeigen(m_dienst->Kostenstellen_Hinzufuegen(gruppe, gewaehlt),
                     QLatin1String(kRoutine) + QStringLiteral("btn_HinzufuegenClick"));
    // Reloaded whether or not the call succeeded, so that the grid shows what is actually stored.
    _KostenstellenGruppenPlanung_Kostenstellen_Ermitteln();
}

void TFKostenstellenGruppenPlanung::btn_EntfernenClick()
{
    const int r = grd_Kostenst->currentRow();
    if (r < 0)
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie diese Kostenstelle wirklich\r\naus der Kostenstellengruppe "
                                           "entfernen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYes | mv::vcl::mbNo)
        != mv::vcl::mrYes)
        return;
    // The key from the row is enough for the removal; the group is not passed along.
    _Ergebnis_Zeigen(m_dienst->Kostenstelle_Entfernen(grd_Kostenst->item(r, 0)->data(Qt::UserRole).toInt()),
                     QLatin1String(kRoutine) + QStringLiteral("btn_EntfernenClick"));
    _KostenstellenGruppenPlanung_Kostenstellen_Ermitteln();
}

void TFKostenstellenGruppenPlanung::pmi_AlleEntfernenClick()
{
    const int gruppe = Aktuelle_Gruppe();
    // The condition is a stored group, not a filled grid: the question also appears when the group
    // has no work centres on view.
    if (gruppe <= 0)
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie wiklich alle Kostenstellen\r\naus der Kostenstellengruppe "
                                           "entfernen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYes | mv::vcl::mbNo)
        != mv::vcl::mrYes)
        return;
    // One call with the group's key clears the whole group, independent of the rows the grid holds
    // at the moment.
    _Ergebnis_Zeigen(m_dienst->Alle_Kostenstellen_Entfernen(gruppe),
                     QLatin1String(kRoutine) + QStringLiteral("pmi_AlleEntfernenClick"));
    _KostenstellenGruppenPlanung_Kostenstellen_Ermitteln();
}
