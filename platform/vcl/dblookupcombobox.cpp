/*
 * Copies the records of a list dataset into the combo's own item model and selects the row whose
 * key equals the field's value. ListLink watches the list dataset and rebuilds the rows when it
 * changes, while the inherited link redraws only the selection. A choice runs from onActivated to
 * writeKey, which gets edit state, sets the field and moves the list dataset. There is no update
 * callback, because no input waits to be written later.
 */
#include "platform/vcl/dblookupcombobox.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QTreeView>

#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/vcl/screen.h"

namespace mv::vcl {

namespace {

// Null matches nothing, not even another null, so an empty field selects no row. The text
// comparison lets a number 7 match a key held as the string "7".
bool sameKey(const QVariant& a, const QVariant& b)
{
    if (!a.isValid() || a.isNull() || !b.isValid() || b.isNull())
        return false;
    if (a == b)
        return true;
    return a.toString() == b.toString();
}

} // namespace

// Second link of the box, for the list side. The box owns it, so the plain pointer back stays
// valid for the link's lifetime.
class DBLookupComboBox::ListLink : public mv::db::DataLink {
public:
    explicit ListLink(DBLookupComboBox* box) : m_box(box) {}
    void activeChanged() override { m_box->reloadList(); }
    void dataSetChanged() override { m_box->reloadList(); }
    void layoutChanged() override { m_box->reloadList(); }

private:
    DBLookupComboBox* m_box;
};

DBLookupComboBox::DBLookupComboBox(QWidget* parent)
    : QComboBox(parent), m_listLink(std::make_unique<ListLink>(this))
{
    // The other methods cast model() to this type without a check, so the model must not be
    // exchanged for another kind.
    setModel(new QStandardItemModel(this));
    m_link.onDataChange = [this] { showField(); };
    m_link.onStateChange = [this] { showField(); };
    connect(this, qOverload<int>(&QComboBox::activated), this, &DBLookupComboBox::onActivated);
}

// Defined here because the unique_ptr needs the complete ListLink to delete it.
DBLookupComboBox::~DBLookupComboBox() = default;

mv::db::DataSource* DBLookupComboBox::listSource() const
{
    return m_listLink->dataSource();
}

void DBLookupComboBox::setListSource(mv::db::DataSource* source)
{
    m_listLink->setDataSource(source);
    reloadList();
}

void DBLookupComboBox::setKeyField(const QString& name)
{
    m_keyField = name;
    reloadList();
}

void DBLookupComboBox::setListField(const QString& names)
{
    m_listFields.clear();
    // "Name; City;" gives Name and City: empty parts are skipped and spaces trimmed.
    for (const QString& n : names.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        m_listFields << n.trimmed();
    configureView();
    reloadList();
}

void DBLookupComboBox::setListFieldIndex(int index)
{
    m_listFieldIndex = index;
    configureView();
    reloadList();
}

void DBLookupComboBox::configureView()
{
    const int columns = int(m_listFields.size());
    // Keeps the index within the columns: with two fields, 5 becomes 1 and -1 becomes 0. Without
    // fields it is 0.
    const int shown = std::clamp(m_listFieldIndex, 0, std::max(0, columns - 1));
    // The default list view shows a single column, so several fields need a tree view. Once set,
    // it stays in use even if the list goes back to one field.
    if (columns > 1) {
        auto* tree = qobject_cast<QTreeView*>(view());
        if (!tree) {
            tree = new QTreeView(this);
            tree->setRootIsDecorated(false);
            tree->setItemsExpandable(false);
            tree->setAllColumnsShowFocus(true);
            tree->header()->hide();
            setView(tree);
        }
    }
    setModelColumn(shown);
}

// Rebuilds the rows from scratch. An inactive list dataset or an unknown key field leaves the box
// empty; list fields that are not found are left out.
void DBLookupComboBox::reloadList()
{
    auto* model = static_cast<QStandardItemModel*>(this->model());
    m_showing = true;
    model->clear();
    mv::db::DataSet* ds = m_listLink->active() ? m_listLink->dataSet() : nullptr;
    mv::db::Field* key = ds ? ds->findField(m_keyField) : nullptr;
    QList<mv::db::Field*> shown;
    if (ds) {
        for (const QString& n : m_listFields) {
            if (mv::db::Field* f = ds->findField(n))
                shown << f;
        }
        // Falls back to showing the key itself. This also guarantees at least one column, which
        // row.first() below relies on.
        if (shown.isEmpty() && key)
            shown << key;
    }
    if (ds && key) {
        const int n = ds->recordCount();
        for (int i = 0; i < n; ++i) {
            // Reads the values by record index, with no call here that moves the list dataset; a
            // missing record ends the loop.
            const mv::db::RecordValues* r = ds->valuesAt(i);
            if (!r)
                break;
            QList<QStandardItem*> row;
            for (mv::db::Field* f : shown)
                row << new QStandardItem(f->stringIn(*r));
            // The key is kept in column 0 whichever column is shown; indexOfKey and onActivated
            // look for it there.
            row.first()->setData(key->valueIn(*r), Qt::UserRole);
            model->appendRow(row);
        }
    }
    configureView();
    if (auto* tree = qobject_cast<QTreeView*>(view())) {
        for (int c = 0; c < model->columnCount(); ++c)
            tree->resizeColumnToContents(c);
    }
    m_showing = false;
    // Clearing the model lost the selection, so the row is looked up again from the field.
    showField();
}

// The first row with the key wins. A null key gives -1.
int DBLookupComboBox::indexOfKey(const QVariant& key) const
{
    auto* model = static_cast<QStandardItemModel*>(this->model());
    for (int i = 0; i < model->rowCount(); ++i) {
        if (sameKey(model->item(i, 0)->data(Qt::UserRole), key))
            return i;
    }
    return -1;
}

QVariant DBLookupComboBox::keyValue() const
{
    mv::db::Field* f = field();
    return f && !f->isNull() ? f->value() : QVariant();
}

void DBLookupComboBox::showField()
{
    m_showing = true;
    // A key that is not in the list gives -1, so nothing is selected.
    setCurrentIndex(indexOfKey(keyValue()));
    m_showing = false;
}

void DBLookupComboBox::writeKey(const QVariant& key)
{
    // On refusal the box already shows the picked row, so it is set back to the field's record.
    if (!m_link.beginEdit()) {
        QApplication::beep();
        showField();
        return;
    }
    guarded([this, &key] {
        if (mv::db::Field* f = field())
            f->setValue(key);
        // the list follows the choice
        mv::db::DataSet* ds = m_listLink->active() ? m_listLink->dataSet() : nullptr;
        // A list dataset being edited is left where it is, and an invalid key, as passed for
        // clearing, has no record to go to.
        if (ds && !ds->isEditing() && key.isValid())
            ds->locate(m_keyField, key);
    });
    // Shows what the field now holds, not what was picked.
    showField();
}

void DBLookupComboBox::onActivated(int index)
{
    if (m_showing || index < 0)
        return;
    auto* model = static_cast<QStandardItemModel*>(this->model());
    const QVariant key = model->item(index, 0)->data(Qt::UserRole);
    // Picking the current record again must not put the dataset into edit state.
    if (sameKey(key, keyValue()))
        return;
    writeKey(key);
}

void DBLookupComboBox::keyPressEvent(QKeyEvent* e)
{
    const int k = e->key();
    // Clears the field if it has a value and is not required. The key is swallowed in either case;
    // a refused edit is handled in writeKey.
    if ((k == Qt::Key_Delete || k == Qt::Key_Backspace) && e->modifiers() == Qt::NoModifier) {
        mv::db::Field* f = field();
        if (f && !f->required() && !f->isNull())
            writeKey(QVariant());
        e->accept();
        return;
    }
    const bool changes = k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_PageUp || k == Qt::Key_PageDown
                         || k == Qt::Key_Home || k == Qt::Key_End || k == Qt::Key_F4
                         || (!e->text().isEmpty() && e->text().at(0).isPrint());
    // Stops the key before the base class can change the selection.
    if (changes && m_link.effectiveReadOnly()) {
        QApplication::beep();
        e->accept();
        return;
    }
    QComboBox::keyPressEvent(e);
}

void DBLookupComboBox::mousePressEvent(QMouseEvent* e)
{
    if (m_link.effectiveReadOnly()) {
        e->accept();
        return;
    }
    QComboBox::mousePressEvent(e);
}

void DBLookupComboBox::wheelEvent(QWheelEvent* e)
{
    e->ignore();
}

void DBLookupComboBox::showPopup()
{
    // Also covers opening the list by other means than the mouse.
    if (m_link.effectiveReadOnly())
        return;
    QComboBox::showPopup();
}

} // namespace mv::vcl
