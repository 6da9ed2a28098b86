/*
 * Walks the QObject tree below a form to list or find its named components, and tells the class
 * name, tag and texts that an object goes by. Listing and finding are two parallel recursions with
 * the same skipping rules, so a change to one belongs in the other too. Recorded class names and
 * tags are Qt properties of the objects and go away with them. For texts, one function decides
 * whether an object has the asked one; reading and writing ask it first, then try the widget types
 * in the same order.
 */
#include "platform/vcl/components.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QMetaClassInfo>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "platform/vcl/form.h"

namespace mv::vcl {

namespace {

const char* const kClassProperty = "_mv_vclClass";
const char* const kTagProperty = "Tag";

// usual class names of the standard widgets, most specific first
QString standardClassName(const QObject* o)
{
    struct Entry {
        const QMetaObject* meta;
        const char* name;
    };
    static const Entry entries[] = {
        {&QCheckBox::staticMetaObject, "TCheckBox"},
        {&QRadioButton::staticMetaObject, "TRadioButton"},
        {&QToolButton::staticMetaObject, "TSpeedButton"},
        {&QPushButton::staticMetaObject, "TButton"},
        {&QLabel::staticMetaObject, "TLabel"},
        {&QLineEdit::staticMetaObject, "TEdit"},
        {&QPlainTextEdit::staticMetaObject, "TMemo"},
        {&QTextEdit::staticMetaObject, "TRichEdit"},
        {&QComboBox::staticMetaObject, "TComboBox"},
        {&QDateEdit::staticMetaObject, "TDateTimePicker"},
        {&QSpinBox::staticMetaObject, "TSpinEdit"},
        {&QGroupBox::staticMetaObject, "TGroupBox"},
        {&QTabWidget::staticMetaObject, "TPageControl"},
        {&QListWidget::staticMetaObject, "TListBox"},
        {&QTreeWidget::staticMetaObject, "TTreeView"},
        {&QTableWidget::staticMetaObject, "TStringGrid"},
        {&QProgressBar::staticMetaObject, "TProgressBar"},
        {&QSplitter::staticMetaObject, "TSplitter"},
        {&QScrollArea::staticMetaObject, "TScrollBox"},
        {&QMenuBar::staticMetaObject, "TMainMenu"},
        {&QMenu::staticMetaObject, "TPopupMenu"},
        {&QAction::staticMetaObject, "TMenuItem"},
        {&QTimer::staticMetaObject, "TTimer"},
    };
    const QMetaObject* mo = o->metaObject();
    for (const Entry& e : entries) {
        // The class must match exactly, inheritance does not count: a subclass of QPushButton
        // finds no entry here, and without a class info it goes by its C++ name.
        if (mo == e.meta)
            return QString::fromLatin1(e.name);
    }
    return QString();
}

bool declares(const QObject* o, const char* property)
{
    // Finds properties compiled into the class or its bases, not ones added with setProperty, and
    // case counts: "text" finds the property QLineEdit brings along, "Text" only one that a class
    // declares in that spelling.
    return o->metaObject()->indexOfProperty(property) >= 0;
}

bool isDataAware(const QObject* o)
{
    return o->metaObject()->indexOfClassInfo("VclDataAware") >= 0;
}

// the tab widget a page belongs to, with the page's index
QTabWidget* tabOfPage(const QObject* o, int& index)
{
    const auto* w = qobject_cast<const QWidget*>(o);
    if (!w || !w->parentWidget())
        return nullptr;
    // QTabWidget keeps its pages in an inner QStackedWidget, so the tab widget is the page's
    // grandparent, not its parent.
    auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
    if (!stack)
        return nullptr;
    auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget());
    if (!tabs)
        return nullptr;
    index = tabs->indexOf(const_cast<QWidget*>(w));
    return index >= 0 ? tabs : nullptr;
}

bool isInternal(const QObject* o)
{
    // Qt names inner objects this way, for instance qt_tabwidget_stackedwidget for the page stack
    // of a tab widget.
    return o->objectName().startsWith(QLatin1String("qt_"));
}

// Controls whose children are their own inner parts (the scroll buttons of
// a tab bar, the list of a combo box), never components of the form.
bool isLeafControl(const QObject* o)
{
    static const char* const leaves[] = {
        "QAbstractButton", "QLineEdit", "QComboBox", "QAbstractSpinBox", "QTabBar",   "QAbstractSlider",
        "QLabel",          "QProgressBar", "QAbstractItemView", "QTextEdit", "QPlainTextEdit", "QCalendarWidget",
        "QDialogButtonBox",
    };
    for (const char* cls : leaves) {
        // inherits compares class names up through the base classes, so subclasses of these
        // controls are leaves as well.
        if (o->inherits(cls))
            return true;
    }
    return false;
}

// a form embedded as a part of another: its components are the host's
bool isPart(const QObject* o)
{
    const auto* f = qobject_cast<const Form*>(o);
    return f && f->partOf();
}

// an embedded form owns its own components (a part does not)
bool ownsItsComponents(const QObject* o, const QObject* form)
{
    return qobject_cast<const Form*>(o) && o != form && !isPart(o);
}

// Appends a parent before its children. With an edit edtName in a panel pnlKopf on a form Haupt,
// the list gets pnlKopf (parent Haupt), then edtName (parent pnlKopf).
void collect(const QObject* root, const QObject* form, const QString& parentName, QList<ComponentInfo>& out)
{
    for (QObject* child : root->children()) {
        // internal parts of Qt's widgets are no components, but may hold some
        // (the pages of a tab widget live in its internal stack); a part
        // stands for nothing of its own
        const QString name = isInternal(child) || isPart(child) ? QString() : child->objectName();
        if (!name.isEmpty())
            out.append({name, componentClassName(child), child, parentName});
        if (ownsItsComponents(child, form) || isLeafControl(child))
            continue;
        // A child that counts as unnamed passes on the parent name it stands under, so that
        // components inside it report the nearest listed ancestor.
        collect(child, form, name.isEmpty() ? parentName : name, out);
    }
}

// Goes through the tree in the order of collect and stops at the first match, so of two components
// with the same name the one listed first is found. The name must not be empty.
QObject* findIn(const QObject* root, const QObject* form, const QString& name)
{
    for (QObject* child : root->children()) {
        if (!isInternal(child) && !isPart(child) && child->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return child;
        if (ownsItsComponents(child, form) || isLeafControl(child))
            continue;
        if (QObject* found = findIn(child, form, name))
            return found;
    }
    return nullptr;
}

} // namespace

QString componentClassName(const QObject* object)
{
    if (!object)
        return QString();
    // An object without the property gives an invalid variant, and an empty record counts as none;
    // both fall through to the derived names.
    const QVariant recorded = object->property(kClassProperty);
    if (recorded.isValid() && !recorded.toString().isEmpty())
        return recorded.toString();
    // A part asks its host, recorded name included, and so goes up from host to host until one
    // answers; the hosts must therefore not form a circle.
    if (const auto* form = qobject_cast<const Form*>(object))
        return form->partOf() ? componentClassName(form->partOf()) : form->className();
    const QMetaObject* mo = object->metaObject();
    const int info = mo->indexOfClassInfo("VclClass");
    if (info >= 0)
        return QString::fromLatin1(mo->classInfo(info).value());
    const QString standard = standardClassName(object);
    if (!standard.isEmpty())
        return standard;
    QString name = QString::fromLatin1(mo->className());
    // For mv::vcl::BildLader the last separator is at 7, and the text from 9 on is BildLader.
    const int sep = name.lastIndexOf(QLatin1String("::"));
    return sep >= 0 ? name.mid(sep + 2) : name;
}

// An empty name takes a record back: componentClassName passes over it and derives the name again.
void setComponentClassName(QObject* object, const QString& className)
{
    if (object)
        object->setProperty(kClassProperty, className);
}

int tagOf(const QObject* object)
{
    // An absent tag reads as 0, as does a text that is no number; the result cannot tell these
    // from a tag set to 0.
    return object ? object->property(kTagProperty).toInt() : 0;
}

void setTagOf(QObject* object, int tag)
{
    if (object)
        object->setProperty(kTagProperty, tag);
}

QList<ComponentInfo> componentsOf(const QObject* root)
{
    QList<ComponentInfo> out;
    if (root)
        collect(root, root, root->objectName(), out);
    return out;
}

QObject* findComponentIn(const QObject* root, const QString& name)
{
    // A blank name must stop here: in findIn an empty name would match the first child that has
    // none.
    if (!root || name.trimmed().isEmpty())
        return nullptr;
    return findIn(root, root, name.trimmed());
}

// --- texts -------------------------------------------------------------------------

bool hasTextProperty(const QObject* o, const QString& name)
{
    if (!o)
        return false;
    if (declares(o, name.toLatin1().constData()))
        return true;
    const QString n = name.toLower();
    if (n == QLatin1String("caption")) {
        int index = 0;
        const auto* w = qobject_cast<const QWidget*>(o);
        // textProperty and setTextProperty need a branch for each type admitted here; without one,
        // reading would give an empty text and writing would report success without a change.
        return (w && w->isWindow()) || qobject_cast<const Form*>(o) || qobject_cast<const QAbstractButton*>(o)
               || qobject_cast<const QLabel*>(o) || qobject_cast<const QGroupBox*>(o)
               || qobject_cast<const QAction*>(o) || qobject_cast<const QMenu*>(o) || tabOfPage(o, index);
    }
    if (n == QLatin1String("hint"))
        return qobject_cast<const QWidget*>(o) || qobject_cast<const QAction*>(o);
    if (n == QLatin1String("text"))
        return !isDataAware(o) && (qobject_cast<const QLineEdit*>(o) != nullptr);
    return false;
}

QString textProperty(const QObject* o, const QString& name)
{
    // An empty result can mean an empty text or no such text; hasTextProperty tells the two apart.
    if (!hasTextProperty(o, name))
        return QString();
    const QByteArray latin = name.toLatin1();
    if (declares(o, latin.constData()))
        return o->property(latin.constData()).toString();
    const QString n = name.toLower();
    if (n == QLatin1String("caption")) {
        int index = 0;
        // The page check comes first because a page may itself be a label or a group box, and its
        // Caption is then still the text on its tab.
        if (QTabWidget* tabs = tabOfPage(o, index))
            return tabs->tabText(index);
        if (const auto* b = qobject_cast<const QAbstractButton*>(o))
            return b->text();
        if (const auto* l = qobject_cast<const QLabel*>(o))
            return l->text();
        if (const auto* g = qobject_cast<const QGroupBox*>(o))
            return g->title();
        if (const auto* a = qobject_cast<const QAction*>(o))
            return a->text();
        if (const auto* m = qobject_cast<const QMenu*>(o))
            return m->title();
        // Plain widgets come last: buttons, labels, group boxes and menus are QWidgets too and
        // would otherwise give their window title.
        if (const auto* w = qobject_cast<const QWidget*>(o))
            return w->windowTitle();
    }
    if (n == QLatin1String("hint")) {
        if (const auto* a = qobject_cast<const QAction*>(o))
            return a->toolTip();
        if (const auto* w = qobject_cast<const QWidget*>(o))
            return w->toolTip();
    }
    if (n == QLatin1String("text")) {
        if (const auto* e = qobject_cast<const QLineEdit*>(o))
            return e->text();
    }
    return QString();
}

bool setTextProperty(QObject* o, const QString& name, const QString& value)
{
    if (!hasTextProperty(o, name))
        return false;
    const QByteArray latin = name.toLatin1();
    // Setting a declared property fails when it is read-only or the value cannot be converted, and
    // that result goes to the caller.
    if (declares(o, latin.constData()))
        return o->setProperty(latin.constData(), value);
    const QString n = name.toLower();
    if (n == QLatin1String("caption")) {
        int index = 0;
        if (QTabWidget* tabs = tabOfPage(o, index)) {
            tabs->setTabText(index, value);
            return true;
        }
        if (auto* b = qobject_cast<QAbstractButton*>(o))
            b->setText(value);
        else if (auto* l = qobject_cast<QLabel*>(o))
            l->setText(value);
        else if (auto* g = qobject_cast<QGroupBox*>(o))
            g->setTitle(value);
        else if (auto* a = qobject_cast<QAction*>(o))
            a->setText(value);
        else if (auto* m = qobject_cast<QMenu*>(o))
            m->setTitle(value);
        else if (auto* w = qobject_cast<QWidget*>(o))
            w->setWindowTitle(value);
        return true;
    }
    if (n == QLatin1String("hint")) {
        if (auto* a = qobject_cast<QAction*>(o))
            a->setToolTip(value);
        else if (auto* w = qobject_cast<QWidget*>(o))
            w->setToolTip(value);
        return true;
    }
    if (n == QLatin1String("text")) {
        if (auto* e = qobject_cast<QLineEdit*>(o)) {
            e->setText(value);
            return true;
        }
    }
    return false;
}

QList<TextProperty> textPropertiesOf(const QObject* o)
{
    QList<TextProperty> out;
    // Title has no widget rule in hasTextProperty, so it appears only for classes that declare a
    // property of that name.
    static const char* const names[] = {"Caption", "Hint", "Text", "Title"};
    for (const char* n : names) {
        const QString name = QString::fromLatin1(n);
        if (hasTextProperty(o, name))
            out.append({name, textProperty(o, name)});
    }
    return out;
}

} // namespace mv::vcl
