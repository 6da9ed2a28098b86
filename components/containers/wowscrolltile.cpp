/*
 * Fills a scroll area with copies of template widgets, each copy known by a key. Templates are
 * named direct children of the content widget. AddTile looks one up, copyControl clones it
 * recursively with its properties, named children and layout, and ArrangeTiles puts the tiles in
 * rows and sizes the content. Every copied control is named after its template control plus an
 * underscore and the key, and FindTileControl and GetTileKey depend on that naming. Recipes for
 * creating widgets by class name sit in one table shared by all instances.
 */
#include "components/containers/wowscrolltile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "components/util/errors.h"

namespace mv::comp {

namespace {

// The table is built on first use and returned by reference, so recipes added later stay in it.
// Keys are the names that className() reports, including any namespace, such as
// mv::comp::TqvGroupBox.
QHash<QString, TwowScrollTile::TileCloner>& cloners()
{
    static QHash<QString, TwowScrollTile::TileCloner> map = [] {
        QHash<QString, TwowScrollTile::TileCloner> m;
        m.insert(QStringLiteral("QWidget"), [](QWidget*, QWidget* p) { return new QWidget(p); });
        m.insert(QStringLiteral("QFrame"), [](QWidget*, QWidget* p) { return new QFrame(p); });
        m.insert(QStringLiteral("QLabel"), [](QWidget*, QWidget* p) { return new QLabel(p); });
        m.insert(QStringLiteral("QPushButton"), [](QWidget*, QWidget* p) { return new QPushButton(p); });
        m.insert(QStringLiteral("QToolButton"), [](QWidget*, QWidget* p) { return new QToolButton(p); });
        m.insert(QStringLiteral("QCheckBox"), [](QWidget*, QWidget* p) { return new QCheckBox(p); });
        m.insert(QStringLiteral("QRadioButton"), [](QWidget*, QWidget* p) { return new QRadioButton(p); });
        m.insert(QStringLiteral("QLineEdit"), [](QWidget*, QWidget* p) { return new QLineEdit(p); });
        m.insert(QStringLiteral("QSpinBox"), [](QWidget*, QWidget* p) { return new QSpinBox(p); });
        m.insert(QStringLiteral("QDoubleSpinBox"), [](QWidget*, QWidget* p) { return new QDoubleSpinBox(p); });
        m.insert(QStringLiteral("QGroupBox"), [](QWidget*, QWidget* p) { return new QGroupBox(p); });
        m.insert(QStringLiteral("QPlainTextEdit"), [](QWidget*, QWidget* p) { return new QPlainTextEdit(p); });
        // The entries of a combo box are not properties, so copyProperties would miss them. They
        // also have to exist before the current index is copied.
        m.insert(QStringLiteral("QComboBox"), [](QWidget* t, QWidget* p) {
            auto* c = new QComboBox(p);
            const auto* from = static_cast<QComboBox*>(t);
            for (int i = 0; i < from->count(); ++i)
                c->addItem(from->itemIcon(i), from->itemText(i), from->itemData(i));
            return c;
        });
        return m;
    }();
    return map;
}

// a new widget of the template's class
QWidget* makeLike(QWidget* templ, QWidget* parent)
{
    // The exact class is tried first, then a constructor known to the meta-object, then the base
    // classes upwards. A subclass of QLabel with neither recipe nor such a constructor is
    // therefore copied as a plain QLabel.
    const QMetaObject* mo = templ->metaObject();
    const QString name = QString::fromLatin1(mo->className());
    if (auto it = cloners().constFind(name); it != cloners().constEnd())
        return (*it)(templ, parent);
    // newInstance only finds constructors marked Q_INVOKABLE that accept a QWidget* parent;
    // otherwise it returns null.
    if (QObject* o = mo->newInstance(Q_ARG(QWidget*, parent)))
        if (auto* w = qobject_cast<QWidget*>(o))
            return w;
    // the nearest class with a recipe
    for (const QMetaObject* base = mo->superClass(); base; base = base->superClass())
        if (auto it = cloners().constFind(QString::fromLatin1(base->className())); it != cloners().constEnd())
            return (*it)(templ, parent);
    throw ComponentError(QStringLiteral("Die Vorlage ") + templ->objectName() + QStringLiteral(" (")
                         + name + QStringLiteral(") kann nicht kopiert werden"));
}

// Tells controls placed by the form from a widget's inner parts. Qt names many inner parts with
// the prefix qt_, and the copy creates its own, so copying them would double them. A control
// without an object name is not copied either.
bool designedChild(const QObject* o)
{
    const QString n = o->objectName();
    return qobject_cast<const QWidget*>(o) && !n.isEmpty() && !n.startsWith(QLatin1String("qt_"));
}

void copyProperties(const QWidget* from, QWidget* to)
{
    const QMetaObject* mo = from->metaObject();
    for (int i = 0; i < mo->propertyCount(); ++i) {
        const QMetaProperty prop = mo->property(i);
        const QByteArray name = prop.name();
        // The name is set by copyControl with the key added, and visibility is decided by the
        // callers. Position and size are already covered by the geometry property.
        if (!prop.isWritable() || !prop.isStored() || name == "objectName" || name == "visible"
            || name == "pos" || name == "size")
            continue;
        // The copy may be of a base class and lack this property; setProperty would then create a
        // dynamic one.
        if (to->metaObject()->indexOfProperty(name.constData()) < 0)
            continue;
        // only what differs: writing a default may undo another property
        // (an empty picture clears a label's text)
        const QVariant value = prop.read(from);
        const int type = value.typeId();
        if ((type == QMetaType::QPixmap && value.value<QPixmap>().isNull())
            || (type == QMetaType::QIcon && value.value<QIcon>().isNull())
            || (type == QMetaType::QImage && value.value<QImage>().isNull()))
            continue;
        if (to->property(name.constData()) != value)
            to->setProperty(name.constData(), value);
    }
    // Properties set at run time are not in the meta-object's list and need their own pass. Names
    // starting with _q_ are reserved for Qt.
    for (const QByteArray& name : from->dynamicPropertyNames())
        if (!name.startsWith("_q_"))
            to->setProperty(name.constData(), from->property(name.constData()));
}

} // namespace

void TwowScrollTile::RegisterTileCloner(const QString& className, TileCloner cloner)
{
    // A recipe for a class already in the table replaces the old one. It only has to create the
    // widget and fill in what properties do not carry, because copyControl copies the properties
    // afterwards.
    cloners().insert(className, std::move(cloner));
}

TwowScrollTile::TwowScrollTile(QWidget* parent) : QScrollArea(parent), m_content(new QWidget)
{
    // The prefix qt_ makes designedChild treat this widget as an inner part.
    m_content->setObjectName(QStringLiteral("qt_scrolltile_content"));
    setWidget(m_content);
    // ArrangeTiles sets the content's size itself; a resizable scroll area would override it.
    setWidgetResizable(false);
    m_content->resize(viewport()->size());
}

TwowScrollTile::~TwowScrollTile()
{
    ClearTiles();
}

void TwowScrollTile::Loaded()
{
    for (QObject* child : m_content->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w)
            continue;
        bool tile = false;
        // Tiles are children of the content as well, so they are sorted out here and a later call
        // does not hide them.
        for (const Tile& t : m_tiles)
            tile = tile || t.control == w;
        if (!tile)
            w->hide();
    }
}

