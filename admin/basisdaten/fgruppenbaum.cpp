/*
 * Edits a group hierarchy as a tree whose changes go to the database through Pflege, within the
 * open transaction ta_View. FormCreate starts the transaction and fills the tree; after that the
 * menu commands work on m_aktuell, which knotenGewechselt sets to the current node. A name edit
 * runs through Beschriftung_Bearbeiten, the tree's item editor, beschriftungGeaendert and
 * Umbenennen, with m_bearbeitet marking the node being edited. Cutting only removes nodes and
 * remembers them in m_ausschnitte; Einfuegen makes the move in the database. Grid rows can be
 * dropped on nodes, with Annehmen and Abwerfen deciding the outcome.
 */
#include "admin/basisdaten/fgruppenbaum.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>
#include <memory>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "platform/db/fehlertext.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

namespace {

// The action is added to the widget itself, which is what makes it appear in the tree's context
// menu under Qt::ActionsContextMenu; the widget is also its parent and deletes it.
QAction* befehl(QWidget* an, const char* name, const QString& text)
{
    auto* a = new QAction(text, an);
    a->setObjectName(QLatin1String(name));
    an->addAction(a);
    return a;
}

} // namespace

// --- the tree control ------------------------------------------------------------------------

TGruppenbaumAnsicht::TGruppenbaumAnsicht(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragDropMode(QAbstractItemView::DropOnly);
    setAcceptDrops(true);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

QString TGruppenbaumAnsicht::Zeilenformat()
{
    return QStringLiteral("application/x-moltrevo-rasterzeilen");
}

QString TGruppenbaumAnsicht::Quelle(const QMimeData* Daten)
{
    if (!Daten || !Daten->hasFormat(Zeilenformat()))
        return QString();
    return QString::fromUtf8(Daten->data(Zeilenformat()));
}

void TGruppenbaumAnsicht::dragEnterEvent(QDragEnterEvent* e)
{
    if (Quelle(e->mimeData()).isEmpty())
        e->ignore();
    else
        e->acceptProposedAction();
}

void TGruppenbaumAnsicht::dragMoveEvent(QDragMoveEvent* e)
{
    QTreeWidgetItem* ziel = itemAt(e->position().toPoint());
    if (ziel && Annehmen && Annehmen(Quelle(e->mimeData()), ziel))
        e->acceptProposedAction();
    else
        e->ignore();
}

void TGruppenbaumAnsicht::dropEvent(QDropEvent* e)
{
    const QString quelle = Quelle(e->mimeData());
    QTreeWidgetItem* ziel = itemAt(e->position().toPoint());
    // The target is asked again at the drop, because Abwerfen must not run with an empty source,
    // without a node or on a node that refuses the rows.
    if (quelle.isEmpty() || !ziel || !Annehmen || !Annehmen(quelle, ziel)) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
    if (Abwerfen)
        mv::vcl::guarded([&] { Abwerfen(quelle, ziel); });
}

// The handler sees only mouse moves, so it rebuilds the press from them: the first move with the
// left button held sets the starting point, and later moves are measured from it. It replaces a
// handler already set in OnMouseMove.
void _Zeilen_Ziehen_Einrichten(mv::comp::TwowCustomDBGrid* Grid, int Abstand)
{
    // Shared pointers, because the handler stored in the grid outlives this function and keeps its
    // state between calls.
    auto start = std::make_shared<QPoint>();
    auto aktiv = std::make_shared<bool>(false);
    Grid->OnMouseMove = [Grid, Abstand, start, aktiv](mv::comp::TwowCustomDBGrid&, QMouseEvent& e) {
        if (!(e.buttons() & Qt::LeftButton)) {
            *aktiv = false;
            return;
        }
        if (!*aktiv) {
            *aktiv = true;
            *start = e.position().toPoint();
            return;
        }
        // With Abstand 10 and a start at (100, 50), a move to (104, 53) counts 4 + 3 = 7 and
        // waits, while (107, 54) counts 7 + 4 = 11 and starts the drag, provided rows are
        // selected.
        if ((e.position().toPoint() - *start).manhattanLength() < Abstand || Grid->SelectedCount() == 0)
            return;
        *aktiv = false;
        // exec blocks until the drag ends; aktiv is already false by then, so the next press
        // measures from a new start. The QDrag takes ownership of daten.
        auto* daten = new QMimeData;
        daten->setData(TGruppenbaumAnsicht::Zeilenformat(), Grid->objectName().toUtf8());
        auto* zug = new QDrag(Grid);
        zug->setMimeData(daten);
        zug->exec(Qt::MoveAction);
    };
}

// --- the editor ------------------------------------------------------------------------------

TFGruppenbaum::TFGruppenbaum(TGruppenart Art, const QString& Klasse, const QString& Titel, QWidget* owner)
    : TFQuorForm_MV(owner), m_tabelle(_Gruppentabelle(Art))
{
    setObjectName(Klasse.mid(1));
    setClassName(Klasse);
    setCaption(Titel);
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    setKeyPreview(true);
    resize(900, 560);
    m_oeffnungsfehler = QStringLiteral("Fehler beim Öffnen der Gruppen!");

    ta_View = fensterbau::transaktion(this, "ta_View");

    auto* haupt = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, Titel, QString(), 40);
    haupt->addWidget(ip_Kopf);
    auto* teiler = benannt(new QSplitter(Qt::Horizontal, this), "spl_Baum");
    Baum = benannt(new TGruppenbaumAnsicht(teiler), "Baum");
    teiler->addWidget(Baum);
    auto* rechts = new QWidget(teiler);
    m_rechts = new QVBoxLayout(rechts);
    m_rechts->setContentsMargins(0, 0, 0, 0);
    teiler->addWidget(rechts);
    teiler->setStretchFactor(0, 1);
    teiler->setStretchFactor(1, 2);
    haupt->addWidget(teiler, 1);

    auto* fuss = new QWidget(this);
    m_knoepfe = new QHBoxLayout(fuss);
    m_knoepfe->setContentsMargins(0, 0, 0, 0);
    m_knoepfe->addStretch(1);
    btnSchliessen = mv::vcl::button(fuss, QStringLiteral("btnSchliessen"), QStringLiteral("Schließen"));
    m_knoepfe->addWidget(btnSchliessen);
    haupt->addWidget(fuss);
    connect(btnSchliessen, &QPushButton::clicked, this, [this] { close(); });

    // m_verhalten still holds its defaults here, since the subclass constructor has not run yet;
    // FormCreate sets this caption again.
    actNeu = befehl(Baum, "mnuNeu", m_verhalten.Gleiche_Ebene);
    actNeuUnter = befehl(Baum, "mnuNeuUnter", QStringLiteral("Neuer Untereintrag"));
    actBearbeiten = befehl(Baum, "mnuBearbeiten", QStringLiteral("Bearbeiten (F2)"));
    actLoeschen = befehl(Baum, "mnuLoeschen", QStringLiteral("Eintrag löschen"));
    actAusschneiden = befehl(Baum, "mnuAusschneiden", QStringLiteral("Auswahl ausschneiden zum Einfügen"));
    actEinfuegen = befehl(Baum, "mnuEinfuegen", QStringLiteral("Auswahl einfügen (als Untereintrag)"));
    connect(actNeu, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { Neuer_Eintrag(); }); });
    connect(actNeuUnter, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { Neuer_Untereintrag(); }); });
    connect(actBearbeiten, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { Bearbeiten(); }); });
    connect(actLoeschen, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { Eintrag_Loeschen(); }); });
    connect(actAusschneiden, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { Ausschneiden(); }); });
    connect(actEinfuegen, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { Einfuegen(); }); });

    connect(Baum, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* k, QTreeWidgetItem*) { mv::vcl::guarded([this, k] { knotenGewechselt(k); }); });
    connect(Baum, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* k, int) { mv::vcl::guarded([this, k] { beschriftungGeaendert(k); }); });
    connect(Baum->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
        if (m_bearbeitet)
            m_bearbeitet->setFlags(m_bearbeitet->flags() & ~Qt::ItemIsEditable);
        m_bearbeitet = nullptr;
    });
}

