// The address helpers of T_dataOleOffice: what a workbook name refers to,
// cell addresses and the order of column names.
#include "output/office/dataoleoffice.h"

// False comes back with an empty address, and also with an empty sheet unless only the address is
// missing, as in "=Blatt1!".
bool T_dataOleOffice::_RefersTo_Teilen(const QString& RefersTo, QString& Tabelle, QString& Adresse)
{
    Tabelle.clear();
    Adresse.clear();
    const QString text = RefersTo.startsWith(QLatin1Char('=')) ? RefersTo.mid(1) : RefersTo;
    qsizetype ausruf = -1;
    if (text.startsWith(QLatin1Char('\''))) {
        // a quoted sheet name: '' inside stands for '
        qsizetype i = 1;
        for (; i < text.size(); ++i) {
            if (text[i] != QLatin1Char('\'')) {
                Tabelle += text[i];
            } else if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\'')) {
                Tabelle += text[i];
                ++i;
            } else {
                break;
            }
        }
        // Here i stands on the closing quote, and only a "!" directly behind it ends the sheet
        // name. Without a closing quote i equals the text size and ausruf stays -1.
        if (i + 1 < text.size() && text[i + 1] == QLatin1Char('!'))
            ausruf = i + 1;
    } else {
        ausruf = text.indexOf(QLatin1Char('!'));
        Tabelle = text.left(qMax<qsizetype>(ausruf, 0));
    }
    if (ausruf < 1 || Tabelle.isEmpty()) {
        Tabelle.clear();
        return false;
    }
    Adresse = text.mid(ausruf + 1);
    // Only the address is searched, so a comma in the sheet name does no harm.
    const qsizetype komma = Adresse.indexOf(QLatin1Char(','));
    if (komma >= 0)
        Adresse.truncate(komma);
    return !Adresse.isEmpty();
}

void T_dataOleOffice::_Bereich_Teilen(const QString& Adresse, QString& ErsteZelle, QString& LetzteZelle)
{
    const qsizetype p = Adresse.indexOf(QLatin1Char(':'));
    if (p < 0) {
        ErsteZelle = Adresse;
        LetzteZelle.clear();
    } else {
        ErsteZelle = Adresse.left(p);
        LetzteZelle = Adresse.mid(p + 1);
    }
}

void T_dataOleOffice::_Zelladresse_Teilen(const QString& Zelle, QString& Spalte, QString& Zeile)
{
    Spalte.clear();
    Zeile.clear();
    for (const QChar c : Zelle) {
        if (c == QLatin1Char('$'))
            continue;
        // Letters behind the first digit are dropped: "$AB$30" gives "AB" and "30", "A1B" gives
        // "A" and "1".
        if (c.isDigit())
            Zeile += c;
        else if (Zeile.isEmpty())
            Spalte += c.toUpper();
    }
}

int T_dataOleOffice::_Spalte_Nummer(const QString& Spalte)
{
    int n = 0;
    for (const QChar c : Spalte.trimmed().toUpper()) {
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            return 0;
        // The letters are digits from 1 to 26 with no zero, so "BA" is 2 * 26 + 1 = 53.
        n = n * 26 + (c.unicode() - 'A' + 1);
    }
    return n;
}

QString T_dataOleOffice::_Naechste_Spalte(const QString& Spalte)
{
    // An empty or invalid column counts as 0, so its successor is "A".
    int n = _Spalte_Nummer(Spalte) + 1;
    QString name;
    while (n > 0) {
        // With no zero digit, 1 is taken off before each division. For "Z", n is 27: 26 % 26 gives
        // "A", 26 / 26 leaves 1, which gives another "A", so the result is "AA".
        const int rest = (n - 1) % 26;
        name.prepend(QChar(char16_t('A' + rest)));
        n = (n - 1) / 26;
    }
    return name;
}
