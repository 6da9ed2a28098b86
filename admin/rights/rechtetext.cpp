/*
 * Turns the "~"-separated rights text into lines, fields and users and back, working on strings
 * alone and keeping no state. Reading runs from _AppGuard_Zeilen through _AppGuard_Felder to
 * _AppGuard_Text_User, which picks out the users; writing runs from _AppGuard_Zeile to
 * _AppGuard_Text. Field names and counts come from _AppGuard_Feldnamen, so the header's ";" lists
 * alone fix the layout that is checked.
 */
#include "admin/rights/rechtetext.h"

#include <QRegularExpression>

QStringList _AppGuard_Feldnamen(const QString& Art)
{
    const QString a = Art.trimmed().toUpper();
    QString felder;
    if (a == QLatin1String("U"))
        felder = AppGuard_Felder_User;
    else if (a == QLatin1String("F"))
        felder = AppGuard_Felder_Formulare;
    else if (a == QLatin1String("G"))
        felder = AppGuard_Felder_Gruppen;
    else if (a == QLatin1String("C"))
        felder = AppGuard_Felder_ChildRechte;
    else if (a == QLatin1String("R"))
        felder = AppGuard_Felder_Rechte;
    else
        return {};
    return felder.split(QLatin1Char(';'));
}

int _AppGuard_Feldanzahl(const QString& Art)
{
    const QStringList namen = _AppGuard_Feldnamen(Art);
    return namen.isEmpty() ? -1 : int(namen.size());
}

int _AppGuard_Satzart(const QString& Text)
{
    const QString s = Text.trimmed().toUpper();
    if (s == QLatin1String("U"))
        return 1;
    if (s == QLatin1String("F"))
        return 2;
    if (s == QLatin1String("G"))
        return 3;
    if (s == QLatin1String("R"))
        return 4;
    return 0;
}

QStringList _AppGuard_Felder(const QString& Zeile)
{
    if (Zeile.isEmpty())
        return {};
    QStringList felder = Zeile.split(AppGuard_Trenner);
    // The closing "~" leaves one empty part after the split: "G~3~Lager~N~" gives five parts, and
    // four remain. Just one is dropped, so an empty last field survives as an item.
    if (felder.size() > 1 && felder.last().isEmpty())
        felder.removeLast();
    return felder;
}

QString _AppGuard_Zeile(const QString& Art, const QStringList& Werte)
{
    for (qsizetype i = 0; i < Werte.size(); ++i) {
        if (!Werte[i].contains(AppGuard_Trenner))
            continue;
        const QStringList namen = _AppGuard_Feldnamen(Art);
        // A value beyond the known names is called by its position counted from 1, so index 8 of a
        // U line is reported as "9".
        const QString feld = i < namen.size() ? namen[i] : QString::number(i + 1);
        QString text = QStringLiteral("Die Rechtedaten können nicht geschrieben werden: Das Feld \"") + feld
                       + QStringLiteral("\" der ") + Art.trimmed().toUpper() + QStringLiteral("-Zeile ")
                       + (i == 0 ? QString() : Werte[0] + QLatin1Char(' '))
                       + QStringLiteral("enthält das Trennzeichen \"~\"");
        // a password is never shown, not even the stored hash
        if (feld != QLatin1String("Passwort"))
            text += QStringLiteral(" (\"") + Werte[i] + QStringLiteral("\")");
        throw EAppGuardText(text + QLatin1Char('.'));
    }
    QString z = Art + AppGuard_Trenner;
    for (const QString& w : Werte)
        z += w + AppGuard_Trenner;
    return z;
}

QStringList _AppGuard_Zeilen(const QString& Text)
{
    if (Text.isEmpty())
        return {};
    // CR LF must stand first in the pattern; otherwise the pair would match as two breaks and put
    // an empty line between two records.
    static const QRegularExpression umbruch(QStringLiteral("\r\n|\r|\n"));
    QStringList zeilen = Text.split(umbruch);
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    return zeilen;
}

QString _AppGuard_Text(const QStringList& Zeilen)
{
    QString t;
    for (const QString& z : Zeilen)
        t += z + AppGuard_Zeilenende;
    return t;
}

QList<TAppGuardTextUser> _AppGuard_Text_User(const QString& Text)
{
    QList<TAppGuardTextUser> liste;
    for (const QString& zeile : _AppGuard_Zeilen(Text)) {
        const QStringList f = _AppGuard_Felder(zeile);
        if (f.isEmpty() || f[0].trimmed().toUpper() != QLatin1String("U"))
            continue;
        // Item 0 is the kind letter, so a U line may have up to 9 items; one "~" inside a full
        // line's path makes 10.
        if (f.size() - 1 > _AppGuard_Feldanzahl(QStringLiteral("U")))
            continue;
        // Lines from older or shorter texts may end early; an index past the end reads as empty.
        auto feld = [&f](int i) { return i < f.size() ? f[i] : QString(); };
        TAppGuardTextUser u;
        bool ok = false;
        u.Nummer = feld(1).trimmed().toInt(&ok);
        if (!ok)
            u.Nummer = 0;
        u.Name = feld(2);
        u.Passwort = feld(3);
        u.Arbeitsverzeichnis = feld(7);
        u.AnmeldeName = feld(8);
        liste << u;
    }
    return liste;
}
