/*
 * Records a form and what it holds as flat lines first and links them into a tree of entries
 * afterwards. Build() numbers and records the form, its controls, its menus and then the remaining
 * actions, with each scan descending into embedded forms; arrange() then makes an item from each
 * line and joins them by parent path. The scans share m_number, m_lines and m_recordedActions, and
 * the action scan relies on the menu scan having run first. The items belong to the list, so
 * pointers to them hold only until the next Clear() or successful Build().
 */
#include "admin/rights/komponentenliste.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include "platform/vcl/components.h"
#include "platform/vcl/form.h"

namespace {

// Path prefix for a component with no form around it. lineFor() uses it for the path and the
// parent path alike, so that such entries can still find each other.
const QString kUnbekannt = QStringLiteral("???.");

bool istMenue(const QObject* o)
{
    return qobject_cast<const QMenu*>(o) || qobject_cast<const QMenuBar*>(o);
}

// a menu of its own, not the drop-down of an item of another menu
bool istEigenesMenue(const QObject* o)
{
    if (qobject_cast<const QMenuBar*>(o))
        return true;
    const auto* m = qobject_cast<const QMenu*>(o);
    if (!m)
        return false;
    // A menu hangs in another one when its menuAction() was added there. A menu that only pops up
    // from a button has no menu or menu bar among these objects and counts as its own.
    for (const QObject* a : m->menuAction()->associatedObjects())
        if (a != m && istMenue(a))
            return false;
    return true;
}

// the name of a menu item: the action's, else that of the menu it opens
QString eintragName(const QAction* a)
{
    if (!a->objectName().isEmpty())
        return a->objectName();
    return a->menu() ? a->menu()->objectName() : QString();
}

} // namespace

// one recorded component: the ten texts of an entry
struct TqvAppGuardComponentList::Line {
    QString name, parentName, className, ownerName, ownerClassName, flag, parentPath, path, number, displayText;
    // Plain pointer for the time of recording; arrange() hands it to the item's QPointer, which
    // turns null when the component is deleted.
    QObject* component = nullptr;
};

TqvAppGuardComponentList::TqvAppGuardComponentList(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("qvKomponentenlisteAdmin"));
}

TqvAppGuardComponentList::~TqvAppGuardComponentList()
{
    Clear();
}

// Lines and entries go together: m_roots and both lookup hashes hold plain pointers into m_items
// and must not outlive it. The events and ZeigeGeschuetzteKomponenten keep their values, and the
// counter is reset by Build().
void TqvAppGuardComponentList::Clear()
{
    m_lines.clear();
    m_roots.clear();
    m_byPath.clear();
    m_byNumber.clear();
    m_recordedActions.clear();
    m_items.clear();
}

// --- owners, parents and texts ------------------------------------------------------------------

QObject* TqvAppGuardComponentList::OwnerOf(const QObject* Component)
{
    // a form in a window of its own (an MDI child too) belongs to the
    // application; an embedded one to the form around it
    if (const auto* f = qobject_cast<const mv::vcl::Form*>(Component); f && (f->isWindow() || f->isMdiChild()))
        return nullptr;
    // Climbs to the nearest form, so a button on a panel of an embedded form gets that form and
    // not the window. The result is null for a null component and where no form is above.
    for (QObject* p = Component ? Component->parent() : nullptr; p; p = p->parent())
        if (qobject_cast<mv::vcl::Form*>(p))
            return p;
    return nullptr;
}