TFGruppenbaum::~TFGruppenbaum() = default;

TGruppenpflege TFGruppenbaum::Pflege() const
{
    return TGruppenpflege(m_tabelle, ta_View->defaultDatabase(), ta_View);
}

QString TFGruppenbaum::Routine(const QString& Was) const
{
    return className() + QLatin1Char('.') + Was;
}

// Override this together with Name_Aus_Beschriftung, which must undo it: if group 12 named "Holz"
// were shown as "12 Holz", an edit would return the whole caption, and without the reverse step
// "12 Holz" would be stored as the name.
QString TFGruppenbaum::Beschriftung(const QString& Name, int Nummer, bool Oben) const
{
    Q_UNUSED(Nummer)
    Q_UNUSED(Oben)
    return Name;
}

QString TFGruppenbaum::Name_Aus_Beschriftung(const QString& Text, int Nummer) const
{
    Q_UNUSED(Nummer)
    return Text;
}

int TFGruppenbaum::Aktuelle_Gruppe() const
{
    return TGruppenbaum::nummerVon(m_aktuell);
}

// --- opening and closing ---------------------------------------------------------------------

void TFGruppenbaum::FormCreate()
{
    actNeu->setText(m_verhalten.Gleiche_Ebene);
    fensterbau::anbinden({ta_View}, {});
    bool ok = false;
    try {
        mv::vcl::WaitCursor sanduhr;
        // The transaction stays open after the read, because the later commands write in it;
        // doDestroy ends it.
        if (!ta_View->active())
            ta_View->start();
        Pflege().laden().fuellen(Baum);
        Baum->setCurrentItem(nullptr);
        Nach_Dem_Oeffnen();
        ok = true;
    } catch (const std::exception& e) {
        mv::vcl::messageDlg(m_oeffnungsfehler + QStringLiteral("\r\n") + mv::db::fehlerText(e), mv::vcl::MsgType::Error,
                            mv::vcl::mbAbort);
    }
    // Closing is queued rather than called directly, so that FormCreate and its callers return
    // before the form goes away.
    if (!ok)
        QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
}

