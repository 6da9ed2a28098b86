/*
 * Refreshes a label from the link's callbacks, emptying it without a field.
 */
#include "platform/vcl/dbtext.h"

#include "platform/db/field.h"

namespace mv::vcl {

DBText::DBText(QWidget* parent) : QLabel(parent)
{
    // Tags in field content show literally.
    setTextFormat(Qt::PlainText);
    m_link.onDataChange = [this] { showField(); };
    m_link.onStateChange = [this] { showField(); };
}

void DBText::showField()
{
    mv::db::Field* f = field();
    setText(f ? f->displayText() : QString());
}

} // namespace mv::vcl
