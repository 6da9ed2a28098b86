// The location window: tree, content, types and categories.
#include "stock/lagerorte/flagerorte.h"

#include "stock/lagerorte/fensterhilfen.h"

#include <QCheckBox>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

#include "admin/login/dataadmin.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/listendienste.h"
#include "core/launcher/formularstarter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "stock/daten/datalager.h"
#include "stock/lagerorte/lagerortdialoge.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

// Runs the location window: a tree of locations with the stock lying in them, and tables of
// location types and categories. Pages load when first shown and tree levels when first expanded,
// through _dataLager. Changes follow one path: read or create a record, edit it in a dialog, save
// it, and only then touch the tree or table, so the display follows the database. Cut and paste
// and drag and drop both end in _Lagerorte_Verschieben; cut nodes wait disabled in m_schnitt.
// Aktionen_Pruefen derives the enabled state of most actions from the current selection.
TLagerortBaum::TLagerortBaum(TFLagerOrte2* fenster, QWidget* eltern) : QTreeWidget(eltern), m_fenster(fenster)
{
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
}

// Escape ends an open cut and is consumed here; without a cut it goes on to the normal tree
// handling like any other key.
void TLagerortBaum::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && m_fenster->Schnitt_Offen()) {
        m_fenster->Schnitt_Beenden();
        e->accept();
        return;
    }
    QTreeWidget::keyPressEvent(e);
}

// Runs for each move of the drag, so the cursor shows at once whether the node below it may take
// the drop. Drags from other widgets are refused.
void TLagerortBaum::dragMoveEvent(QDragMoveEvent* e)
{
    if (e->source() == this && m_fenster->Ablegen_Erlaubt(itemAt(e->position().toPoint())))
        e->acceptProposedAction();
    else
        e->ignore();
}

void TLagerortBaum::dropEvent(QDropEvent* e)
{
    // Null when the drop lands on empty space; Ablegen then refuses it.
    QTreeWidgetItem* ziel = itemAt(e->position().toPoint());
    if (e->source() == this)
        m_fenster->Ablegen(ziel);
    // the window has moved what the database moved; Qt must not move again
    e->setDropAction(Qt::IgnoreAction);
    e->accept();
}

namespace {

const QString kLabel = QStringLiteral("TFLagerOrte2");

using lagerorte_intern::fehlerBox;

// Only a click on Yes counts as consent; closing the box any other way is a no.
bool frage(const QString& text)
{
    return mv::vcl::messageDlg(text, mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo) == mv::vcl::mrYes;
}

// Reports under the form's name and the routine: "acBearbeitenExecute" becomes
// "TFLagerOrte2.acBearbeitenExecute()". Without _dataGlobal nothing is shown.
void datenbankFehler(const QString& routine, const QString& meldung, const std::exception& e)
{
    if (_dataGlobal)
        _Fehlermeldung(kLabel + QLatin1Char('.') + routine + QStringLiteral("()"), meldung,
                                    datenzugriff::fehlerText(e), &e);
}

// One change through the stock module: true when it ran. A refusal shows
// its text; any other fault is reported as the action's database fault
// (`routine`, `meldung`), or shown with its text when no routine is given.
bool lagerSchritt(const std::function<void()>& schritt, const QString& routine = {}, const QString& meldung = {})
{
    // No exception of these kinds gets past this point, so callers only test the result and leave
    // tree and tables alone on false.
    try {
        schritt();
    } catch (const TLagerortAbweisung& e) {
        fehlerBox(e.text());
        return false;
    } catch (const std::exception& e) {
        if (routine.isEmpty())
            fehlerBox(datenzugriff::fehlerText(e));
        else
            datenbankFehler(routine, meldung, e);
        return false;
    }
    return true;
}

using lagerorte_intern::raster;

using lagerorte_intern::zelle;

// Turns the database's "J" into a tick; any other value, empty included, leaves the cell blank.
QString haken(const QString& jn)
{
    return jn == QLatin1String("J") ? QStringLiteral("✓") : QString();
}

// Orders the direct children by name without regard to case; deeper levels keep their order. The
// children leave the tree for the sort, which can move the current item, so callers that need a
// particular one set it again afterwards.
void sortieren(QTreeWidgetItem* eltern)
{
    QList<QTreeWidgetItem*> kinder = eltern->takeChildren();
    std::stable_sort(kinder.begin(), kinder.end(), [](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        return a->text(0).compare(b->text(0), Qt::CaseInsensitive) < 0;
    });
    eltern->addChildren(kinder);
}

// Climbs from k towards the root and stops before it, so a selected root does not count.
// Ablegen_Erlaubt uses this to keep a node from being dropped into itself or its own subtree.
bool vorfahrOderSelbstGewaehlt(QTreeWidgetItem* k, QTreeWidgetItem* wurzel)
{
    for (; k && k != wurzel; k = k->parent())
        if (k->isSelected())
            return true;
    return false;
}

} // namespace