bool TFGruppenbaum::Baum_Laden()
{
    // The number is kept instead of the node, since the nodes are built anew and an old pointer
    // would dangle.
    const int vorher = Aktuelle_Gruppe();
    try {
        Pflege().laden().fuellen(Baum);
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(Routine(QStringLiteral("_Baum_Neu_Aufbauen()")), m_oeffnungsfehler,
                                        mv::db::fehlerText(e), &e);
        return false;
    }
    m_aktuell = nullptr;
    if (vorher != 0)
        Gruppe_Waehlen(vorher);
    return true;
}

bool TFGruppenbaum::Gruppe_Waehlen(int Nummer)
{
    QTreeWidgetItem* k = TGruppenbaum::finden(Baum, Nummer);
    if (!k)
        return false;
    for (QTreeWidgetItem* p = k->parent(); p; p = p->parent())
        p->setExpanded(true);
    Baum->setCurrentItem(k);
    return true;
}

bool TFGruppenbaum::closeQuery()
{
    if (m_bearbeitet)
        Baum->closePersistentEditor(m_bearbeitet);
    return TFQuorForm_MV::closeQuery();
}

void TFGruppenbaum::doDestroy()
{
    // Groups cut but not pasted keep their place in the database, as Ausschneiden writes nothing;
    // only the list is dropped.
    m_ausschnitte.clear();
    fensterbau::abschliessen(ta_View);
    TFQuorForm_MV::doDestroy();
}

void TFGruppenbaum::keyDown(mv::vcl::KeyEventArgs& args)
{
    // F2 is left to the base class while a name is being edited or when another control has the
    // focus, such as a list on the right.
    if (args.key == Qt::Key_F2 && !m_bearbeitet && (focusWidget() == Baum || focusWidget() == nullptr)) {
        mv::vcl::guarded([this] { Bearbeiten(); });
        args.handled = true;
        return;
    }
    TFQuorForm_MV::keyDown(args);
}

// --- nodes -----------------------------------------------------------------------------------

void TFGruppenbaum::knotenGewechselt(QTreeWidgetItem* Knoten)
{
    // Set before the hook runs, so that overrides of Knoten_Gewaehlt can already rely on
    // Aktuelle_Gruppe.
    m_aktuell = Knoten;
    if (m_bearbeitet && m_bearbeitet != Knoten)
        m_bearbeitet = nullptr;
    Knoten_Gewaehlt(Knoten);
}

// The plain name is kept in a role beside the caption, because the caption may be decorated and
// Umbenennen needs the stored name to restore it. The tree owns the node. Nothing is stored here,
// so callers write or move the group in the database first.
QTreeWidgetItem* TFGruppenbaum::Knoten_Anlegen(QTreeWidgetItem* Oben, const QString& Name, int Nummer)
{
    auto* k = new QTreeWidgetItem;
    k->setText(0, Beschriftung(Name, Nummer, Oben == nullptr));
    k->setData(0, kRolleGruppennummer, Nummer);
    k->setData(0, kRolleGruppenname, Name);
    const QSignalBlocker ruhe(Baum);
    if (Oben)
        Oben->addChild(k);
    else
        Baum->addTopLevelItem(k);
    return k;
}

