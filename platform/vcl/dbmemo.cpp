/*
 * Connects a plain text editor to a text field and converts line breaks between the two: CR LF in
 * the field, a single LF in the editor. textChanged also fires when the code sets the text, so
 * m_showing separates a redraw from real input. Keys, pasted or dropped content and composed input
 * each ask the link before the text may change.
 */
#include "platform/vcl/dbmemo.h"

#include <QApplication>
#include <QKeyEvent>

#include "platform/db/field.h"

namespace mv::vcl {

DBMemo::DBMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    m_link.onDataChange = [this] { showField(); };
    m_link.onStateChange = [this] { updateState(); };
    m_link.onUpdateData = [this] {
        if (mv::db::Field* f = field())
            f->setText(fieldValue());
    };
    connect(this, &QPlainTextEdit::textChanged, this, &DBMemo::onTextChanged);
    updateState();
}

// "a", LF, "b" becomes "a", CR LF, "b". showField leaves no CR in the editor, so none is doubled
// here.
QString DBMemo::fieldValue() const
{
    QString s = toPlainText();
    s.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return s;
}

void DBMemo::showField()
{
    QString s;
    if (mv::db::Field* f = field())
        s = f->text();
    // The pairs must go first: replacing single CRs first would turn each CR LF into two line
    // breaks.
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_showing = true;
    setPlainText(s);
    m_showing = false;
}

void DBMemo::updateState()
{
    // Names the base class to reach the widget's real read-only state.
    QPlainTextEdit::setReadOnly(m_link.effectiveReadOnly());
}

void DBMemo::onTextChanged()
{
    if (!m_showing)
        m_link.userChanged();
}

void DBMemo::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && m_link.modified()) {
        m_link.reset();
        e->accept();
        return;
    }
    const QString t = e->text();
    // Return and Tab count as changes because both insert text here; Ctrl combinations count only
    // if they match one of the listed shortcuts or keys.
    const bool changes = e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut)
                         || e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo)
                         || e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete
                         || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter
                         || (!t.isEmpty() && (t.at(0).isPrint() || t.at(0) == QLatin1Char('\t'))
                             && !(e->modifiers() & Qt::ControlModifier));
    if (changes && !m_link.beginEdit()) {
        // A box that is visibly read-only stays silent; the beep is for an edit refused although
        // the box looks editable.
        if (!isReadOnly())
            QApplication::beep();
        e->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void DBMemo::insertFromMimeData(const QMimeData* source)
{
    // Paste from the context menu and dropped text arrive here without a key press, so edit state
    // is requested again.
    if (!m_link.beginEdit())
        return;
    QPlainTextEdit::insertFromMimeData(source);
}

void DBMemo::inputMethodEvent(QInputMethodEvent* e)
{
    if (m_link.acceptsInput(e))
        QPlainTextEdit::inputMethodEvent(e);
}

void DBMemo::focusOutEvent(QFocusEvent* e)
{
    QPlainTextEdit::focusOutEvent(e);
    // Hands over pending text once the base class has dealt with the loss of focus.
    m_link.leaveControl();
}

} // namespace mv::vcl
