/*
 * Turns RTF strings into plain text and moves them in and out of the documents of QTextEdit
 * widgets, leaving the parsing and writing of RTF to mv::richtext. _RTF_In_Text does the
 * conversion to plain text for the other functions, also where they only ask whether a text has
 * something to read. Joining works on the RTF strings themselves, which are cut, glued and read
 * back through a hidden edit. Results leave through reference parameters, and the public functions
 * that take an edit return early when it is null.
 */
#include "core/services/rtfhilfen.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <memory>

#include "platform/richtext/rtf.h"

namespace {

// The selection is made on a cursor of its own, so the user's cursor and selection in the edit
// stay as they are.
QString ganzerTextAlsRtf(QTextEdit* edit)
{
    QTextCursor c(edit->document());
    c.select(QTextCursor::Document);
    return mv::richtext::selectionToRtf(c);
}

} // namespace

void _RTF_In_Text(const QString& RTF, bool Zeilenumbruch, QString& Text)
{
    // RTF through the full reader, so that every character survives (euro
    // sign, dashes, quotes, escaped characters); a text that is no RTF (a
    // plain memo) keeps its backslashes
    QString s = mv::richtext::isRtf(RTF) ? mv::richtext::rtfToPlainText(RTF, QStringLiteral("\r\n")) : RTF;
    // Only CR LF pairs are joined. With the flag set, "a;\r\nb" first becomes "a; b" and then "a
    // b", since runs of blanks are not collapsed.
    if (Zeilenumbruch)
        s.replace(QLatin1String("\r\n"), QLatin1String(" "));
    s.replace(QLatin1Char(';'), QLatin1Char(' '));
    s.replace(QLatin1Char('{'), QLatin1Char(' '));
    s.replace(QLatin1Char('}'), QLatin1Char(' '));
    s = s.trimmed();
    Text = s.isEmpty() ? QStringLiteral(" ") : s;
}

QString _RTF_Klartext(const QString& Text)
{
    // Only the RTF branch loses ";" and braces in _RTF_In_Text; a plain memo keeps them.
    if (!Text.trimmed().startsWith(QLatin1String("{\\rtf")))
        return Text.trimmed();
    QString t;
    _RTF_In_Text(Text, false, t);
    // Turns the single blank that stands for an empty result into an empty string.
    return t.trimmed();
}

void _RTF_Text_Normalisieren(const QString& RTF, QTextEdit* RichEdit, int Schriftgroesse, QString& Ergebnis)
{
    Ergebnis.clear();
    // On this path the result is already empty, but the edit keeps its old content.
    if (RTF.trimmed().isEmpty() || !RichEdit)
        return;
    mv::richtext::setRtf(RichEdit->document(), RTF);
    QTextCursor c(RichEdit->document());
    c.select(QTextCursor::Document);
    // The format carries nothing but the size, so merging it leaves bold, colour and the like
    // untouched.
    QTextCharFormat f;
    f.setFontPointSize(Schriftgroesse);
    c.mergeCharFormat(f);
    QFont schrift = RichEdit->document()->defaultFont();
    schrift.setPointSize(Schriftgroesse);
    RichEdit->document()->setDefaultFont(schrift);
    Ergebnis = mv::richtext::toRtf(RichEdit->document());
    // a text without anything to read is no text
    QString klartext;
    _RTF_In_Text(Ergebnis, false, klartext);
    if (klartext.trimmed().isEmpty()) {
        RichEdit->clear();
        Ergebnis.clear();
    }
}

void _RTF_Texte_Verbinden(QTextEdit* RichEdit, const QString& Text, int Position, QString& Ergebnis)
{
    Ergebnis.clear();
    if (!RichEdit)
        return;
    // The parent would delete the helper edit only with itself; the unique_ptr does so at the end
    // of this call.
    auto temp = std::make_unique<QTextEdit>(RichEdit->parentWidget());
    temp->setVisible(false);
    mv::richtext::setRtf(temp->document(), Text);
    const QString rtfEdit = ganzerTextAlsRtf(RichEdit);
    const QString rtfText = ganzerTextAlsRtf(temp.get());
    const QString& vorne = Position == 1 ? rtfText : rtfEdit;
    const QString& hinten = Position == 1 ? rtfEdit : rtfText;
    // the first text without its closing brace, an empty paragraph, the
    // second text without "{\rtf1"
    const int schluss = vorne.lastIndexOf(QLatin1Char('}'));
    const QString teil1 = schluss >= 0 ? vorne.left(schluss) : vorne;
    const QString teil2 = hinten.mid(6);
    const QString verbunden = teil1 + QStringLiteral("\\par\r\n\r\n") + teil2;
    // The joined string is read into the helper, so the content of RichEdit does not change.
    temp->clear();
    _RichEdit_RTF_Schreiben(temp.get(), verbunden);
    Ergebnis = mv::richtext::toRtf(temp->document());
}

void _RichEdit_RTF_Lesen(QTextEdit* RichEdit, QString& Strom)
{
    if (!RichEdit)
        return;
    Strom += mv::richtext::selectionToRtf(RichEdit->textCursor());
}

void _RichEdit_RTF_Schreiben(QTextEdit* RichEdit, const QString& Strom)
{
    if (!RichEdit)
        return;
    // textCursor() returns a copy, so the edit follows the insertion only once the cursor is set
    // back.
    QTextCursor c = RichEdit->textCursor();
    mv::richtext::insertRtf(c, Strom);
    RichEdit->setTextCursor(c);
}

void _RichEdit_Schrift_Standard(QTextEdit* RichEdit)
{
    if (!RichEdit)
        return;
    QFont f = RichEdit->font();
    if (f.family() != QLatin1String("Arial") || f.pointSize() != 10) {
        f.setFamily(QStringLiteral("Arial"));
        f.setPointSize(10);
        RichEdit->setFont(f);
    }
}
