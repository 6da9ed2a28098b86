/*
 * Turns values and value lists into SQL text. A literal is built in one pass over the characters:
 * ordinary ones collect in a pending quoted part, which is closed whenever a character has to be
 * written as a code, and the pieces are joined with ||. The "in" condition sends the non-blank
 * lines through the literal routines, collects the results in groups and links the groups with
 * "or". Apart from the compiled patterns nothing is kept between calls.
 */
#include "core/util/sqltext.h"

#include <QRegularExpression>

namespace {

constexpr int kWerteJeGruppe = 249;

} // namespace

QString _SQL_Text_Literal(const QString& wert)
{
    QString out;
    QString teil;
    bool offen = false;  // a quoted part is pending
    auto teilSchliessen = [&]() {
        if (!offen)
            return;
        if (!out.isEmpty())
            out += QStringLiteral(" || ");
        out += QLatin1Char('\'') + teil + QLatin1Char('\'');
        teil.clear();
        offen = false;
    };
    // Closes the pending part first, so the pieces keep the order of the text: 3" becomes '3' ||
    // ASCII_CHAR(34).
    auto zeichen = [&](int code) {
        teilSchliessen();
        if (!out.isEmpty())
            out += QStringLiteral(" || ");
        out += QStringLiteral("ASCII_CHAR(%1)").arg(code);
    };
    for (const QChar c : wert) {
        if (c == QLatin1Char('"')) {
            zeichen(34);
        } else if (c == QChar(0x00A5)) {
            zeichen(165);
        } else {
            offen = true;
            teil += c;
            if (c == QLatin1Char('\''))
                teil += c;
        }
    }
    teilSchliessen();
    if (out.isEmpty())
        out = QStringLiteral("''");
    return out;
}

bool _SQL_Ist_Zahl(const QString& wert)
{
    static const QRegularExpression zahl(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    return zahl.match(wert).hasMatch();
}

QString _SQL_Wert_Literal(const QString& wert)
{
    const QString t = wert.trimmed();
    // The trimmed copy serves numbers only: " 42 " gives 42, while " A " keeps its blanks as ' A
    // '.
    return _SQL_Ist_Zahl(t) ? t : _SQL_Text_Literal(wert);
}

bool _SQL_Name_Gueltig(const QString& name)
{
    static const QRegularExpression muster(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    return muster.match(name).hasMatch();
}

void _SQL_In_Bedingung_Text(const QStringList* liste, const QString& feld, bool hochkomma, QString& bedingung)
{
    bedingung.clear();
    if (!liste || liste->isEmpty())
        return;
    QStringList gruppen;
    QStringList werte;
    for (const QString& zeile : *liste) {
        if (zeile.trimmed().isEmpty())
            continue;
        werte << (hochkomma ? _SQL_Text_Literal(zeile) : _SQL_Wert_Literal(zeile));
        // A full group is closed at once, so 249 values leave no empty second group and 250 give
        // groups of 249 and 1.
        if (werte.size() == kWerteJeGruppe) {
            gruppen << werte.join(QLatin1Char(','));
            werte.clear();
        }
    }
    if (!werte.isEmpty())
        gruppen << werte.join(QLatin1Char(','));
    // Reached when the list held blank lines only; the condition stays empty, as for an absent
    // list.
    if (gruppen.isEmpty())
        return;
    const QString crlf = QStringLiteral("\r\n");
    if (gruppen.size() == 1) {
        bedingung = feld + QStringLiteral(" in (") + gruppen.first() + QStringLiteral(")") + crlf;
        return;
    }
    bedingung = QStringLiteral("(") + crlf;
    bedingung += QStringLiteral("   (") + feld + QStringLiteral(" in (") + gruppen.first() + QStringLiteral("))") + crlf;
    for (qsizetype i = 1; i < gruppen.size(); ++i)
        bedingung += QStringLiteral("or (") + feld + QStringLiteral(" in (") + gruppen[i] + QStringLiteral("))") + crlf;
    bedingung += QStringLiteral(")") + crlf;
}

void _SQL_In_Bedingung(const QStringList* liste, const QString& feld, QString& bedingung)
{
    _SQL_In_Bedingung_Text(liste, feld, false, bedingung);
}