void TFGruppenbaum::Beschriftung_Bearbeiten(QTreeWidgetItem* Knoten)
{
    if (!Knoten)
        return;
    {
        const QSignalBlocker ruhe(Baum);
        // Nodes are not editable by default and the tree has no edit triggers, so the flag is lent
        // for this one edit; editItem opens no editor without it.
        Knoten->setFlags(Knoten->flags() | Qt::ItemIsEditable);
    }
    // Has to be set before editItem: beschriftungGeaendert ignores changes to a node that is not
    // m_bearbeitet.
    m_bearbeitet = Knoten;
    Baum->scrollToItem(Knoten);
    Baum->editItem(Knoten, 0);
}

void TFGruppenbaum::beschriftungGeaendert(QTreeWidgetItem* Knoten)
{
    // itemChanged fires for flags and data roles as well as for typed text; only the node under
    // edit may lead to a rename.
    if (!Knoten || Knoten != m_bearbeitet)
        return;
    // Cleared first, so that changes made while renaming cannot start a second rename.
    m_bearbeitet = nullptr;
    {
        const QSignalBlocker ruhe(Baum);
        Knoten->setFlags(Knoten->flags() & ~Qt::ItemIsEditable);
    }
    Umbenennen(Knoten, Knoten->text(0));
}

bool TFGruppenbaum::Umbenennen(QTreeWidgetItem* Knoten, const QString& Text)
{
    if (!Knoten)
        return false;
    const int nummer = TGruppenbaum::nummerVon(Knoten);
    const QString name = Name_Aus_Beschriftung(Text, nummer);
    TGruppenpflege pflege = Pflege();
    // The database decides first. On a refusal the caption is rebuilt from the name in the role,
    // so a typed "Stahl" falls back to the stored "Holz"; only on success do role and caption take
    // the new name.
    if (!pflege.umbenennen(nummer, name)) {
        mv::vcl::messageDlg(QStringLiteral("Die Bezeichnung ist nicht änderbar!"), mv::vcl::MsgType::Error,
                            mv::vcl::mbOK);
        const QSignalBlocker ruhe(Baum);
        Knoten->setText(0, Beschriftung(TGruppenbaum::nameVon(Knoten), nummer, Knoten->parent() == nullptr));
        return false;
    }
    const QSignalBlocker ruhe(Baum);
    Knoten->setData(0, kRolleGruppenname, name);
    Knoten->setText(0, Beschriftung(name, nummer, Knoten->parent() == nullptr));
    return true;
}

bool TFGruppenbaum::Bearbeiten()
{
    QTreeWidgetItem* k = m_aktuell;
    if (!k)
        return false;
    // Checked before the editor opens, because the group may have been removed from the table
    // since the tree was read.
    if (!Pflege().vorhanden(TGruppenbaum::nummerVon(k))) {
        mv::vcl::messageDlg(QStringLiteral("Die Bezeichnung ist nicht änderbar!"), mv::vcl::MsgType::Error,
                            mv::vcl::mbOK);
        return false;
    }
    Beschriftung_Bearbeiten(k);
    return true;
}

// --- new groups ------------------------------------------------------------------------------

void TFGruppenbaum::Neuer_Eintrag()
{
    // beside the current group; the first group of an empty tree at the top
    QTreeWidgetItem* oben = m_aktuell ? m_aktuell->parent() : nullptr;
    // The row is written before the node exists, so an exception here leaves the tree unchanged.
    // Beside a node below group 4 the new group gets 4 as its parent; beside a top-level node oben
    // is null and the parent number is 0.
    const int nummer = Pflege().neu(m_verhalten.Neuer_Name, TGruppenbaum::nummerVon(oben));
    QTreeWidgetItem* k = Knoten_Anlegen(oben, m_verhalten.Neuer_Name, nummer);
    if (m_verhalten.Nach_Neu_Sortieren)
        Baum->sortItems(0, Qt::AscendingOrder);
    Baum->setCurrentItem(k);
    Beschriftung_Bearbeiten(k);
}

void TFGruppenbaum::Neuer_Untereintrag()
{
    QTreeWidgetItem* oben = m_aktuell;
    const int nummer = Pflege().neu(m_verhalten.Neuer_Untername, TGruppenbaum::nummerVon(oben));
    QTreeWidgetItem* k = Knoten_Anlegen(oben, m_verhalten.Neuer_Untername, nummer);
    if (oben)
        oben->setExpanded(true);
    if (m_verhalten.Nach_Unter_Sortieren)
        Baum->sortItems(0, Qt::AscendingOrder);
    Baum->setCurrentItem(k);
    Beschriftung_Bearbeiten(k);
}

// --- deleting --------------------------------------------------------------------------------