TFLagerOrte2::TFLagerOrte2(QWidget* owner) : TqvCustomMDIChild(owner)
{
    setObjectName(QStringLiteral("FLagerOrte2"));
    setClassName(QStringLiteral("TFLagerOrte2"));
    setCaption(QStringLiteral("Übersicht über Lagerorte / Lagerbestände und Lagertypen"));
    resize(900, 620);
    pnlHeader->SetTitle(QStringLiteral("Übersicht über Lagerorte / Lagerbestände und Lagertypen"));
    pnlContent->SetCaption(QString());
    auto* inhalt = new QVBoxLayout(pnlContent);
    inhalt->setContentsMargins(4, 4, 4, 4);
    pcLagerorte = benannt(new QTabWidget(pnlContent), "pcLagerorte");
    inhalt->addWidget(pcLagerorte);

    // Creates an action, hangs it on its widget and runs its work through guarded.
    auto aktion = [this](QWidget* ziel, const char* name, const QString& text, const QKeySequence& taste,
                         std::function<void()> tun) {
        auto* a = new QAction(text, ziel);
        a->setObjectName(QLatin1String(name));
        if (!taste.isEmpty()) {
            a->setShortcut(taste);
            // The shortcut works only while the focus is in this widget or its children. Ctrl+E
            // and Delete each exist on the tree and on both tables, and would be ambiguous with a
            // window-wide scope.
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        }
        connect(a, &QAction::triggered, this, [tun] { mv::vcl::guarded(tun); });
        ziel->addAction(a);
        return a;
    };
    auto knopf = [](QWidget* eltern, QBoxLayout* zeile, QAction* a) {
        // The button takes its name from the action without the "ac": acLoeschen gives
        // btn_Loeschen.
        QPushButton* b = mv::vcl::button(eltern, QStringLiteral("btn_") + a->objectName().mid(2), a);
        zeile->addWidget(b);
        return b;
    };

    // --- locations ------------------------------------------------------------------------
    auto* seite = benannt(new QWidget(pcLagerorte), "tsLagerorte");
    pcLagerorte->addTab(seite, QStringLiteral("Lagerorte"));
    auto* s = new QGridLayout(seite);
    vtLagerOrt = benannt(new TLagerortBaum(this, seite), "vtLagerOrt");
    vtLagerOrt->setHeaderLabels({QStringLiteral("Lagerort"), QStringLiteral("Verfügbar")});
    // Several locations can be picked at once; cutting, dragging, the content list and printing
    // work on the whole selection.
    vtLagerOrt->setSelectionMode(QAbstractItemView::ExtendedSelection);
    vtLagerOrt->setContextMenuPolicy(Qt::ActionsContextMenu);
    vtLagerOrt->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    acAktualisieren = aktion(vtLagerOrt, "acAktualisieren", QStringLiteral("Aktualisieren"), {}, [this] { Baum_Aktualisieren(); });
    // Creates a sibling: the new location goes under the parent of the current one. The root has
    // no parent, and Lagerort_Neu returns on null.
    acNeuerLagerort = aktion(vtLagerOrt, "acNeuerLagerort", QStringLiteral("Neuen Lagerort anlegen"), {}, [this] {
        if (QTreeWidgetItem* k = vtLagerOrt->currentItem())
            Lagerort_Neu(k->parent());
    });
    acNeuerUnterlagerort = aktion(vtLagerOrt, "acNeuerUnterlagerort", QStringLiteral("Neuer Unterlagerort"), {},
                                  [this] { Lagerort_Neu(vtLagerOrt->currentItem()); });
    acBearbeiten = aktion(vtLagerOrt, "acBearbeiten", QStringLiteral("Bearbeiten"), QKeySequence(Qt::CTRL | Qt::Key_E),
                          [this] { Lagerort_Bearbeiten(); });
    acLoeschen = aktion(vtLagerOrt, "acLoeschen", QStringLiteral("Löschen"), QKeySequence(Qt::Key_Delete),
                        [this] { Lagerort_Loeschen(); });
    acAusschneiden = aktion(vtLagerOrt, "acAusschneiden", QStringLiteral("Ausschneiden"),
                            QKeySequence(Qt::CTRL | Qt::Key_X), [this] { Ausschneiden(); });
    acEinfuegen = aktion(vtLagerOrt, "acEinfuegen", QStringLiteral("Einfügen"), QKeySequence(Qt::CTRL | Qt::Key_V),
                         [this] { Einfuegen(); });
    acInhaltAnzeigen = aktion(vtLagerOrt, "acInhaltAnzeigen", QStringLiteral("Lagerplatzinhalt anzeigen"), {},
                              [this] { Lagerplatzinhalt_Anzeigen(true); });
    // Hung on the window rather than the tree, so Ctrl+P works wherever the focus is inside it.
    // seiteLaden switches it off on the other pages.
    acDrucken = aktion(this, "acDrucken", QStringLiteral("Drucken"), QKeySequence(Qt::CTRL | Qt::Key_P), [this] { Drucken(); });

    auto* suche = new QHBoxLayout;
    suche->addWidget(new QLabel(QStringLiteral("Suche"), seite));
    edSuche = benannt(new QLineEdit(seite), "edSuche");
    suche->addWidget(edSuche, 1);
    acLeeren = aktion(seite, "acLeeren", QStringLiteral("Leeren"), {}, [this] { edSuche->clear(); });
    knopf(seite, suche, acLeeren);
    auto* knoepfe = new QHBoxLayout;
    for (QAction* a : {acAktualisieren, acNeuerLagerort, acNeuerUnterlagerort, acBearbeiten, acLoeschen, acInhaltAnzeigen})
        knopf(seite, knoepfe, a);
    knoepfe->addStretch();
    lblLagerortBezeichnung = benannt(new QLabel(seite), "lblLagerortBezeichnung");
    lblLagertyp = benannt(new QLabel(seite), "lblLagertyp");
    cbInhaltAutomatisch =
        benannt(new QCheckBox(QStringLiteral("Lagerplatzinhalt automatisch anzeigen"), seite), "cbInhaltAutomatisch");
    grdLagerBewegung = raster(seite, "grdLagerBewegung",
                              {QStringLiteral("NUMMER"), QStringLiteral("Nummer*"), QStringLiteral("Bezeichnung"),
                               QStringLiteral("Art"), QStringLiteral("Charge-Nr."), QStringLiteral("Bestand")});
    // The number stays in the row as data but is not shown.
    grdLagerBewegung->setColumnHidden(0, true);
    // Opens the part by the number text in column 1. Aktionen_Pruefen enables this action for rows
    // of kind "A" and acMaterial for kind "M".
    acArtikel = aktion(grdLagerBewegung, "acArtikel", QStringLiteral("Artikel"), {}, [this] {
        const int r = grdLagerBewegung->currentRow();
        if (r >= 0)
            _Artikel_Oeffnen_Mit_Owner(mv::vcl::Screen::instance().mainForm(), grdLagerBewegung->item(r, 1)->text(), -1, -1);
    });
    acMaterial = aktion(grdLagerBewegung, "acMaterial", QStringLiteral("Material"), {}, [this] {
        const int r = grdLagerBewegung->currentRow();
        if (r >= 0)
            _Material_Oeffnen_Text(grdLagerBewegung->item(r, 1)->text());
    });
    grdLagerBewegung->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* links = new QVBoxLayout;
    links->addLayout(suche);
    links->addWidget(vtLagerOrt, 1);
    links->addWidget(new QLabel(QStringLiteral("Lagerort-Bezeichnung"), seite));
    links->addWidget(lblLagerortBezeichnung);
    links->addWidget(new QLabel(QStringLiteral("Lagertyp"), seite));
    links->addWidget(lblLagertyp);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(cbInhaltAutomatisch);
    rechts->addWidget(grdLagerBewegung, 1);
    s->addLayout(knoepfe, 0, 0, 1, 2);
    s->addLayout(links, 1, 0);
    s->addLayout(rechts, 1, 1);
    s->setColumnStretch(0, 2);
    s->setColumnStretch(1, 3);

    // --- types ------------------------------------------------------------------------------
    auto* typen = benannt(new QWidget(pcLagerorte), "tsLagertypen");
    pcLagerorte->addTab(typen, QStringLiteral("Lagertypen"));
    auto* t = new QVBoxLayout(typen);
    GrdLagerTypen = raster(typen, "GrdLagerTypen",
                           {QStringLiteral("NUMMER"), QStringLiteral("Verfügbar"), QStringLiteral("Bezeichnung"),
                            QStringLiteral("Kategorie"), QStringLiteral("Kunde*"), QStringLiteral("Lieferant*"),
                            QStringLiteral("Stammlager")});
    GrdLagerTypen->setColumnHidden(0, true);
    GrdLagerTypen->setContextMenuPolicy(Qt::ActionsContextMenu);
    acTypAktualisieren = aktion(GrdLagerTypen, "acTypAktualisieren", QStringLiteral("Aktualisieren"), {},
                                [this] { Typen_Aktualisieren(); });
    acTypNeu = aktion(GrdLagerTypen, "acTypNeu", QStringLiteral("Neu"), QKeySequence(Qt::CTRL | Qt::Key_N), [this] { Typ_Neu(); });
    acTypBearbeiten = aktion(GrdLagerTypen, "acTypBearbeiten", QStringLiteral("Bearbeiten"),
                             QKeySequence(Qt::CTRL | Qt::Key_E), [this] { Typ_Bearbeiten(); });
    acTypLoeschen = aktion(GrdLagerTypen, "acTypLoeschen", QStringLiteral("Löschen"), QKeySequence(Qt::Key_Delete),
                           [this] { Typ_Loeschen(); });
    // The cell holds the customer number as text; 0 or less means there is no customer to open.
    acKunde = aktion(GrdLagerTypen, "acKunde", QStringLiteral("Kunde"), {}, [this] {
        const int r = GrdLagerTypen->currentRow();
        if (r >= 0 && GrdLagerTypen->item(r, 4)->text().toInt() > 0)
            _Kunde_Oeffnen(GrdLagerTypen->item(r, 4)->text().toInt());
    });
    // Same test as for the customer, but the supplier is opened by the cell's text, not by an
    // integer.
    acLieferant = aktion(GrdLagerTypen, "acLieferant", QStringLiteral("Lieferant"), {}, [this] {
        const int r = GrdLagerTypen->currentRow();
        if (r >= 0 && GrdLagerTypen->item(r, 5)->text().toInt() > 0)
            _Lieferant_Oeffnen(GrdLagerTypen->item(r, 5)->text());
    });
    auto* tk = new QHBoxLayout;
    for (QAction* a : {acTypAktualisieren, acTypNeu, acTypBearbeiten, acTypLoeschen, acKunde, acLieferant})
        knopf(typen, tk, a);
    tk->addStretch();
    t->addLayout(tk);
    t->addWidget(GrdLagerTypen, 1);

    // --- categories -------------------------------------------------------------------------
    auto* kat = benannt(new QWidget(pcLagerorte), "tsLagerkategorien");
    pcLagerorte->addTab(kat, QStringLiteral("Lagerkategorien"));
    auto* k = new QVBoxLayout(kat);
    GrdLagerKategorien = raster(kat, "GrdLagerKategorien",
                                {QStringLiteral("Verfügbar"), QStringLiteral("Laufende Nummer"),
                                 QStringLiteral("Bezeichnung"), QStringLiteral("Kürzel")});
    GrdLagerKategorien->setContextMenuPolicy(Qt::ActionsContextMenu);
    acKatAktualisieren = aktion(GrdLagerKategorien, "acKatAktualisieren", QStringLiteral("Aktualisieren"), {},
                                [this] { Kategorien_Aktualisieren(); });
    acKatNeu = aktion(GrdLagerKategorien, "acKatNeu", QStringLiteral("Neu"), QKeySequence(Qt::CTRL | Qt::Key_N),
                      [this] { Kategorie_Neu(); });
    acKatBearbeiten = aktion(GrdLagerKategorien, "acKatBearbeiten", QStringLiteral("Bearbeiten"),
                             QKeySequence(Qt::CTRL | Qt::Key_E), [this] { Kategorie_Bearbeiten(); });
    acKatLoeschen = aktion(GrdLagerKategorien, "acKatLoeschen", QStringLiteral("Löschen"), QKeySequence(Qt::Key_Delete),
                           [this] { Kategorie_Loeschen(); });
    auto* kk = new QHBoxLayout;
    for (QAction* a : {acKatAktualisieren, acKatNeu, acKatBearbeiten, acKatLoeschen})
        knopf(kat, kk, a);
    kk->addStretch();
    lblKategorienHinweis = benannt(
        new QLabel(QStringLiteral("Die Verwaltung von Lagerkategorien ist Mitarbeitern der Fa. Quorvand Software GmbH "
                                  "vorbehalten.\r\n\r\nBitte wenden Sie sich an einen unserer Mitarbeiter, wenn Sie "
                                  "Änderungen an bestehenden oder neue Lagerkategorien benötigen."),
                   kat),
        "lblKategorienHinweis");
    lblKategorienHinweis->setWordWrap(true);
    k->addLayout(kk);
    k->addWidget(GrdLagerKategorien, 1);
    k->addWidget(lblKategorienHinweis, 1);
    // Read once while the window is built; a later change of the admin mode does not show the
    // categories in an open window.
    const bool admin = _dataAdmin && _dataAdmin->Admin_Modus;
    for (QWidget* w : {static_cast<QWidget*>(GrdLagerKategorien)})
        w->setVisible(admin);
    // The stretch at the end of the row has no widget, so its null has to be skipped.
    for (int i = 0; i < kk->count(); ++i)
        if (QWidget* w = kk->itemAt(i)->widget())
            w->setVisible(admin);
    // Table and notice exclude each other: administrators get the table with its buttons,
    // everybody else the text.
    lblKategorienHinweis->setVisible(!admin);

    btnDrucken = mv::vcl::button(pnlButtons, QStringLiteral("btnDrucken"), acDrucken);
    pnlButtons->layout()->addWidget(btnDrucken);

    // --- wiring ------------------------------------------------------------------------------
    connect(pcLagerorte, &QTabWidget::currentChanged, this, [this](int i) {
        if (m_angezeigt)
            seiteLaden(i);
    });
    // Loads a level the first time its node opens. Closing and reopening it does not query again,
    // since kGeladen stays set.
    connect(vtLagerOrt, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* k) {
        if (!k->data(0, kGeladen).toBool())
            ebeneLaden(k);
    });
    // k is null while the tree is being cleared, hence the empty labels. The content list follows
    // the current node only if the check box asks for it.
    connect(vtLagerOrt, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* k) {
        lblLagerortBezeichnung->setText(k ? k->text(0) : QString());
        lblLagertyp->setText(k ? k->data(0, kTyp).toString() : QString());
        Lagerplatzinhalt_Anzeigen(false);
        Aktionen_Pruefen();
    });
    connect(vtLagerOrt, &QTreeWidget::itemSelectionChanged, this, [this] { Aktionen_Pruefen(); });
    // Going through the action keeps the double click under the same rule as the menu: nothing
    // happens on the root or on a cut node.
    connect(vtLagerOrt, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (acBearbeiten->isEnabled())
            acBearbeiten->trigger();
    });
    connect(edSuche, &QLineEdit::textChanged, this, [this](const QString& t) { Suchen(t); });
    connect(cbInhaltAutomatisch, &QCheckBox::toggled, this, [this] { Lagerplatzinhalt_Anzeigen(false); });
    connect(grdLagerBewegung, &QTableWidget::currentCellChanged, this, [this] { Aktionen_Pruefen(); });
    // The two actions are enabled for different kinds, so at most one matches the current row;
    // with neither enabled the call does nothing.
    auto inhaltOeffnen = [this] {
        if (acArtikel->isEnabled())
            acArtikel->trigger();
        else if (acMaterial->isEnabled())
            acMaterial->trigger();
    };
    connect(grdLagerBewegung, &QTableWidget::cellDoubleClicked, this, inhaltOeffnen);
    // A click on the title of the part number column opens the current row's part, as a double
    // click on a row does.
    connect(grdLagerBewegung->horizontalHeader(), &QHeaderView::sectionClicked, this, [inhaltOeffnen](int s) {
        if (s == 1)
            inhaltOeffnen();
    });
    connect(GrdLagerTypen, &QTableWidget::cellDoubleClicked, this, [this] { Typ_Bearbeiten(); });
    connect(GrdLagerTypen, &QTableWidget::currentCellChanged, this, [this] { Aktionen_Pruefen(); });
    // The titles of the customer and supplier columns act as links for the current row; columns 4
    // and 5 are the ones acKunde and acLieferant read.
    connect(GrdLagerTypen->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int s) {
        if (s == 4 && acKunde->isEnabled())
            acKunde->trigger();
        if (s == 5 && acLieferant->isEnabled())
            acLieferant->trigger();
    });
    connect(GrdLagerKategorien, &QTableWidget::cellDoubleClicked, this, [this] { Kategorie_Bearbeiten(); });
    connect(GrdLagerKategorien, &QTableWidget::currentCellChanged, this, [this] { Aktionen_Pruefen(); });
    // Sets the starting state: with no tree and no rows yet, the actions that need a current entry
    // are off.
    Aktionen_Pruefen();
}