QWidget* TwowScrollTile::copyControl(QWidget* templ, QWidget* parent, const QString& key)
{
    QWidget* copy = makeLike(templ, parent);
    copyProperties(templ, copy);
    // For the template edMenge and the key 18 the copy is called edMenge_18.
    copy->setObjectName(templ->objectName() + QLatin1Char('_') + key);
    // the named children, the same way
    QHash<QWidget*, QWidget*> copies;
    for (QObject* child : templ->children())
        if (designedChild(child)) {
            auto* c = static_cast<QWidget*>(child);
            QWidget* made = copyControl(c, copy, key);
            // copyProperties leaves visibility out, so it is carried over here. isHidden reads the
            // child's own flag; a visibility test would fail for all children of a hidden
            // template.
            made->setVisible(!c->isHidden());
            // Remembers which copy belongs to which template child, so that the layouts below can
            // place the right widgets.
            copies.insert(c, made);
        }
    // a box or grid layout of the template is built again
    if (auto* box = qobject_cast<QBoxLayout*>(templ->layout())) {
        QBoxLayout* lay = nullptr;
        if (box->direction() == QBoxLayout::TopToBottom)
            lay = new QVBoxLayout(copy);
        else if (box->direction() == QBoxLayout::LeftToRight)
            lay = new QHBoxLayout(copy);
        else
            lay = new QBoxLayout(box->direction(), copy);
        lay->setContentsMargins(box->contentsMargins());
        lay->setSpacing(box->spacing());
        for (int i = 0; i < box->count(); ++i) {
            QLayoutItem* item = box->itemAt(i);
            // Only widgets that were copied get a place, with their stretch and alignment. Spacers
            // are created anew because a layout owns its items and deletes them.
            if (QWidget* w = item->widget(); w && copies.contains(w))
                lay->addWidget(copies.value(w), box->stretch(i), item->alignment());
            else if (QSpacerItem* s = item->spacerItem())
                lay->addSpacerItem(new QSpacerItem(s->sizeHint().width(), s->sizeHint().height(),
                                                   s->sizePolicy().horizontalPolicy(),
                                                   s->sizePolicy().verticalPolicy()));
        }
    } else if (auto* grid = qobject_cast<QGridLayout*>(templ->layout())) {
        auto* lay = new QGridLayout(copy);
        lay->setContentsMargins(grid->contentsMargins());
        lay->setHorizontalSpacing(grid->horizontalSpacing());
        lay->setVerticalSpacing(grid->verticalSpacing());
        for (int i = 0; i < grid->count(); ++i) {
            int row, col, rowSpan, colSpan;
            // Row, column and spans are read per item, since the order of items in a grid says
            // nothing about their cells.
            grid->getItemPosition(i, &row, &col, &rowSpan, &colSpan);
            if (QWidget* w = grid->itemAt(i)->widget(); w && copies.contains(w))
                lay->addWidget(copies.value(w), row, col, rowSpan, colSpan, grid->itemAt(i)->alignment());
        }
    }
    // Children are copied in the recursion above, so their handler calls come before the one for
    // the control that holds them. At this point the copy's properties, children and layout are
    // ready.
    if (OnCopyControl)
        OnCopyControl(templ, copy, key);
    return copy;
}

