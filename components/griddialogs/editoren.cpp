/*
 * Builds the validating controls for the grid's row dialog and in-place editor and reads edits and
 * date pickers back as text. The callers choose a factory by column type and later use the type
 * tests to tell the controls apart, so they need no separate record of the kind. Parent ownership
 * applies: a control dies with its parent unless it is deleted earlier.
 */
#include "components/griddialogs/editoren.h"

#include "components/validation/qvccontrols.h"

namespace mv::comp::griddialogs {

QWidget* neuerTextEditor(QWidget* parent, EditArt art, int ausrichtung, const QString& text)
{
    auto* e = new TqvcEdit(parent);
    // EditArt::Vorgabe matches neither branch and leaves the control's own edit type in place.
    if (art == EditArt::Text)
        e->EditOptions().EditType = TqvcEditType::etText;
    else if (art == EditArt::Zahl)
        e->EditOptions().EditType = TqvcEditType::etNumeric;
    e->SetAlignment(static_cast<TTextAlignment>(ausrichtung));
    e->setText(text);
    e->selectAll();
    return e;
}

QWidget* neuerDatumsEditor(QWidget* parent, const QDate& datum)
{
    auto* d = new TqvcPlannerDatePicker(parent);
    d->SetDate(datum);
    // typing overwrites from the day on, not at the end of the year
    d->setCursorPosition(0);
    return d;
}

QWidget* neueCheckBox(QWidget* parent, bool angehakt)
{
    auto* c = new TqvcCheckBox(parent);
    c->setText(QStringLiteral(" "));
    c->setChecked(angehakt);
    return c;
}

bool istDatumsEditor(const QWidget* editor)
{
    return qobject_cast<const TqvcPlannerDatePicker*>(editor) != nullptr;
}

bool istCheckBox(const QWidget* editor)
{
    return qobject_cast<const TqvcCheckBox*>(editor) != nullptr;
}

QString editorText(const QWidget* editor)
{
    // A picker holding 9 March 2024 gives "09.03.2024", one without a valid date an empty text.
    if (const auto* d = qobject_cast<const TqvcPlannerDatePicker*>(editor))
        return d->Date().isValid() ? d->Date().toString(QStringLiteral("dd.MM.yyyy")) : QString();
    if (const auto* e = qobject_cast<const QLineEdit*>(editor))
        return e->text();
    return QString();
}

} // namespace mv::comp::griddialogs