TFLagerOrte2::~TFLagerOrte2() = default;

// Puts the first database access off until the window is shown. Later shows keep the loaded data;
// refreshing is left to the user's actions.
void TFLagerOrte2::doShow()
{
    TqvCustomMDIChild::doShow();
    if (!m_angezeigt) {
        m_angezeigt = true;
        seiteLaden(pcLagerorte->currentIndex());
    }
}

void TFLagerOrte2::doClose(mv::vcl::CloseAction& action)
{
    // The list holds plain pointers into the tree, so it is dropped before the base class closes
    // the window.
    m_schnitt.clear();
    TqvCustomMDIChild::doClose(action);
}

// Reloads the page being entered, so each page change reads fresh data; on page 0 this rebuilds
// the tree and ends an open cut.
void TFLagerOrte2::seiteLaden(int Seite)
{
    if (Seite == 0)
        Baum_Aktualisieren();
    else if (Seite == 1)
        Typen_Aktualisieren();
    else if (Seite == 2 && GrdLagerKategorien->isVisibleTo(pcLagerorte->widget(2)))
        Kategorien_Aktualisieren();
    // Printing exists only for the locations, so button and shortcut go off together on the other
    // pages.
    acDrucken->setEnabled(Seite == 0);
    btnDrucken->setVisible(Seite == 0);
}

