/*
 * Turns a contact's name into a letter salutation and joins the two into a mail's first line
 * ending in a comma. Titles are matched as plain substrings, case included.
 */
#include "communication/newsletter/daten/anrede.h"

#include <initializer_list>

#include "core/util/texte.h"

namespace {
bool enthaeltEines(const QString& text, std::initializer_list<const char*> teile)
{
    for (const char* t : teile)
        if (text.contains(QLatin1String(t)))
            return true;
    return false;
}
} // namespace

TBriefanrede _Briefanrede_Ermitteln(const QString& GespeicherteAnrede, const QString& Name)
{
    TBriefanrede r;
    if (!GespeicherteAnrede.trimmed().isEmpty()) {
        r.Anrede = GespeicherteAnrede;
        r.Name = Name;
        return r;
    }
    QString name = Name;
    // Herr is tested before Frau, so a name such as "Herr und Frau Meier" gets "Sehr geehrter
    // Herr".
    if (enthaeltEines(Name, {"Herr ", "Hr. ", "Hr "})) {
        r.Anrede = QStringLiteral("Sehr geehrter Herr");
        _Anrede_Entfernen(name, 0, r.Name);
    } else if (!enthaeltEines(Name, {"Frau ", "Fr. ", "Fr "})) {
        r.Anrede = QStringLiteral("Sehr geehrte/r Herr/Frau");
        r.Name = Name.trimmed();
    } else {
        r.Anrede = QStringLiteral("Sehr geehrte Frau");
        _Anrede_Entfernen(name, 1, r.Name);
    }
    return r;
}

QString _Anredezeile(const QString& Anrede, const QString& Name)
{
    QString z = (Anrede.trimmed() + QLatin1Char(' ') + Name.trimmed()).trimmed();
    // Two blank parts give an empty line, not a lone comma.
    if (z.isEmpty())
        return z;
    if (!z.endsWith(QLatin1Char(',')))
        z += QLatin1Char(',');
    return z;
}