int TwowScrollTile::AddTile(const QString& templateName, const QString& key)
{
    // Keys are unique within the list; for a known key nothing is created and -1 is returned.
    for (const Tile& t : m_tiles)
        if (t.key == key)
            return -1;
    // Only direct children count as templates, so a control of the same name deeper inside one is
    // not picked.
    QWidget* templ = m_content->findChild<QWidget*>(templateName, Qt::FindDirectChildrenOnly);
    if (!templ || templateName.isEmpty())
        throw ComponentError(QStringLiteral("Die Vorlage ") + templateName + QStringLiteral(" ist nicht vorhanden"));
    templ->hide();
    QWidget* copy = copyControl(templ, m_content, key);
    // The tile must be in the list before ArrangeTiles runs, or it would get no position.
    m_tiles.append({key, copy});
    copy->show();
    ArrangeTiles();
    return int(m_tiles.size()) - 1;
}

void TwowScrollTile::RemoveTile(const QString& key)
{
    for (int i = 0; i < m_tiles.size(); ++i) {
        if (m_tiles[i].key != key)
            continue;
        // The entry leaves the list before the widget is deleted, so code running during the
        // deletion no longer finds the tile. If the widget is already gone, the QPointer is null
        // and delete does nothing.
        QPointer<QWidget> w = m_tiles[i].control;
        m_tiles.removeAt(i);
        delete w;
        ArrangeTiles();
        return;
    }
}

void TwowScrollTile::ClearTiles()
{
    // Removing from the end avoids shifting the remaining entries. The content keeps its size, as
    // ArrangeTiles is not called.
    while (!m_tiles.isEmpty()) {
        QPointer<QWidget> w = m_tiles.last().control;
        m_tiles.removeLast();
        delete w;
    }
}

QString TwowScrollTile::GetTileKeyByIndex(int index) const
{
    return index >= 0 && index < m_tiles.size() ? m_tiles[index].key : QString();
}

QWidget* TwowScrollTile::GetTileByIndex(int index) const
{
    // The result can also be null for a valid index, when the tile's widget was deleted elsewhere.
    return index >= 0 && index < m_tiles.size() ? m_tiles[index].control.data() : nullptr;
}

QWidget* TwowScrollTile::FindTileControl(const QString& key, QWidget* templateControl) const
{
    if (!templateControl || templateControl->objectName().isEmpty())
        return nullptr;
    for (const Tile& t : m_tiles) {
        if (t.key != key || !t.control)
            continue;
        const QString name = templateControl->objectName() + QLatin1Char('_') + key;
        // findChild looks only below a widget, so the tile itself is compared first; this finds
        // the copy of the template as a whole.
        if (t.control->objectName() == name)
            return t.control;
        return t.control->findChild<QWidget*>(name);
    }
    return nullptr;
}

// Derives the key from the end of the control's name: edMenge_18 ends in _18 and gives 18 if such
// a tile exists. This works for any copied control inside a tile without walking up its parents.
// If several keys fit, the last one in the list is returned.
QString TwowScrollTile::GetTileKey(const QWidget* control) const
{
    if (!control)
        return QString();
    QString found;
    for (const Tile& t : m_tiles)
        if (control->objectName().endsWith(QLatin1Char('_') + t.key))
            found = t.key;
    return found;
}

void TwowScrollTile::ArrangeTiles()
{
    if (m_tiles.isEmpty())
        return;
    QWidget* first = m_tiles.first().control;
    if (!first)
        return;
    // All tiles take the size of the first one, so every row and column has the same step.
    const QSize size = first->size();
    // the client scrolls as a whole: positions are those of an unscrolled box
    int x = MarginLeft, y = MarginTop;
    int inRow = 0;
    int right = 0, bottom = 0;
    for (const Tile& t : m_tiles) {
        if (!t.control)
            continue;
        t.control->setGeometry(x, y, size.width(), size.height());
        right = qMax(right, x + size.width());
        bottom = qMax(bottom, y + size.height());
        ++inRow;
        // With Columns = 2, width 100 and MarginLeft = 5, tiles stand at x = 5 and 110; the second
        // one fills the row, and the next starts again at 5. The value -1 never ends the row.
        if (inRow < Columns || Columns == -1) {
            x += size.width() + MarginLeft;
        } else {
            x = MarginLeft;
            y += size.height() + MarginTop;
            inRow = 0;
        }
    }
    // Three tiles of 100 by 40 in one column with margins of 5 need 110 by 140. The content is
    // never smaller than the viewport, and scrolling begins only when the tiles need more room.
    m_content->resize(qMax(right + MarginLeft, viewport()->width()), qMax(bottom + MarginTop, viewport()->height()));
}

} // namespace mv::comp