// --- tree ----------------------------------------------------------------------------------

QTreeWidgetItem* TFLagerOrte2::Wurzel() const
{
    // Null until Baum_Aktualisieren has built the tree, so callers have to allow for that.
    return vtLagerOrt->topLevelItemCount() > 0 ? vtLagerOrt->topLevelItem(0) : nullptr;
}

// Copies a record into a node, both what is shown and the keys behind it. It leaves kGeladen and
// the children alone, so Lagerort_Bearbeiten can refresh a node without losing its loaded level.
void TFLagerOrte2::knotenSetzen(QTreeWidgetItem* k, const TLagerortSatz& Satz)
{
    k->setText(0, Satz.LAGERORT);
    k->setText(1, haken(Satz.VERFUEGBAR));
    k->setTextAlignment(1, Qt::AlignCenter);
    k->setData(0, kNummer, Satz.NUMMER);
    k->setData(0, kOberNummer, Satz.OBERNUMMER);
    k->setData(0, kTyp, Satz.LCK_LAGERTYP_BEZEICHNUNG);
    k->setData(0, kVerfuegbar, Satz.VERFUEGBAR == QLatin1String("J"));
}

// Makes a node that is not in the tree yet and has not loaded its children.
QTreeWidgetItem* TFLagerOrte2::neuerKnoten(const TLagerortSatz& Satz)
{
    auto* k = new QTreeWidgetItem;
    knotenSetzen(k, Satz);
    k->setData(0, kGeladen, false);
    // Shows the expand arrow although no child exists yet. Without it the user could not open the
    // node, and opening is what triggers the loading.
    if (Satz.CALC_UNTERLAGERORTVORHANDEN)
        k->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return k;
}

// Rebuilds the tree from the root. Only the top level is read; opened branches collapse and load
// again on demand.
void TFLagerOrte2::Baum_Aktualisieren()
{
    mv::vcl::WaitCursor sanduhr;
    // Must come before clear(): m_schnitt points at nodes that clear() deletes, and ending the cut
    // still touches them.
    Schnitt_Beenden();
    vtLagerOrt->clear();
    auto* wurzel = new QTreeWidgetItem(QStringList{QStringLiteral("Lagerorte")});
    // The root is no real location. Its number 0 is what ebeneLaden passes to read the top level,
    // and what new or moved top-level locations get as OBERNUMMER.
    wurzel->setData(0, kNummer, 0);
    wurzel->setData(0, kOberNummer, -1);
    wurzel->setData(0, kVerfuegbar, false);
    // The root can be a drop target but cannot be dragged itself.
    wurzel->setFlags(wurzel->flags() & ~Qt::ItemIsDragEnabled);
    vtLagerOrt->addTopLevelItem(wurzel);
    // Loading before expanding sets kGeladen, so the itemExpanded handler does not read the level
    // a second time.
    ebeneLaden(wurzel);
    wurzel->setExpanded(true);
    vtLagerOrt->setCurrentItem(wurzel);
    Aktionen_Pruefen();
}

