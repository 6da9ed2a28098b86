/*
 * Binds a line edit to a field, switching between display text and edit text as the focus comes
 * and goes. Keys that would change the text need edit state from the link before the base class
 * sees them, and onTextEdited then reports the change. Enter and loss of focus both hand the text
 * over through leaveControl, and Escape resets it. Subclasses adapt the box through fieldText,
 * writeText and filterChar.
 */
#include "platform/vcl/dbedit.h"

#include <QApplication>
#include <QKeyEvent>

#include "platform/db/dataset.h"
#include "platform/db/field.h"

namespace mv::vcl {

namespace {

// Tells the keys that need edit state from those that only move or copy; Ctrl+C, for instance,
// gives false and works in a read-only box.
bool changesText(QKeyEvent* e)
{
    if (e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut) || e->matches(QKeySequence::Undo)
        || e->matches(QKeySequence::Redo) || e->matches(QKeySequence::DeleteEndOfWord)
        || e->matches(QKeySequence::DeleteStartOfWord) || e->matches(QKeySequence::DeleteEndOfLine)
        || e->matches(QKeySequence::DeleteCompleteLine))
        return true;
    if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete)
        return true;
    const QString t = e->text();
    return !t.isEmpty() && t.at(0).isPrint() && !(e->modifiers() & Qt::ControlModifier);
}

} // namespace

DBEdit::DBEdit(QWidget* parent) : QLineEdit(parent)
{
    m_link.onDataChange = [this] { showField(); };
    m_link.onStateChange = [this] { updateState(); };
    // Goes through the virtual writeText, so a subclass can convert the text before it is stored.
    m_link.onUpdateData = [this] { writeText(text()); };
    connect(this, &QLineEdit::textEdited, this, &DBEdit::onTextEdited);
    updateState();
}

QString DBEdit::fieldText(bool editing) const
{
    mv::db::Field* f = field();
    if (!f)
        return QString();
    return editing ? f->text() : f->displayText();
}

void DBEdit::writeText(const QString& t)
{
    if (mv::db::Field* f = field())
        f->setText(t);
}

void DBEdit::showField()
{
    m_showing = true;
    // By the focus, this picks the edit text or the display text.
    setText(fieldText(hasFocus()));
    m_showing = false;
}

void DBEdit::updateState()
{
    QLineEdit::setReadOnly(m_link.effectiveReadOnly());
    mv::db::Field* f = field();
    // Only a field that is no blob, number or date and has a positive size limits the typing: size
    // 30 allows 30 characters. Otherwise the limit is 32767, the default of QLineEdit.
    const int length = f && !f->isBlob() && f->size() > 0 && !mv::db::isNumericType(f->dataType())
                               && !mv::db::isDateTimeType(f->dataType())
                           ? f->size()
                           : 32767;
    // (setting the length sets the text again and drops the selection)
    if (maxLength() != length)
        setMaxLength(length);
    const Qt::Alignment align = f && mv::db::isNumericType(f->dataType()) ? Qt::AlignRight | Qt::AlignVCenter
                                                                          : Qt::AlignLeft | Qt::AlignVCenter;
    // Without a field the alignment stays as it is.
    if (f && alignment() != align)
        setAlignment(align);
}

void DBEdit::onTextEdited()
{
    if (!m_showing)
        m_link.userChanged();
}

void DBEdit::keyPressEvent(QKeyEvent* e)
{
    // Enter takes the typed value over into the field, as leaving the box
    // does (a customer number typed into a head fetches its customer)
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && m_link.modified()) {
        // The box is redrawn only if the link reports success and nothing is left modified;
        // otherwise the typed text is not replaced here. The key then still reaches the base
        // class, which signals Enter.
        if (m_link.leaveControl() && !m_link.modified())
            showField();
    }
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && m_link.modified()) {
        m_link.reset();
        selectAll();
        e->accept();
        return;
    }
    if (changesText(e)) {
        QString t = e->text();
        // filterChar is asked only about a single printable character, before edit state is
        // requested, so a dropped character does not start an edit.
        if (t.size() == 1 && t.at(0).isPrint() && !(e->modifiers() & Qt::ControlModifier)) {
            QChar c = t.at(0);
            if (!filterChar(c)) {
                e->accept();
                return;
            }
            // The replaced character runs through this method again, and so through filterChar. A
            // filter must therefore accept its own result unchanged: one that turns "," into "."
            // has to leave "." alone, or the calls would not end.
            if (c != t.at(0)) {
                QKeyEvent changed(e->type(), e->key(), e->modifiers(), QString(c), e->isAutoRepeat(), e->count());
                keyPressEvent(&changed);
                e->accept();
                return;
            }
        }
        if (!m_link.beginEdit()) {
            QApplication::beep();
            e->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

void DBEdit::inputMethodEvent(QInputMethodEvent* e)
{
    // Composed input does not arrive as ordinary key presses, so the link is asked here as well.
    if (m_link.acceptsInput(e))
        QLineEdit::inputMethodEvent(e);
}

void DBEdit::focusInEvent(QFocusEvent* e)
{
    // Switches to the edit text unless typing is pending, which the redraw would lose. It precedes
    // the base class, which may select the text on entry; setting the text later would drop that
    // selection.
    if (!m_link.modified())
        showField();
    QLineEdit::focusInEvent(e);
}

void DBEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    // The focus is gone by now, so showField brings back the display text.
    if (m_link.leaveControl() && !m_link.modified())
        showField();
}

} // namespace mv::vcl
