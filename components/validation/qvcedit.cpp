/*
 * A line edit that filters characters while typing and dresses its text with a prefix and suffix
 * while it is not being edited. Gaining the focus strips both, and losing it formats a decimal
 * number and adds them again, so the text has two forms depending on focus. GetValue removes the
 * additions itself and works in either form. Key presses pass through FilterChar, which may reject
 * or replace a character before QLineEdit sees it. State is saved and loaded as the displayed
 * text, for filter fields only.
 */
#include <QKeyEvent>
#include <cmath>

#include "components/json/wowjson.h"
#include "components/validation/qvccontrols.h"
#include "platform/text/format.h"

namespace mv::comp {

namespace {

// The blank at the end belongs to the set, so the alphabetic types accept spaces.
const QString kLower = QStringLiteral("abcdefghijklmnopqrstuvwxyz\u00E4\u00F6\u00FC ");
const QString kUpper = QStringLiteral("ABDCEFGHIJKLMNOPQRSTUVWXYZ\u00C4\u00D6\u00DC ");
const QString kDigits = QStringLiteral("0123456789");

// the number cut toward zero to `decimals` places; the cut works on the
// shortest decimal text of the number, so 0,29 stays 0,29 (the binary value
// lies just below it)
double cutToDecimals(double value, int decimals)
{
    const QString text = QString::number(value, 'g', 15);
    // Very large or small numbers come in exponent form, where cutting characters would damage the
    // value; they are cut by arithmetic. 0.00001 appears as "1e-05" and gives 0 at two places.
    if (text.contains(QLatin1Char('e')) || text.contains(QLatin1Char('E'))) {
        const double p = std::pow(10.0, decimals);
        return std::trunc(value * p) / p;
    }
    const int point = text.indexOf(QLatin1Char('.'));
    if (point < 0 || text.length() - point - 1 <= decimals)
        return value;
    // For 12.349 and two decimals the point is at index 2, so five characters remain: 12.34.
    return text.left(point + 1 + decimals).toDouble();
}

} // namespace

TqvcEdit::TqvcEdit(QWidget* parent)
    : QLineEdit(parent), TqvcInputBase(this), m_adv(new TqvcADVOptions(this)),
      m_editOptions(new TqvcEditOptions(this))
{
    connect(this, &QLineEdit::textChanged, this, [this] { Validate(nullptr); });
}

void TqvcEdit::SetAlignment(TTextAlignment a)
{
    m_alignment = a;
    Qt::Alignment h = Qt::AlignLeft;
    if (a == TTextAlignment::taRightJustify)
        h = Qt::AlignRight;
    else if (a == TTextAlignment::taCenter)
        h = Qt::AlignHCenter;
    setAlignment(h | Qt::AlignVCenter);
    update();
}

// Besides judging the character it may change it: a point becomes a comma in numeric fields with
// decimals. The caller must insert c, not the original key text. A minus sign is in none of the
// sets, so numeric fields refuse it.
bool TqvcEdit::FilterChar(QChar& c) const
{
    if (c == QLatin1Char('\b'))
        return true;
    const TqvcEditType type = m_editOptions->EditType;
    const int decimals = m_editOptions->Decimals;
    bool pass = true;
    if (type != TqvcEditType::etText) {
        if (type == TqvcEditType::etNumeric && decimals > 0 && c == QLatin1Char('.'))
            c = QLatin1Char(',');
        switch (type) {
        case TqvcEditType::etAlpha:
            pass = kLower.contains(c) || kUpper.contains(c);
            break;
        case TqvcEditType::etAlphaNumeric:
            pass = kLower.contains(c) || kUpper.contains(c) || kDigits.contains(c);
            break;
        case TqvcEditType::etNumeric:
            if (decimals > 0)
                pass = kDigits.contains(c) || (c == QLatin1Char(',') && !text().contains(QLatin1Char(',')));
            else
                pass = kDigits.contains(c);
            break;
        case TqvcEditType::etText:
            break;
        }
    }
    // the numbers-only style of the window takes digits only
    if (pass && m_numbersOnly && !kDigits.contains(c))
        pass = false;
    return pass;
}

void TqvcEdit::keyPressEvent(QKeyEvent* e)
{
    const QString t = e->text();
    const bool typed = t.size() == 1 && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
                       && (t[0].isPrint() || t[0] == QLatin1Char('\b'));
    if (typed && t[0] != QLatin1Char('\b')) {
        QChar c = t[0];
        if (!FilterChar(c)) {
            e->accept();
            return;
        }
        // The event still carries the original character, so the replaced one is inserted by hand
        // and the event ends here.
        if (c != t[0]) {
            if (!isReadOnly())
                insert(QString(c));
            e->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

void TqvcEdit::DoEnter()
{
    QString t = text();
    const QString& prefix = m_editOptions->Prefix;
    const QString& suffix = m_editOptions->Suffix;
    if (!prefix.isEmpty() && t.startsWith(prefix))
        t.remove(0, prefix.length());
    if (!suffix.isEmpty() && t.endsWith(suffix))
        t.chop(suffix.length());
    // setText moves the cursor and clears the undo history even for equal text, so it is called
    // only on a real difference.
    if (t != text())
        setText(t);
}

void TqvcEdit::DoExit()
{
    QString t = text();
    const int d = m_editOptions->Decimals;
    // An empty numeric field becomes zero. Surplus places are cut, not rounded: with Decimals 2,
    // 12.349 ends as 12.34. The format pads to ten characters, which is why the result is trimmed.
    if (m_editOptions->EditType == TqvcEditType::etNumeric && d > 0) {
        QString n = t.trimmed();
        if (n.isEmpty())
            n = QStringLiteral("0");
        if (n.endsWith(QLatin1Char('.')))
            n.chop(1);
        double value = 0;
        // a text that is no number stays as it is
        if (mv::text::tryStrToFloat(n, value))
            t = mv::text::formatText(QStringLiteral("%10.") + QString::number(d) + QStringLiteral("f"),
                                     cutToDecimals(value, d))
                    .trimmed();
    }
    // Relies on DoEnter having removed the additions; otherwise they would pile up with each
    // visit.
    if (!m_editOptions->Prefix.isEmpty())
        t = m_editOptions->Prefix + t;
    if (!m_editOptions->Suffix.isEmpty())
        t += m_editOptions->Suffix;
    if (t != text())
        setText(t);
}

void TqvcEdit::focusInEvent(QFocusEvent* e)
{
    // Must precede the base class, which selects the whole text on entry by Tab; a later setText
    // would drop that selection.
    DoEnter();
    QLineEdit::focusInEvent(e);
}

void TqvcEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    DoExit();
}

QVariant TqvcEdit::GetValue() const
{
    QString t = text();
    const QString& prefix = m_editOptions->Prefix;
    const QString& suffix = m_editOptions->Suffix;
    if (!prefix.isEmpty() && t.startsWith(prefix))
        t.remove(0, prefix.length());
    if (!suffix.isEmpty() && t.endsWith(suffix))
        t.chop(suffix.length());
    return t;
}

void TqvcEdit::SetValue(const QVariant& value)
{
    setText(QvcValueText(value));
}

// A field that is not editable ignores the mode and at most gets its non-editing colours. An
// editable one switches read-only, and shows the mode by its frame or, with a label, by text
// colours.
void TqvcEdit::SetEditMode(bool mode)
{
    if (m_adv->IsEditable) {
        setReadOnly(!mode);
        if (!m_label)
            setFrame(mode);  // editing: a single border; else none and flat
        else
            setTextColours(mode);
    } else if (m_label) {
        setTextColours(false);
    }
}

void TqvcEdit::SaveState(TwowJSON& json, const QString& path, int flags, const QString& name)
{
    if (!m_adv->IsFilter || !StoreStateFlagsSet(flags))
        return;
    if (!text().isEmpty())
        json.SetValue(path, name, text());
}

void TqvcEdit::LoadState(TwowJSON& json, const QString& path, int flags, const QString& name)
{
    if (!m_adv->IsFilter || !StoreStateFlagsSet(flags))
        return;
    // SaveState writes no empty text, so a missing value means the field was empty and is cleared.
    if (json.ValueExists(path, name))
        setText(QvcValueText(json.GetValue(path, name)));
    else
        setText(QString());
}

} // namespace mv::comp