void TFGruppenbaum::Loeschen_Verweigert(const TLoeschergebnis& Ergebnis, const QString& Name)
{
    // Subgroups and assigned records are reported only when the editor has supplied a text
    // function; without one the group stays and no message appears.
    switch (Ergebnis.Pruefung) {
    case TLoeschpruefung::HatUntergruppen:
        if (m_verhalten.Hat_Untergruppen)
            mv::vcl::messageDlg(m_verhalten.Hat_Untergruppen(Name), mv::vcl::MsgType::Information, mv::vcl::mbOK);
        break;
    case TLoeschpruefung::Zugeordnet:
        if (m_verhalten.Zugeordnet)
            mv::vcl::messageDlg(m_verhalten.Zugeordnet(Name, Ergebnis.Anzahl), mv::vcl::MsgType::Information,
                                mv::vcl::mbOK);
        break;
    case TLoeschpruefung::ZaehlungFehlgeschlagen:
        // a count that fails tells nothing: the group stays
        if (_dataGlobal)
            _Fehlermeldung(Routine(QStringLiteral("Eintrag_loeschenClick()")), m_verhalten.Zaehlfehler,
                                        Ergebnis.Fehler, nullptr);
        break;
    case TLoeschpruefung::NichtVorhanden:
    case TLoeschpruefung::Erlaubt: break;
    }
}

void TFGruppenbaum::Eintrag_Loeschen()
{
    QTreeWidgetItem* k = m_aktuell;
    if (!k)
        return;
    const QString name = k->text(0);
    if (mv::vcl::messageDlg(QStringLiteral("Eintrag \"") + name + QStringLiteral("\" wirklich löschen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    if (k->childCount() > 0) {
        Loeschen_Verweigert({TLoeschpruefung::HatUntergruppen, 0, QString()}, name);
        return;
    }
    const TLoeschergebnis e = Pflege().loeschen(TGruppenbaum::nummerVon(k));
    // A group already missing from the table is treated like a deleted one: its node is taken out
    // too.
    if (e.Pruefung == TLoeschpruefung::Erlaubt || e.Pruefung == TLoeschpruefung::NichtVorhanden) {
        delete k;
        Baum->viewport()->update();
        return;
    }
    Loeschen_Verweigert(e, name);
}

// --- moving ----------------------------------------------------------------------------------

void TFGruppenbaum::Ausschneiden()
{
    if (!m_aktuell)
        return;
    if (m_aktuell->childCount() > 0 && !m_verhalten.Ausschneiden_Verweigert.isEmpty()) {
        mv::vcl::messageDlg(m_verhalten.Ausschneiden_Verweigert, mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    QList<QTreeWidgetItem*> auswahl = Baum->selectedItems();
    if (auswahl.isEmpty())
        auswahl << m_aktuell;
    // The entries are copied out of the nodes before these are deleted, and pasting depends on the
    // list alone. A new cut replaces the former one.
    m_ausschnitte.clear();
    for (QTreeWidgetItem* k : std::as_const(auswahl))
        m_ausschnitte.append({k->text(0), TGruppenbaum::nummerVon(k), TGruppenbaum::nameVon(k)});
    // a node whose ancestor is cut too leaves the tree with it
    QList<QTreeWidgetItem*> wurzeln;
    // Deleting a node deletes its children, so deleting both would free a child twice. With group
    // 5 and its child 7 selected, both are in the list but only 5 goes into wurzeln.
    for (QTreeWidgetItem* k : std::as_const(auswahl)) {
        bool mitVorfahr = false;
        for (QTreeWidgetItem* p = k->parent(); p && !mitVorfahr; p = p->parent())
            mitVorfahr = auswahl.contains(p);
        if (!mitVorfahr)
            wurzeln << k;
    }
    for (QTreeWidgetItem* k : std::as_const(wurzeln))
        delete k;
    Baum->viewport()->update();
}

void TFGruppenbaum::Einfuegen()
{
    if (m_ausschnitte.isEmpty())
        return;
    QTreeWidgetItem* ziel = m_aktuell;
    // Without a current node this is 0, which moves the groups to the top level.
    const int obernummer = TGruppenbaum::nummerVon(ziel);
    TGruppenpflege pflege = Pflege();
    for (const TAusschnitt& a : std::as_const(m_ausschnitte)) {
        if (!pflege.verschieben(a.Nummer, obernummer))
            continue;
        Knoten_Anlegen(ziel, a.Name, a.Nummer);
    }
    if (ziel)
        ziel->setExpanded(true);
    // Emptied after one use, so that a second paste does nothing.
    m_ausschnitte.clear();
    Baum->viewport()->update();
}
