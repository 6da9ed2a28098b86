/*
 * Checks and rewrites short texts and typed keys without keeping state between calls. The checks
 * work on a trimmed copy where outer blanks should not matter, and leave parsing to mv::text.
 * Results come back as a return value or through a reference, and the key filters overwrite the
 * key itself.
 */
#include "core/util/texte.h"

#include <QDateTime>
#include <limits>

#include "platform/text/format.h"

bool _Ist_Ganzzahl(const QString& text)
{
    const QString t = text.trimmed();
    qint64 v = 0;
    // Parsing in 64 bits lets 2147483648 be read as a number first and then fail the range test.
    return !t.isEmpty() && mv::text::tryStrToInt64(t, v) && v >= std::numeric_limits<qint32>::min()
           && v <= std::numeric_limits<qint32>::max();
}

bool _Ist_Zahl(const QString& text)
{
    const QString t = text.trimmed();
    double v = 0;
    return !t.isEmpty() && mv::text::tryStrToFloat(t, v);
}

bool _Ist_Datum_Oder_Leer(const QString& text)
{
    const QString t = text.trimmed();
    QDateTime v;
    return t.isEmpty() || mv::text::tryStrToDateTime(t, v);
}

bool _Ist_J(const QString& text)
{
    return text.trimmed().toUpper() == QLatin1String("J");
}

void _JN_Aus_Bool(bool flag, QString& text)
{
    text = _JN_Aus_Bool(flag);
}

bool _Ist_EMail_Adresse(const QString& text)
{
    return text.contains(QLatin1Char('@'));
}

void _Rechnungsart_Text(const QString& art, QString& text)
{
    if (art == QLatin1String("G"))
        text = QStringLiteral("Korrekturrechnung");
    else if (art == QLatin1String("P"))
        text = QStringLiteral("Proforma-Rechnung");
    else
        text = QStringLiteral("Rechnung");
}

void _Anrede_Entfernen(QString& name, int art, QString& ergebnis)
{
    struct Anrede {
        const char* text;
        int laenge;
    };
    // Each length is one less than its text, so the blank after the salutation stays behind and
    // goes with the final trim: "Herr Meier" becomes " Meier", then "Meier".
    static const Anrede kHerr[] = {{"Herr ", 4}, {"Hr. ", 3}, {"Hr ", 2}};
    static const Anrede kFrau[] = {{"Frau ", 4}, {"Fr. ", 3}, {"Fr ", 2}};
    // Any other kind has no list, and the name is only trimmed.
    const Anrede* liste = art == 0 ? kHerr : art == 1 ? kFrau : nullptr;
    if (liste) {
        for (int i = 0; i < 3; ++i) {
            if (name.contains(QLatin1String(liste[i].text)))
                name.remove(0, liste[i].laenge);
        }
    }
    ergebnis = name.trimmed();
}

void _Sonderzeichen_Ersetzen(const QString& text, bool dateiname, QChar ersatz, QString& ergebnis)
{
    static const QString kDateiname = QStringLiteral("'*/:<>?\\|");
    static const QString kZweite = QStringLiteral(" \"'+;<=>?[\\]|");
    const QString& menge = dateiname ? kDateiname : kZweite;
    ergebnis = text;
    for (QChar& c : ergebnis) {
        if (menge.contains(c))
            c = ersatz;
    }
}

int _Letzte_Position(const QString& teil, const QString& text)
{
    // Without this an empty search text would count as found.
    if (teil.isEmpty())
        return 0;
    // lastIndexOf gives -1 for no match, which the added 1 turns into 0.
    return int(text.lastIndexOf(teil)) + 1;
}

void _Taste_Dezimalzahl(const QString& text, QChar& taste)
{
    const QChar punkt = QLatin1Char('.');
    const QChar komma = QLatin1Char(',');
    // A second separator is refused before the point is turned into a comma, so both characters
    // are tested here.
    if ((taste == punkt || taste == komma) && text.contains(komma))
        taste = QChar();
    if (taste == QLatin1Char('\r'))
        taste = QChar();
    if (!taste.isNull() && taste != QLatin1Char('\b') && taste != komma && taste != punkt
        && !(taste >= QLatin1Char('0') && taste <= QLatin1Char('9')))
        taste = QChar();
    if (taste == punkt)
        taste = komma;
}

void _Taste_Nur_Ziffern(QChar& taste)
{
    if (taste == QLatin1Char('\r')) {
        taste = QChar();
        return;
    }
    // Control characters below 32, such as backspace, pass, which is why Enter is dropped
    // separately above.
    if (taste.unicode() >= 32 && taste.unicode() != 127 && !(taste >= QLatin1Char('0') && taste <= QLatin1Char('9')))
        taste = QChar();
}
