#include "quotations/angebot/aufgabenabfrage.h"

#include <QStringList>

TAufgabenAbfrage _Aufgaben_Abfrage(int BetreffKz, int Belegnummer, bool NurEigene, const QString& Anmeldename,
                                   const QString& Status)
{
    TAufgabenAbfrage a;
    QStringList z{QStringLiteral("select A.* "), QStringLiteral("from AUFGABEN A"),
                  QStringLiteral("where A.BETREFF_KZ = :BETREFF_KZ"),
                  // the document's own number only: 7 does not show the tasks of 17, 70 or 777
                  QStringLiteral("and A.BETREFF_TEXT = :BETREFF_TEXT")};
    a.Werte.insert(QStringLiteral("BETREFF_KZ"), BetreffKz);
    a.Werte.insert(QStringLiteral("BETREFF_TEXT"), QString::number(Belegnummer));
    if (NurEigene) {
        z << QStringLiteral("and ((A.EMPFAENGER = :ANMELDENAME) or (A.EmpfaengerVertreter = :ANMELDENAME))");
        a.Werte.insert(QStringLiteral("ANMELDENAME"), Anmeldename);
    }
    if (Status == QLatin1String("erledigt"))
        z << QStringLiteral("and A.ERLEDIGT='J' ");
    else if (Status == QLatin1String("unerledigt"))
        z << QStringLiteral("and A.ERLEDIGT='N' ");
    z << QStringLiteral("order by Termin");
    a.Sql = z.join(QStringLiteral("\r\n"));
    return a;
}
