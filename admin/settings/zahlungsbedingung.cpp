/*
 * Supplies the texts of the payment rule codes, checks a payment term for a day that not every
 * month has, and locks the columns its calculation rests on. Nothing here posts or keeps state;
 * the functions work on the row or dataset they are given.
 */
#include "admin/settings/zahlungsbedingung.h"

#include "platform/db/dataset.h"

namespace Zahlungsbedingung {

QString ZielDef_Text(int Code)
{
    switch (Code) {
    case 1: return QStringLiteral("Tage");
    case 2: return QStringLiteral("x Monatsenden ab 16. x+1");
    case 3: return QStringLiteral(". Tag Nachmonat");
    default: return QString();
    }
}

QStringList ZielDef_Liste()
{
    QStringList l;
    // The bounds repeat the cases of ZielDef_Text, so a new code needs both places. Code 1 gives
    // "Tage", a tab and "1".
    for (int c = 1; c <= 3; ++c)
        l << ZielDef_Text(c) + QLatin1Char('\t') + QString::number(c);
    return l;
}

QString Pruefen(const mv::db::DataSet& Zeile)
{
    static const char* const teile[][2] = {
        {"SKONTOZIELDEF1", "SKONTOTAGE1"}, {"SKONTOZIELDEF2", "SKONTOTAGE2"}, {"NETTOZIELDEF", "NETTOTAGE"}};
    for (const auto& t : teile) {
        const mv::db::Field& regel = Zeile.fieldByName(QLatin1String(t[0]));
        const mv::db::Field& tage = Zeile.fieldByName(QLatin1String(t[1]));
        // A part with no rule or no days is skipped. With rule 3, 28 passes and 29 is reported,
        // since February may lack a 29th; 60 days under rule 1 pass.
        if (!regel.isNull() && regel.asInteger() == 3 && !tage.isNull() && tage.asInteger() > 28)
            return QStringLiteral("Achtung:\r\nDie Definition der Zahlungsbedingung ist problematisch.\r\n"
                                  "Wählen Sie Anzahl < 28!");
    }
    return QString();
}

const QStringList& Rechenspalten()
{
    static const QStringList s{QStringLiteral("SKONTOTAGE1"),    QStringLiteral("SKONTOZIELDEF1"),
                               QStringLiteral("SKONTOPROZENT1"), QStringLiteral("SKONTOTAGE2"),
                               QStringLiteral("SKONTOZIELDEF2"), QStringLiteral("SKONTOPROZENT2"),
                               QStringLiteral("NETTOTAGE"),      QStringLiteral("NETTOZIELDEF")};
    return s;
}

void Rechenspalten_Sperren(mv::db::DataSet& Daten, bool Gesperrt)
{
    for (const QString& s : Rechenspalten()) {
        // A dataset that does not select all the columns is accepted; those it lacks are skipped.
        if (mv::db::Field* f = Daten.findField(s))
            f->setReadOnly(Gesperrt);
    }
}

} // namespace Zahlungsbedingung