QObject* TqvAppGuardComponentList::ParentOf(const QObject* Component)
{
    if (!Component)
        return nullptr;
    QObject* owner = OwnerOf(Component);
    if (qobject_cast<const mv::vcl::Form*>(Component) && !owner)
        return nullptr;
    // Steps over unnamed widgets and those named qt_..., which Qt uses for inner parts: a button
    // in the viewport of a scroll area sbMain gets sbMain as its parent. The climb ends at the
    // owner, so a parent is never taken from outside the owning form.
    for (QObject* p = Component->parent(); p; p = p->parent()) {
        if (p == owner)
            return owner;
        if (p->isWidgetType() && !p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_")))
            return p;
    }
    return owner;
}

QString TqvAppGuardComponentList::DisplayTextOf(const QObject* Component)
{
    // The order decides, and a text of blanks counts as empty: a blank Caption and the Text
    // "Menge" give "Menge".
    for (const char* n : {"Caption", "Text", "Title"}) {
        const QString name = QLatin1String(n);
        if (mv::vcl::hasTextProperty(Component, name)) {
            const QString t = mv::vcl::textProperty(Component, name).trimmed();
            if (!t.isEmpty())
                return t;
        }
    }
    return QString();
}

QString TqvAppGuardComponentList::HintTextOf(const QObject* Component)
{
    QString t;
    auto teil = [&](const char* n) {
        const QString name = QLatin1String(n);
        return mv::vcl::hasTextProperty(Component, name) ? mv::vcl::textProperty(Component, name) : QString();
    };
    if (mv::vcl::hasTextProperty(Component, QStringLiteral("Caption")))
        t += teil("Caption") + QLatin1Char('\n');
    // Title brings no line break of its own: Caption "A", Title "B" and Text "C" give "A" and, on
    // the next line, "BC".
    t += teil("Title");
    if (mv::vcl::hasTextProperty(Component, QStringLiteral("Text")))
        t += teil("Text") + QLatin1Char('\n');
    return t.trimmed();
}

// --- recording --------------------------------------------------------------------------------

TqvAppGuardComponentList::Line TqvAppGuardComponentList::lineFor(QObject* component, bool changeable)
{
    Line l;
    l.component = component;
    l.name = component->objectName();
    l.className = mv::vcl::componentClassName(component);
    l.flag = changeable ? QStringLiteral("J") : QStringLiteral("N");
    QObject* owner = OwnerOf(component);
    const bool istForm = qobject_cast<mv::vcl::Form*>(component) != nullptr;
    if (owner) {
        l.ownerName = owner->objectName();
        l.ownerClassName = mv::vcl::componentClassName(owner);
        l.path = l.ownerName + QLatin1Char('.') + l.name;
    } else if (istForm) {
        // a window of its own belongs to the application, whose name is empty
        l.ownerClassName = QStringLiteral("TApplication");
        l.path = QLatin1Char('.') + l.name;
    } else {
        l.path = kUnbekannt + l.name;
    }
    // The parent path must be spelled exactly as the parent's own line spells its path, because
    // arrange() joins the two by comparing these texts. For btnOk on pnlTop in FTest it is
    // "FTest.pnlTop", for a control directly on the form ".FTest".
    if (QObject* parent = ParentOf(component)) {
        l.parentName = parent->objectName();
        QObject* parentOwner = OwnerOf(parent);
        if (parentOwner || qobject_cast<mv::vcl::Form*>(parent))
            l.parentPath = (parentOwner ? parentOwner->objectName() : QString()) + QLatin1Char('.') + l.parentName;
        else
            l.parentPath = kUnbekannt + l.parentName;
    }
    l.displayText = DisplayTextOf(component);
    return l;
}

// Stamps the current counter on the line, so the caller has to raise m_number first. With a number
// used twice, FindByNumber() would give only the later entry.
void TqvAppGuardComponentList::record(Line line)
{
    line.number = QString::number(m_number);
    m_lines.push_back(std::move(line));
}

bool TqvAppGuardComponentList::Build(QObject* Form, QObject* Form2, bool)
{
    // Form2 is only tested for null; the scans use Form alone. The test comes before Clear(), so
    // after a false result the former list is still there.
    if (!Form || !Form2)
        return false;
    Clear();
    m_number = 0;
    // A refused form is recorded all the same, with the flag "N", as the entries below need it as
    // their parent. It gets the number 1.
    const bool formFlag = !OnDoAddControl || OnDoAddControl(Form);
    ++m_number;
    record(lineFor(Form, formFlag));
    if (OnGetGridSpalten)
        OnGetGridSpalten(*this, Form);
    // Menus have to come before actions: recordItems() notes its items in m_recordedActions, and
    // scanActions() leaves those out. arrange() goes last because it sees only the lines recorded
    // by then.
    scanControls(Form);
    scanMenus(Form);
    scanActions(Form);
    arrange();
    return true;
}

void TqvAppGuardComponentList::scanControls(QObject* owner)
{
    for (const mv::vcl::ComponentInfo& info : mv::vcl::componentsOf(owner)) {
        QObject* c = info.object;
        if (!c || !c->isWidgetType() || info.name.trimmed().isEmpty() || istMenue(c))
            continue;
        // A refused control is dropped before OnSetVisible, and a refused embedded form is not
        // entered, so its controls are missing too. With ZeigeGeschuetzteKomponenten on, the
        // control stays in the list with the flag "N".
        const bool changeable = !OnDoAddControl || OnDoAddControl(c);
        // a refused control hides everything it owns
        if (!changeable && !ZeigeGeschuetzteKomponenten)
            continue;
        if (OnSetVisible)
            OnSetVisible(c);
        ++m_number;
        record(lineFor(c, changeable));
        // Columns added by this event take the numbers right after their grid: a grid with number
        // 7 and two columns uses 7, 8 and 9.
        if (OnGetGridSpalten)
            OnGetGridSpalten(*this, c);
        if (qobject_cast<mv::vcl::Form*>(c))
            scanControls(c);
    }
}

// OnDoAddControl is not asked for menus, so an embedded form that it refuses is still entered
// here. Drop-downs are passed over because recordItems() reaches them through the item that opens
// them.
void TqvAppGuardComponentList::scanMenus(QObject* owner)
{
    for (const mv::vcl::ComponentInfo& info : mv::vcl::componentsOf(owner)) {
        QObject* c = info.object;
        if (qobject_cast<mv::vcl::Form*>(c))
            scanMenus(c);
        else if (istEigenesMenue(c))
            recordMenu(c, owner);
    }
}

void TqvAppGuardComponentList::recordMenu(QObject* menu, QObject* owner)
{
    // A menu is placed directly under its form, whatever widget it sits in: mnMain in FTest gets
    // the path "FTest.mnMain" and the parent path ".FTest", which is the path in the form's own
    // line.
    ++m_number;
    Line l;
    l.component = menu;
    l.name = menu->objectName();
    l.className = mv::vcl::componentClassName(menu);
    l.flag = QStringLiteral("J");
    l.ownerName = owner->objectName();
    l.ownerClassName = mv::vcl::componentClassName(owner);
    l.path = l.ownerName + QLatin1Char('.') + l.name;
    // its parent is the form that owns it
    l.parentName = owner->objectName();
    QObject* formOwner = OwnerOf(owner);
    l.parentPath = (formOwner ? formOwner->objectName() : QString()) + QLatin1Char('.') + owner->objectName();
    record(l);
    recordItems(menu, menu, l.path, true);
}

// Works depth first: an item is recorded before the items of the menu it opens, and its path is
// handed down as their parent path. At the top level parentItem is the menu itself, further down
// the action that opens the sub-menu.
void TqvAppGuardComponentList::recordItems(QObject* menuWidget, QObject* parentItem, const QString& parentPath,
                                           bool topLevel)
{
    QList<QAction*> actions;
    if (auto* bar = qobject_cast<QMenuBar*>(menuWidget))
        actions = bar->actions();
    else if (auto* m = qobject_cast<QMenu*>(menuWidget))
        actions = m->actions();
    // the items belong to the form that owns the menu
    QObject* owner = OwnerOf(topLevel ? menuWidget : parentItem);
    for (QAction* a : actions) {
        const QString name = eintragName(a);
        // Counted before the test below, so a skipped item uses up a number and leaves a gap: an
        // unnamed separator between two named sub-items without menus gives them, say, 5 and 7.
        ++m_number;
        if (!topLevel && name.trimmed().isEmpty())
            continue;  // an unnamed sub-item is not listed, nor what is below it
        if (topLevel)
            a->setVisible(true);
        Line l;
        l.component = a;
        l.name = name;
        l.className = mv::vcl::componentClassName(a);
        l.flag = QStringLiteral("J");
        if (owner) {
            l.ownerName = owner->objectName();
            l.ownerClassName = mv::vcl::componentClassName(owner);
        }
        l.path = l.ownerName + QLatin1Char('.') + name;
        // An action named only through its menu passes that name on. With an empty parent name
        // arrange() would make the sub-item a root.
        l.parentName = parentItem->objectName().isEmpty() && qobject_cast<QAction*>(parentItem)
                           ? eintragName(static_cast<QAction*>(parentItem))
                           : parentItem->objectName();
        l.parentPath = parentPath;
        l.displayText = a->text().remove(QLatin1Char('&')).trimmed();
        m_recordedActions.insert(a, true);
        const QString path = l.path;
        record(l);
        if (a->menu())
            recordItems(a->menu(), a, path, false);
    }
}

void TqvAppGuardComponentList::scanActions(QObject* owner)
{
    for (const mv::vcl::ComponentInfo& info : mv::vcl::componentsOf(owner)) {
        QObject* c = info.object;
        if (qobject_cast<mv::vcl::Form*>(c)) {
            scanActions(c);
            continue;
        }
        auto* a = qobject_cast<QAction*>(c);
        if (!a || m_recordedActions.contains(a) || info.name.trimmed().isEmpty())
            continue;
        // the drop-down of a menu item was listed with the item
        if (a->menu() && m_recordedActions.contains(a->menu()->menuAction()))
            continue;
        // Stand-alone actions pass the same filter as controls, which menu items do not.
        const bool changeable = !OnDoAddControl || OnDoAddControl(a);
        if (!changeable && !ZeigeGeschuetzteKomponenten)
            continue;
        ++m_number;
        Line l = lineFor(a, changeable);
        l.parentName = owner->objectName();
        QObject* formOwner = OwnerOf(owner);
        l.parentPath = (formOwner ? formOwner->objectName() : QString()) + QLatin1Char('.') + owner->objectName();
        l.displayText = a->text().remove(QLatin1Char('&')).trimmed();
        m_recordedActions.insert(a, true);
        record(l);
    }
}

// Has to be called while Build() is recording, normally from OnGetGridSpalten: a line added after
// arrange() gets no entry, and the next Build() drops it.
void TqvAppGuardComponentList::AddGridColumn(QObject* Grid, const QString& FieldName, const QString&, bool,
                                             const QString& Title, int)
{
    if (!Grid)
        return;
    ++m_number;
    Line l;
    l.component = Grid;
    l.flag = QStringLiteral("J");
    l.displayText = Title.trimmed().isEmpty() ? FieldName : Title.trimmed();
    l.className = QStringLiteral("_TqvGridCol");
    QObject* owner = OwnerOf(Grid);
    if (owner) {
        l.ownerName = owner->objectName();
        l.ownerClassName = mv::vcl::componentClassName(owner);
    }
    l.parentName = Grid->objectName();
    l.name = QStringLiteral("<TS> ") + Grid->objectName() + QLatin1Char('.') + FieldName;
    // MENGE in grdArtikel on FTest gets the path "FTest.MENGE" and the parent path
    // "FTest.grdArtikel". Two grids of a form with the same field share this path, and
    // FindByPath() then gives the column recorded first.
    l.path = l.ownerName + QLatin1Char('.') + FieldName;
    l.parentPath = l.ownerName + QLatin1Char('.') + Grid->objectName();
    record(l);
}

// --- the tree ---------------------------------------------------------------------------------

void TqvAppGuardComponentList::arrange()
{
    m_items.reserve(m_lines.size());
    // entries waiting for their parent, in the order they came, and by the
    // path of the parent they wait for
    std::vector<TqvAppGuardComponentItem*> pending;
    QHash<QString, QList<TqvAppGuardComponentItem*>> pendingByParent;
    QHash<const TqvAppGuardComponentItem*, bool> placed;
    auto isAncestor = [](const TqvAppGuardComponentItem* a, const TqvAppGuardComponentItem* of) {
        for (const TqvAppGuardComponentItem* p = of; p; p = p->Parent)
            if (p == a)
                return true;
        return false;
    };
    for (const Line& l : m_lines) {
        auto item = std::make_unique<TqvAppGuardComponentItem>();
        TqvAppGuardComponentItem* e = item.get();
        e->Name = l.name;
        e->ParentName = l.parentName;
        e->ClassName = l.className;
        e->OwnerName = l.ownerName;
        e->OwnerClassName = l.ownerClassName;
        e->Changeable = l.flag.trimmed().toUpper() == QLatin1String("J");
        e->ParentPath = l.parentPath;
        e->Path = l.path;
        e->Number = l.number;
        e->DisplayText = l.displayText;
        e->Component = l.component;
        m_items.push_back(std::move(item));
        // The first entry keeps a path that occurs twice. The insert comes before the parent
        // lookup, so an entry that names itself as parent finds itself there and must be ruled out
        // with parent != e.
        if (!m_byPath.contains(e->Path))
            m_byPath.insert(e->Path, e);
        m_byNumber.insert(e->Number, e);
        if (e->ParentName.isEmpty()) {
            m_roots << e;
        } else if (TqvAppGuardComponentItem* parent = FindByPath(e->ParentPath); parent && parent != e) {
            e->Parent = parent;
            parent->Children << e;
        } else {
            pending.push_back(e);
            pendingByParent[e->ParentPath] << e;
        }
        // entries recorded before this one that wait for it come under it
        const auto wartend = pendingByParent.constFind(e->Path);
        if (wartend != pendingByParent.constEnd()) {
            // A copy, because the key is removed before the loop and the loop may add waiting
            // entries under the same key again.
            const QList<TqvAppGuardComponentItem*> kinder = *wartend;
            pendingByParent.remove(e->Path);
            // Runs from the last to the first, so of two waiting entries the later one becomes the
            // first child.
            for (auto it = kinder.crbegin(); it != kinder.crend(); ++it) {
                TqvAppGuardComponentItem* k = *it;
                // Keeps the tree free of cycles. If k, "F.a", waits for "F.b" and e is "F.b" with
                // the parent "F.a", e has just been put under k; k then goes on waiting and ends
                // as a root unless a later "F.b" takes it.
                if (k == e || isAncestor(k, e)) {
                    pendingByParent[k->ParentPath] << k;
                    continue;
                }
                k->Parent = e;
                e->Children << k;
                placed.insert(k, true);
            }
        }
    }
    // what found no parent ends as a root, after the regular roots
    for (auto it = pending.crbegin(); it != pending.crend(); ++it)
        if (!placed.contains(*it))
            m_roots << *it;
}

TqvAppGuardComponentItem* TqvAppGuardComponentList::FindByPath(const QString& Path) const
{
    return m_byPath.value(Path, nullptr);
}

TqvAppGuardComponentItem* TqvAppGuardComponentList::FindByNumber(int Number) const
{
    // Numbers are kept as text without leading zeros. Null for 0, as counting starts at 1, and for
    // a number that a skipped menu item used up.
    return m_byNumber.value(QString::number(Number), nullptr);
}
