/*
 * Runs a control's OnValidate, shows the outcome in the label's colour and hands failures to the
 * collector, and turns values into the text the controls show and store.
 */
#include "components/validation/qvcoptions.h"

#include <QDate>
#include <QDateTime>

#include "platform/text/format.h"

namespace mv::comp {

namespace {
void setForeground(QWidget* w, const QColor& c)
{
    if (!w)
        return;
    QPalette pal = w->palette();
    // Labels draw with WindowText and edits with Text, so both roles are set.
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::Text, c);
    w->setPalette(pal);
}
} // namespace

void TqvcInputBase::validateWith(TqvValidateResult* collector)
{
    if (!OnValidate)
        return;
    // Each control starts with a fresh result, so an earlier control's failure in the collector
    // can't turn this label red.
    TqvValidateResult result;
    OnValidate(*m_self, result);
    if (m_label)
        setForeground(m_label, result.Valid ? QColor(Qt::black) : QColor(Qt::red));
    if (collector && !result.Valid) {
        // Valid is only ever lowered here; a control that passes leaves earlier failures standing.
        collector->Valid = false;
        if (!result.Text.isEmpty())
            collector->AddText(result.Text);
    }
}

void TqvcInputBase::setTextColours(bool enabled)
{
    const QColor c = enabled ? QColor(Qt::black) : m_self->palette().color(QPalette::Disabled, QPalette::Text);
    setForeground(m_label, c);
    setForeground(m_self, c);
}

QString QvcValueText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return mv::text::floatToStr(value.toDouble());
    case QMetaType::QDate:
        return mv::text::dateToStr(value.toDate());
    case QMetaType::QDateTime:
        return mv::text::dateTimeToStr(value.toDateTime());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

} // namespace mv::comp
