/*
 * Ties a text document to one dataset field through the callbacks of m_link. Field changes flow
 * into the document in feldZeigen, typing flows back through textChanged and feldSchreiben, and
 * m_zeigen keeps the first direction from being taken for typing.
 */
#include "admin/texts/dbrichedit.h"

#include "platform/db/field.h"
#include "platform/richtext/rtf.h"

TDBRichEdit::TDBRichEdit(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(true);
    m_link.onDataChange = [this] { feldZeigen(); };
    m_link.onStateChange = [this] { zustand(); };
    m_link.onUpdateData = [this] { feldSchreiben(); };
    connect(this, &QTextEdit::textChanged, this, [this] {
        if (m_zeigen)
            return;
        // starting the edit may show the (new, empty) record again: what was
        // typed stays
        const QString getippt = rtf();
        // When the dataset refuses the edit, the field's content is shown again and the typed text
        // is dropped.
        if (!m_link.userChanged()) {
            feldZeigen();
            return;
        }
        if (rtf() != getippt) {
            m_zeigen = true;
            mv::richtext::setRtf(document(), getippt);
            m_zeigen = false;
        }
    });
}

void TDBRichEdit::setNurLesen(bool an)
{
    m_link.setControlReadOnly(an);
    zustand();
}

QString TDBRichEdit::rtf() const
{
    return mv::richtext::toRtf(document());
}

void TDBRichEdit::setRtfText(const QString& rtf)
{
    // Runs without m_zeigen set, so textChanged treats the new text like typing.
    mv::richtext::setRtf(document(), rtf);
}

void TDBRichEdit::feldZeigen()
{
    // Must be set around both branches, since clear() also emits textChanged.
    m_zeigen = true;
    const mv::db::Field* f = m_link.field();
    if (f && !f->isNull())
        mv::richtext::setRtf(document(), f->asString());
    else
        clear();
    m_zeigen = false;
    zustand();
}

void TDBRichEdit::feldSchreiben()
{
    if (mv::db::Field* f = m_link.field())
        f->setAsString(rtf());
}

void TDBRichEdit::zustand()
{
    // a source that edits automatically lets the user type into a browsed record
    setReadOnly(m_link.controlReadOnly() || !m_link.canModify());
}

void TDBRichEdit::focusOutEvent(QFocusEvent* e)
{
    m_link.leaveControl();
    QTextEdit::focusOutEvent(e);
}
