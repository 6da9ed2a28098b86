#include "core/services/rtfhilfen.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <memory>

#include "platform/richtext/rtf.h"

namespace {

bool istUmlaut(QChar c)
{
    static const QString umlaute = QStringLiteral("äöüÄÖÜß");
    return umlaute.contains(c);
}

// removes every group that begins with "{\f" with its nested groups; a
// group without its closing brace stays as it is
void schriftGruppenEntfernen(QString& s)
{
    int von = 0;
    for (;;) {
        const int start = s.indexOf(QLatin1String("{\\f"), von);
        if (start < 0)
            return;
        int tiefe = 0;
        int ende = -1;
        for (int i = start; i < s.size(); ++i) {
            if (s[i] == QLatin1Char('{')) {
                ++tiefe;
            } else if (s[i] == QLatin1Char('}')) {
                if (--tiefe == 0) {
                    ende = i;
                    break;
                }
            }
        }
        if (ende < 0) {
            von = start + 1;  // unclosed: leave it, look further on
            continue;
        }
        s.remove(start, ende - start + 1);
        von = start;
    }
}

void steuerwoerterEntfernen(QString& s)
{
    int i = 0;
    while (i < s.size() - 1) {
        if (s[i] != QLatin1Char('\\')) {
            ++i;
            continue;
        }
        int j = i + 1;
        while (j < s.size() && s[j] != QLatin1Char(' ') && !istUmlaut(s[j]))
            ++j;
        if (j < s.size() && s[j] == QLatin1Char(' '))
            s.remove(i, j - i + 1);
        else
            s.remove(i, j - i);
    }
}

QString ganzerTextAlsRtf(QTextEdit* edit)
{
    QTextCursor c(edit->document());
    c.select(QTextCursor::Document);
    return mv::richtext::selectionToRtf(c);
}

} // namespace

void _RTF_In_Text(const QString& RTF, bool Zeilenumbruch, QString& Text)
{
    QString s = RTF;
    s.remove(QLatin1String("\\par"));
    static const struct {
        const char* escape;
        const char16_t* buchstabe;
    } escapes[] = {{"\\'f6", u"ö"}, {"\\'d6", u"Ö"}, {"\\'e4", u"ä"}, {"\\'c4", u"Ä"},
                   {"\\'fc", u"ü"}, {"\\'dc", u"Ü"}, {"\\'df", u"ß"}};
    for (const auto& e : escapes)
        s.replace(QLatin1String(e.escape), QString::fromUtf16(e.buchstabe));
    schriftGruppenEntfernen(s);
    steuerwoerterEntfernen(s);
    if (Zeilenumbruch)
        s.replace(QLatin1String("\r\n"), QLatin1String(" "));
    s.replace(QLatin1Char(';'), QLatin1Char(' '));
    s.replace(QLatin1Char('{'), QLatin1Char(' '));
    s.replace(QLatin1Char('}'), QLatin1Char(' '));
    s = s.trimmed();
    Text = s.isEmpty() ? QStringLiteral(" ") : s;
}

void _RTF_Text_Normalisieren(const QString& RTF, QTextEdit* RichEdit, int Schriftgroesse, QString& Ergebnis)
{
    Ergebnis.clear();
    if (RTF.trimmed().isEmpty() || !RichEdit)
        return;
    mv::richtext::setRtf(RichEdit->document(), RTF);
    QTextCursor c(RichEdit->document());
    c.select(QTextCursor::Document);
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