// Replaces the children of a node with what the database holds for its number. Nodes below it are
// deleted, so pointers to them become invalid.
void TFLagerOrte2::ebeneLaden(QTreeWidgetItem* Knoten)
{
    // Set before reading, so a failed read counts as loaded too: the fault is reported once, and
    // expanding again does not retry. Baum_Aktualisieren starts afresh.
    Knoten->setData(0, kGeladen, true);
    qDeleteAll(Knoten->takeChildren());
    if (!_dataLager)
        return;
    try {
        for (const TLagerortSatz& o : _dataLager->_Lagerorte_Lesen(Knoten->data(0, kNummer).toInt()))
            Knoten->addChild(neuerKnoten(o));
    } catch (const std::exception& e) {
        datenbankFehler(QStringLiteral("vtLagerOrtInitChildren"), QStringLiteral("Problem beim Ermitteln der Lagerorte."), e);
    }
    // Corrects the arrow to the level actually found, for instance when the expected sublocations
    // are gone.
    Knoten->setChildIndicatorPolicy(Knoten->childCount() > 0 ? QTreeWidgetItem::ShowIndicator
                                                             : QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

// Searches level by level from the root, and only among nodes already loaded. Null therefore means
// "not in the tree at the moment", not "does not exist"; the number 0 finds the root.
QTreeWidgetItem* TFLagerOrte2::Knoten(int Nummer) const
{
    QList<QTreeWidgetItem*> offen;
    if (QTreeWidgetItem* w = Wurzel())
        offen << w;
    while (!offen.isEmpty()) {
        QTreeWidgetItem* k = offen.takeFirst();
        if (k->data(0, kNummer).toInt() == Nummer)
            return k;
        for (int i = 0; i < k->childCount(); ++i)
            offen << k->child(i);
    }
    return nullptr;
}

// Recomputes the state of the actions from the current node, the current table rows, the search
// text and the cut. It has to run after every change to one of these that sends no signal of its
// own, such as a cut.
void TFLagerOrte2::Aktionen_Pruefen()
{
    QTreeWidgetItem* k = vtLagerOrt->currentItem();
    // Cut nodes are disabled, and Qt passes that on to their children. Neither can be edited,
    // deleted, cut again or used as a target until the cut ends.
    const bool frei = k && !k->isDisabled();
    const bool ort = frei && k != Wurzel();
    // The root can take sublocations and pasted nodes, but it cannot be edited, deleted or cut.
    acNeuerLagerort->setEnabled(ort);
    acNeuerUnterlagerort->setEnabled(frei);
    acBearbeiten->setEnabled(ort);
    acLoeschen->setEnabled(ort);
    acAusschneiden->setEnabled(ort);
    acEinfuegen->setEnabled(frei && Schnitt_Offen());
    // Looking at the content changes nothing, so it stays allowed on a cut node.
    acInhaltAnzeigen->setEnabled(k && k != Wurzel());
    acLeeren->setEnabled(!edSuche->text().isEmpty());
    const int r = grdLagerBewegung->currentRow();
    // A row without a filled cell, or no row at all, gives an empty kind, and both part actions go
    // off.
    const QString art = r >= 0 && grdLagerBewegung->item(r, 3) ? grdLagerBewegung->item(r, 3)->text() : QString();
    acArtikel->setEnabled(art == QLatin1String("A"));
    acMaterial->setEnabled(art == QLatin1String("M"));
    const int t = GrdLagerTypen->currentRow();
    acTypBearbeiten->setEnabled(t >= 0);
    acTypLoeschen->setEnabled(t >= 0);
    // The cell can be null while a row has been inserted but not filled. The number must be
    // positive, as in the action itself.
    acKunde->setEnabled(t >= 0 && GrdLagerTypen->item(t, 4) && GrdLagerTypen->item(t, 4)->text().toInt() > 0);
    acLieferant->setEnabled(t >= 0 && GrdLagerTypen->item(t, 5) && GrdLagerTypen->item(t, 5)->text().toInt() > 0);
    const int c = GrdLagerKategorien->currentRow();
    acKatBearbeiten->setEnabled(c >= 0);
    acKatLoeschen->setEnabled(c >= 0);
}

// Creates a location below the given node: dialog, save, then the new node in sorted place. A null
// or cut parent is ignored.
void TFLagerOrte2::Lagerort_Neu(QTreeWidgetItem* Eltern)
{
    if (!Eltern || Eltern->isDisabled() || !_dataLager)
        return;
    // The level is loaded before the save. Loaded afterwards, it would already contain the new
    // location, and adding the node below would show it twice.
    Eltern->setExpanded(true);
    // Expanding a node that is already open sends no signal, so the load is checked here as well.
    if (!Eltern->data(0, kGeladen).toBool())
        ebeneLaden(Eltern);
    TLagerortSatz satz;
    satz.OBERNUMMER = Eltern->data(0, kNummer).toInt();
    if (!_Lagerort_Bearbeiten(satz))
        return;
    if (!lagerSchritt([&] { _dataLager->_Lagerort_Speichern(satz); }, QStringLiteral("acNeuerLagerortExecute"),
                      QStringLiteral("Problem beim Speichern des Lagerortes.")))
        return;
    // Built after the save, so the node carries the record as the save left it.
    QTreeWidgetItem* k = neuerKnoten(satz);
    // A new location has no sublocations, so expanding it needs no query.
    k->setData(0, kGeladen, true);
    Eltern->addChild(k);
    sortieren(Eltern);
    // With multiple selection the old choice would otherwise stay selected beside the new node.
    vtLagerOrt->clearSelection();
    vtLagerOrt->setCurrentItem(k);
    k->setSelected(true);
}

// Reads the record again by its number, so the dialog starts from the database and not from the
// few values kept in the node. If the record is not found, nothing opens.
void TFLagerOrte2::Lagerort_Bearbeiten()
{
    QTreeWidgetItem* k = vtLagerOrt->currentItem();
    if (!k || k == Wurzel() || k->isDisabled() || !_dataLager)
        return;
    TLagerortSatz satz;
    try {
        if (!_dataLager->_Lagerort_Lesen(k->data(0, kNummer).toInt(), satz))
            return;
    } catch (const std::exception& e) {
        datenbankFehler(QStringLiteral("acBearbeitenExecute"), QStringLiteral("Problem beim Lesen des Lagerortes."), e);
        return;
    }
    if (!_Lagerort_Bearbeiten(satz))
        return;
    if (!lagerSchritt([&] { _dataLager->_Lagerort_Speichern(satz); }, QStringLiteral("acBearbeitenExecute"),
                      QStringLiteral("Problem beim Speichern des Lagerortes.")))
        return;
    // The node changes only after the save succeeded; a cancelled dialog or a refused save leaves
    // it as it was.
    knotenSetzen(k, satz);
    if (k->parent())
        sortieren(k->parent());
    // Sorting took the node out of the tree for a moment, so it is made current again. The labels
    // are set by hand because no change of the current item is signalled if it is still the same
    // one.
    vtLagerOrt->setCurrentItem(k);
    lblLagerortBezeichnung->setText(k->text(0));
    lblLagertyp->setText(k->data(0, kTyp).toString());
}

void TFLagerOrte2::Lagerort_Loeschen()
{
    QTreeWidgetItem* k = vtLagerOrt->currentItem();
    if (!k || k == Wurzel() || k->isDisabled() || !_dataLager)
        return;
    if (!frage(QStringLiteral("Den Lagerort \"%1\" löschen").arg(k->text(0))))
        return;
    // No routine is named, so a database fault appears in the same plain box as a refusal.
    if (!lagerSchritt([&] { _dataLager->_Lagerort_Loeschen(k->data(0, kNummer).toInt()); }))
        return;
    // Deleting the item removes it and its loaded children from the tree; this waits until the
    // database has deleted the location.
    delete k;
}

// Marks the selected nodes for moving; nothing moves until Einfuegen. An earlier cut is ended
// first, so its nodes become usable again. With only the root selected the cut stays empty.
void TFLagerOrte2::Ausschneiden()
{
    Schnitt_Beenden();
    for (QTreeWidgetItem* k : vtLagerOrt->selectedItems())
        if (k != Wurzel())
            m_schnitt << k;
    for (QTreeWidgetItem* k : m_schnitt)
        k->setDisabled(true);
    Aktionen_Pruefen();
}

// Releases the cut nodes and empties the list without moving anything. Escape, a new cut, a tree
// refresh and a successful paste all end here, and an empty list is harmless.
void TFLagerOrte2::Schnitt_Beenden()
{
    for (QTreeWidgetItem* k : m_schnitt)
        k->setDisabled(false);
    m_schnitt.clear();
    vtLagerOrt->viewport()->update();
    Aktionen_Pruefen();
}

// Moves the cut nodes under the current node, first in the database, then in the tree. A refusal
// on the way keeps the cut open, so the user can pick another target.
void TFLagerOrte2::Einfuegen()
{
    QTreeWidgetItem* ziel = vtLagerOrt->currentItem();
    if (!ziel || ziel->isDisabled() || !Schnitt_Offen() || !_dataLager)
        return;
    // The name check below looks only at loaded children, so the target's level must be complete
    // first.
    ziel->setExpanded(true);
    if (!ziel->data(0, kGeladen).toBool())
        ebeneLaden(ziel);
    // One name already present stops the whole paste, without regard to case: "Regal A" meets
    // "regal a". A node pasted back into its own parent meets itself here and is refused too.
    for (int i = 0; i < ziel->childCount(); ++i)
        for (QTreeWidgetItem* s : m_schnitt)
            if (ziel->child(i)->text(0).compare(s->text(0), Qt::CaseInsensitive) == 0) {
                mv::vcl::messageDlg(QStringLiteral("Einfügen nicht möglich!\r\nIm Ziel befinden sich bereits Lagerorte "
                                                   "mit der selber Bezeichnung"),
                                    mv::vcl::MsgType::Information, mv::vcl::mbOK);
                return;
            }
    QStringList liste;
    // The numbers go over as one text, for example "12,15", so all nodes move in a single call.
    for (QTreeWidgetItem* s : m_schnitt)
        liste << QString::number(s->data(0, kNummer).toInt());
    const int zielNr = ziel->data(0, kNummer).toInt();
    if (!_Ergebnis_Zeigen(_dataLager->_Lagerorte_Verschieben(liste.join(QLatin1Char(',')), zielNr),
                          QStringLiteral("T_dataLager._Lagerorte_Verschieben()")))
        return;
    // Schnitt_Beenden empties m_schnitt, so the nodes still to be moved are kept in a copy.
    const QList<QTreeWidgetItem*> verschoben = m_schnitt;
    Schnitt_Beenden();
    for (QTreeWidgetItem* s : verschoben) {
        // Qt does not add an item that still has a parent, so it is taken out of the old level
        // first. Its loaded children come along.
        s->parent()->removeChild(s);
        s->setData(0, kOberNummer, zielNr);
        ziel->addChild(s);
    }
    sortieren(ziel);
    Aktionen_Pruefen();
}

// Decides both the cursor during a drag and the drop itself. The root is accepted unless it is
// disabled; any other target is refused if it, or a node above it, is among the selected ones,
// since a location cannot lie inside itself.
bool TFLagerOrte2::Ablegen_Erlaubt(QTreeWidgetItem* Ziel) const
{
    if (!Ziel || Ziel->isDisabled())
        return false;
    return Ziel == Wurzel() || !vorfahrOderSelbstGewaehlt(Ziel, Wurzel());
}

// The drag counterpart of Einfuegen, working on the selection instead of the cut. Returns true
// only when the nodes have been moved.
bool TFLagerOrte2::Ablegen(QTreeWidgetItem* Ziel)
{
    if (!Ablegen_Erlaubt(Ziel) || !_dataLager)
        return false;
    QList<QTreeWidgetItem*> gewaehlt;
    // The root can be part of the selection though it cannot be moved, so it is left out.
    for (QTreeWidgetItem* k : vtLagerOrt->selectedItems())
        if (k != Wurzel())
            gewaehlt << k;
    if (gewaehlt.isEmpty())
        return false;
    // The target's level is loaded before the move; otherwise the moved locations could be read
    // from the database and then added again.
    Ziel->setExpanded(true);
    if (!Ziel->data(0, kGeladen).toBool())
        ebeneLaden(Ziel);
    QStringList liste;
    for (QTreeWidgetItem* k : gewaehlt)
        liste << QString::number(k->data(0, kNummer).toInt());
    const int zielNr = Ziel->data(0, kNummer).toInt();
    // the tree follows only a move the database made
    if (!_Ergebnis_Zeigen(_dataLager->_Lagerorte_Verschieben(liste.join(QLatin1Char(',')), zielNr),
                          QStringLiteral("T_dataLager._Lagerorte_Verschieben()")))
        return false;
    // Uses the list gathered before the move, because taking nodes out of the tree changes the
    // selection.
    for (QTreeWidgetItem* k : gewaehlt) {
        if (QTreeWidgetItem* p = k->parent())
            p->removeChild(k);
        k->setData(0, kOberNummer, zielNr);
        Ziel->addChild(k);
    }
    sortieren(Ziel);
    return true;
}

// Jumps to the first top-level location whose name starts with the text, in upper and lower case
// as typed: "Re" finds "Regal 1", "re" does not. Deeper levels are not searched. Without a match
// nothing is selected, while the current node stays.
void TFLagerOrte2::Suchen(const QString& Text)
{
    vtLagerOrt->clearSelection();
    // The text has changed, so acLeeren may have to go on or off even if no node is found.
    Aktionen_Pruefen();
    QTreeWidgetItem* w = Wurzel();
    if (Text.isEmpty() || !w)
        return;
    w->setExpanded(true);
    for (int i = 0; i < w->childCount(); ++i) {
        QTreeWidgetItem* k = w->child(i);
        if (k->text(0).startsWith(Text, Qt::CaseSensitive)) {
            vtLagerOrt->setCurrentItem(k);
            k->setSelected(true);
            vtLagerOrt->scrollToItem(k);
            return;
        }
    }
}

// The numbers of the selected locations, each once. The root's 0 is dropped, so a selection of the
// root alone gives an empty list.
QList<int> TFLagerOrte2::Gewaehlte_Lagerorte() const
{
    QList<int> l;
    for (QTreeWidgetItem* k : vtLagerOrt->selectedItems())
        if (const int n = k->data(0, kNummer).toInt(); n > 0 && !l.contains(n))
            l << n;
    return l;
}

// Lists the stock in the selected locations. `Gefragt` is true when the user asked for it; the
// automatic calls pass false and need the check box ticked.
void TFLagerOrte2::Lagerplatzinhalt_Anzeigen(bool Gefragt)
{
    // Emptied even if nothing is read afterwards, so the table does not show the stock of a node
    // left behind.
    grdLagerBewegung->setRowCount(0);
    QTreeWidgetItem* k = vtLagerOrt->currentItem();
    if (!k || (!Gefragt && !cbInhaltAutomatisch->isChecked()) || !_dataLager) {
        Aktionen_Pruefen();
        return;
    }
    QList<int> orte = Gewaehlte_Lagerorte();
    // Falls back to the current node when the selection names no location; on the root the list
    // stays empty and nothing is queried.
    if (orte.isEmpty() && k->data(0, kNummer).toInt() > 0)
        orte << k->data(0, kNummer).toInt();
    if (orte.isEmpty()) {
        Aktionen_Pruefen();
        return;
    }
    mv::vcl::WaitCursor sanduhr;
    QStringList text;
    for (int n : orte)
        text << QString::number(n);
    // The module opens its own query and reports through its result; on a failure there is nothing
    // to read or close here.
    if (_Ergebnis_Zeigen(_dataLager->_LagerBew_Multilager_Oeffnen(text.join(QLatin1Char(','))),
                         QStringLiteral("T_dataLager._LagerBew_Multilager_Oeffnen()"))) {
        mv::db::Query* q = _dataLager->quLagerBew_Multilager;
        try {
            for (; !q->eof(); q->next()) {
                const int r = grdLagerBewegung->rowCount();
                grdLagerBewegung->insertRow(r);
                grdLagerBewegung->setItem(r, 0, zelle(q->fieldByName(QStringLiteral("NUMMER")).asString()));
                grdLagerBewegung->setItem(r, 1, zelle(q->fieldByName(QStringLiteral("TEILENR")).asString()));
                grdLagerBewegung->setItem(r, 2, zelle(q->fieldByName(QStringLiteral("LCK_TEILEBEZEICHNUNG")).asString()));
                grdLagerBewegung->setItem(r, 3, zelle(q->fieldByName(QStringLiteral("TEILEART")).asString()));
                grdLagerBewegung->setItem(r, 4, zelle(q->fieldByName(QStringLiteral("CHARGENNUMMER")).asString()));
                // German format with two decimals: 1234.5 appears as "1.234,50".
                auto* b = zelle(QLocale(QLocale::German).toString(
                    q->fieldByName(QStringLiteral("BESTAND_LAGERORT")).asDouble(), 'f', 2));
                b->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                grdLagerBewegung->setItem(r, 5, b);
            }
        } catch (const std::exception& e) {
            datenbankFehler(QStringLiteral("_Lagerplatzinhalt_Anzeigen"),
                            QStringLiteral("Problem beim Ermitteln der Lagerplatzinhalte."), e);
        }
        // Reached after a reading fault as well, so the shared query does not stay open. Rows read
        // up to the fault stay in the table.
        q->close();
    }
    // Column 1, because column 0 is hidden. With a current row, the article or material action can
    // be used at once.
    if (grdLagerBewegung->rowCount() > 0)
        grdLagerBewegung->setCurrentCell(0, 1);
    Aktionen_Pruefen();
}

// Prints only from the locations page and only if the print service is there. The selected numbers
// go along as text; with no location selected the list is empty.
void TFLagerOrte2::Drucken()
{
    if (pcLagerorte->currentIndex() != 0 || !_Listendienst_Da(Listendienste().Drucken))
        return;
    QStringList nummern;
    for (int n : Gewaehlte_Lagerorte())
        nummern << QString::number(n);
    Listendienste().Drucken(this,
                            {QStringLiteral("Lagerort;1"), QStringLiteral("Lagerortliste;2"),
                             QStringLiteral("Lagerortbestand;3")},
                            nummern);
}

// --- types ---------------------------------------------------------------------------------

void TFLagerOrte2::typZeile(int r, const TLagertypSatz& t)
{
    // The number is stored in the cell's user data as well, and editing and deleting read it from
    // there. Reading and adding both fill rows through this method, so the columns keep their
    // places.
    GrdLagerTypen->setItem(r, 0, zelle(QString::number(t.NUMMER), t.NUMMER));
    GrdLagerTypen->setItem(r, 1, zelle(haken(t.VERFUEGBAR)));
    GrdLagerTypen->setItem(r, 2, zelle(t.BEZEICHNUNG));
    GrdLagerTypen->setItem(r, 3, zelle(t.LCK_KATEGORIEBEZEICHNUNG));
    // A missing customer or supplier is written as its number, such as "0"; the actions test for a
    // value above 0.
    GrdLagerTypen->setItem(r, 4, zelle(QString::number(t.NUMMER_KUNDE)));
    GrdLagerTypen->setItem(r, 5, zelle(QString::number(t.NUMMER_LIEFERANT)));
    GrdLagerTypen->setItem(r, 6, zelle(t.LCK_STAMMLAGERORT));
}

// Empties and refills the table, so the current row is lost. After a failed read it stays empty
// and the fault is reported.
void TFLagerOrte2::Typen_Aktualisieren()
{
    mv::vcl::WaitCursor sanduhr;
    GrdLagerTypen->setRowCount(0);
    if (!_dataLager)
        return;
    try {
        for (const TLagertypSatz& t : _dataLager->_Lagertypen_Lesen()) {
            const int r = GrdLagerTypen->rowCount();
            GrdLagerTypen->insertRow(r);
            typZeile(r, t);
        }
    } catch (const std::exception& e) {
        datenbankFehler(QStringLiteral("acTypAktualisierenExecute"), QStringLiteral("Problem beim Ermitteln der Lagertypen."), e);
    }
    Aktionen_Pruefen();
}

void TFLagerOrte2::Typ_Neu()
{
    if (!_dataLager)
        return;
    TLagertypSatz t;
    try {
        // The module supplies the new record, so the dialog opens with its initial values.
        t = _dataLager->_Lagertyp_Neu();
    } catch (const std::exception& e) {
        datenbankFehler(QStringLiteral("acTypNeuExecute"), QStringLiteral("Problem beim Anlegen des Lagertyps."), e);
        return;
    }
    if (!_LagerTyp_Bearbeiten(t))
        return;
    if (!lagerSchritt([&] { _dataLager->_Lagertyp_Speichern(t); }, QStringLiteral("acTypNeuExecute"),
                      QStringLiteral("Problem beim Speichern des Lagertyps.")))
        return;
    // The new type goes to the end, wherever a fresh read would place it. The row is filled before
    // it becomes current, so the action check finds its cells.
    const int r = GrdLagerTypen->rowCount();
    GrdLagerTypen->insertRow(r);
    typZeile(r, t);
    GrdLagerTypen->setCurrentCell(r, 2);
}

// Also called directly by a double click, hence its own check for a current row. Reads the type
// again by its key before the dialog opens.
void TFLagerOrte2::Typ_Bearbeiten()
{
    const int r = GrdLagerTypen->currentRow();
    if (r < 0 || !_dataLager)
        return;
    TLagertypSatz t;
    try {
        if (!_dataLager->_Lagertyp_Lesen(GrdLagerTypen->item(r, 0)->data(Qt::UserRole).toInt(), t))
            return;
    } catch (const std::exception& e) {
        datenbankFehler(QStringLiteral("acTypBearbeitenExecute"), QStringLiteral("Problem beim Lesen des Lagertyps."), e);
        return;
    }
    if (!_LagerTyp_Bearbeiten(t))
        return;
    if (!lagerSchritt([&] { _dataLager->_Lagertyp_Speichern(t); }, QStringLiteral("acTypBearbeitenExecute"),
                      QStringLiteral("Problem beim Speichern des Lagertyps.")))
        return;
    // Replaces the cells of the same row; the table deletes the old ones.
    typZeile(r, t);
}

void TFLagerOrte2::Typ_Loeschen()
{
    const int r = GrdLagerTypen->currentRow();
    if (r < 0 || !_dataLager)
        return;
    if (!frage(QStringLiteral("Den Lagertyp \"%1\" löschen?").arg(GrdLagerTypen->item(r, 2)->text())))
        return;
    // The key is read while the row still exists. The row goes only after the database has deleted
    // the type; a refusal shows its text and keeps it.
    if (!lagerSchritt([&] { _dataLager->_Lagertyp_Loeschen(GrdLagerTypen->item(r, 0)->data(Qt::UserRole).toInt()); }))
        return;
    GrdLagerTypen->removeRow(r);
    Aktionen_Pruefen();
}

// --- categories ----------------------------------------------------------------------------

void TFLagerOrte2::kategorieZeile(int r, const TLagerkategorieSatz& k)
{
    GrdLagerKategorien->setItem(r, 0, zelle(haken(k.VERFUEGBAR)));
    // Here the key sits in column 1, not in column 0 as in the types table; editing and deleting
    // depend on that.
    GrdLagerKategorien->setItem(r, 1, zelle(QString::number(k.NUMMER), k.NUMMER));
    GrdLagerKategorien->setItem(r, 2, zelle(k.BEZEICHNUNG));
    GrdLagerKategorien->setItem(r, 3, zelle(k.KURZ));
}

// Works like Typen_Aktualisieren. seiteLaden calls it only in admin mode.
void TFLagerOrte2::Kategorien_Aktualisieren()
{
    mv::vcl::WaitCursor sanduhr;
    GrdLagerKategorien->setRowCount(0);
    if (!_dataLager)
        return;
    try {
        for (const TLagerkategorieSatz& k : _dataLager->_Lagerkategorien_Lesen()) {
            const int r = GrdLagerKategorien->rowCount();
            GrdLagerKategorien->insertRow(r);
            kategorieZeile(r, k);
        }
    } catch (const std::exception& e) {
        datenbankFehler(QStringLiteral("acKatAktualisierenExecute"),
                        QStringLiteral("Problem beim Ermitteln der Lagerkategorien."), e);
    }
    Aktionen_Pruefen();
}

// Same path as Typ_Neu: record from the module, dialog, save, then a row at the end. Leaving the
// dialog without accepting adds no row.
void TFLagerOrte2::Kategorie_Neu()
{
    if (!_dataLager)
        return;
    TLagerkategorieSatz k;
    try {
        k = _dataLager->_Lagerkategorie_Neu();
    } catch (const std::exception& e) {
        datenbankFehler(QStringLiteral("acKatNeuExecute"), QStringLiteral("Problem beim Anlegen der Lagerkategorie."), e);
        return;
    }
    if (!_LagerKategorie_Bearbeiten(k))
        return;
    if (!lagerSchritt([&] { _dataLager->_Lagerkategorie_Speichern(k); }, QStringLiteral("acKatNeuExecute"),
                      QStringLiteral("Problem beim Speichern der Lagerkategorie.")))
        return;
    const int r = GrdLagerKategorien->rowCount();
    GrdLagerKategorien->insertRow(r);
    kategorieZeile(r, k);
    GrdLagerKategorien->setCurrentCell(r, 2);
}

// Finds the record by the key in column 1 and reads it afresh, so values changed elsewhere since
// the table was filled are not overwritten by old ones from the table.
void TFLagerOrte2::Kategorie_Bearbeiten()
{
    const int r = GrdLagerKategorien->currentRow();
    if (r < 0 || !_dataLager)
        return;
    TLagerkategorieSatz k;
    try {
        if (!_dataLager->_Lagerkategorie_Lesen(GrdLagerKategorien->item(r, 1)->data(Qt::UserRole).toInt(), k))
            return;
    } catch (const std::exception& e) {
        datenbankFehler(QStringLiteral("acKatBearbeitenExecute"), QStringLiteral("Problem beim Lesen der Lagerkategorie."), e);
        return;
    }
    if (!_LagerKategorie_Bearbeiten(k))
        return;
    if (!lagerSchritt([&] { _dataLager->_Lagerkategorie_Speichern(k); }, QStringLiteral("acKatBearbeitenExecute"),
                      QStringLiteral("Problem beim Speichern der Lagerkategorie.")))
        return;
    kategorieZeile(r, k);
    // A changed name can move the row, so the sort comes last; after it `r` may point at another
    // category.
    GrdLagerKategorien->sortItems(2);
}

void TFLagerOrte2::Kategorie_Loeschen()
{
    const int r = GrdLagerKategorien->currentRow();
    if (r < 0 || !_dataLager)
        return;
    if (!frage(QStringLiteral("Die Lagerkatgorie \"%1\" löschen?").arg(GrdLagerKategorien->item(r, 2)->text())))
        return;
    // Without a routine name, refusals and database faults are both shown with their own text, and
    // the row stays.
    if (!lagerSchritt(
            [&] { _dataLager->_Lagerkategorie_Loeschen(GrdLagerKategorien->item(r, 1)->data(Qt::UserRole).toInt()); }))
        return;
    GrdLagerKategorien->removeRow(r);
    // Removing the last row leaves no current one, and editing and deleting must then go off.
    Aktionen_Pruefen();
}
