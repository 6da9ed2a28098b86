/*
 * Keeps a combo box in step with a field by matching the field's value against the value stored
 * with each item. A picked item is written at once through onActivated, while typed text only
 * reports a change to the link and waits for the record update or for the box to lose focus.
 * m_showing is raised while the code itself changes the items or the selection, so that the
 * handlers do not take this for input.
 */
#include "platform/vcl/dbcombobox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/db/field.h"
#include "platform/vcl/screen.h"

namespace mv::vcl {

DBComboBox::DBComboBox(QWidget* parent) : QComboBox(parent)
{
    // Otherwise Enter in an editable box would add the typed text as an item that has no stored
    // value.
    setInsertPolicy(QComboBox::NoInsert);
    m_link.onDataChange = [this] { showField(); };
    m_link.onStateChange = [this] { updateState(); };
    m_link.onUpdateData = [this] { writeField(); };
    connect(this, qOverload<int>(&QComboBox::activated), this, &DBComboBox::onActivated);
    updateState();
}

void DBComboBox::setItems(const QStringList& lines)
{
    m_lines = lines;
    m_showing = true;
    clear();
    for (const QString& line : lines) {
        // "Red<TAB>R" shows Red and stores R. Only the first tab splits, so later ones stay in the
        // stored value.
        const int tab = line.indexOf(QLatin1Char('\t'));
        if (tab >= 0)
            addItem(line.left(tab), line.mid(tab + 1));
        else
            addItem(line, line);
    }
    m_showing = false;
    // Adding the first item to a list-style box selects it, so the field's own item has to be
    // picked again.
    showField();
}

QString DBComboBox::itemValue(int index) const
{
    return index >= 0 && index < count() ? itemData(index).toString() : QString();
}

// The exact pass runs first so that stored values differing only in case stay apart: with items
// "a" and "A", the value "A" finds the second one. Of equal values the first item wins.
int DBComboBox::indexOfValue(const QString& value) const
{
    for (int i = 0; i < count(); ++i) {
        if (itemValue(i) == value)
            return i;
    }
    for (int i = 0; i < count(); ++i) {
        if (itemValue(i).compare(value, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void DBComboBox::setEditableText(bool on)
{
    setEditable(on);
    if (on && lineEdit()) {
        // Switching to editable creates a new line edit, which needs its own connection; the
        // unique flag prevents a second one when the box was editable already.
        connect(lineEdit(), &QLineEdit::textEdited, this, &DBComboBox::onTextEdited, Qt::UniqueConnection);
        // a typed text never becomes an item
        setCompleter(nullptr);
    }
    // The new line edit does not know the read-only state yet.
    updateState();
    showField();
}

void DBComboBox::showField()
{
    mv::db::Field* f = field();
    const QString value = f ? f->asString() : QString();
    m_showing = true;
    int index = f && !f->isNull() ? indexOfValue(value) : -1;
    // an empty value matches an item whose stored value is empty
    if (index < 0 && f && f->isNull())
        index = indexOfValue(QString());
    // Must come before setEditText, because on an editable box it replaces the line's text with
    // that of the item, or empties it for -1.
    setCurrentIndex(index);
    if (isEditable() && index < 0)
        setEditText(value);
    m_showing = false;
}

void DBComboBox::writeField()
{
    mv::db::Field* f = field();
    if (!f)
        return;
    const int index = currentIndex();
    if (isEditable()) {
        // Typing does not move the current index, so the item counts only while the line still
        // holds its text. After picking "Red<TAB>R", an untouched line writes R, but "Reddish" is
        // written as typed.
        const QString t = currentText();
        if (index >= 0 && itemText(index) == t)
            f->setText(itemValue(index));
        else
            f->setText(t);
        return;
    }
    // Without a selection the index is -1 and an empty text is written.
    f->setText(itemValue(index));
}

void DBComboBox::updateState()
{
    if (lineEdit())
        lineEdit()->setReadOnly(m_link.effectiveReadOnly());
}

void DBComboBox::onActivated(int index)
{
    if (m_showing || !m_link.userChanged())
        return;
    // the automatic edit may have shown the record again
    m_showing = true;
    setCurrentIndex(index);
    m_showing = false;
    guarded([this] { m_link.updateRecord(); });
}

void DBComboBox::onTextEdited()
{
    if (!m_showing)
        m_link.userChanged();
}

void DBComboBox::keyPressEvent(QKeyEvent* e)
{
    // With nothing modified, Escape goes on to the base class.
    if (e->key() == Qt::Key_Escape && m_link.modified()) {
        m_link.reset();
        e->accept();
        return;
    }
    const int k = e->key();
    const bool changes = k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_PageUp || k == Qt::Key_PageDown
                         || k == Qt::Key_Home || k == Qt::Key_End || k == Qt::Key_F4
                         || k == Qt::Key_Backspace || k == Qt::Key_Delete
                         || (!e->text().isEmpty() && e->text().at(0).isPrint());
    // Keys that could change the value stop here before the base class can move the selection or
    // open the list.
    if (changes && !m_link.canModify()) {
        QApplication::beep();
        e->accept();
        return;
    }
    // An editable box needs edit state before the key alters its text, since starting the edit may
    // show the record again. F4 only opens the list, and a list-style box starts the edit in
    // onActivated.
    if (changes && isEditable() && k != Qt::Key_F4 && !m_link.beginEdit()) {
        QApplication::beep();
        e->accept();
        return;
    }
    QComboBox::keyPressEvent(e);
}

void DBComboBox::mousePressEvent(QMouseEvent* e)
{
    // Swallowing the press keeps the list closed.
    if (m_link.effectiveReadOnly()) {
        e->accept();
        return;
    }
    QComboBox::mousePressEvent(e);
}

void DBComboBox::wheelEvent(QWheelEvent* e)
{
    // the wheel scrolls the form, it does not change values
    e->ignore();
}

void DBComboBox::showPopup()
{
    // Catches the ways to open the list that do not start with a mouse press.
    if (m_link.effectiveReadOnly())
        return;
    QComboBox::showPopup();
}

void DBComboBox::focusOutEvent(QFocusEvent* e)
{
    QComboBox::focusOutEvent(e);
    m_link.leaveControl();
}

} // namespace mv::vcl
