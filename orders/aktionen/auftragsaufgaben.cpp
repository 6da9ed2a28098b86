// The tasks of a customer order.
#include "orders/aktionen/auftragsaufgaben.h"

#include <QStringList>

namespace auftragaktionen {

TAuftragsaufgaben _Auftrag_Aufgaben_Abfrage(int AuftragNr, bool NurEigene, const QString& Anmeldename, int Status)
{
    TAuftragsaufgaben a;
    // the order's own number only: order 7 does not list the tasks of 17
    QStringList z{QStringLiteral("select A.* "), QStringLiteral("from AUFGABEN A"),
                  QStringLiteral("where (A.BETREFF_KZ = 1)"), QStringLiteral("  and (A.BETREFF_TEXT = :BETREFF_TEXT)")};
    a.Werte.insert(QStringLiteral("BETREFF_TEXT"), QString::number(AuftragNr));
    if (NurEigene) {
        z << QStringLiteral("  and ((A.EMPFAENGER = :ANMELDENAME) or")
          << QStringLiteral("       (A.EMPFAENGERVERTRETER = :ANMELDENAME))");
        a.Werte.insert(QStringLiteral("ANMELDENAME"), Anmeldename);
    }
    if (Status == 0)
        z << QStringLiteral("  and (A.ERLEDIGT = 'N')");
    else if (Status == 1)
        z << QStringLiteral("  and (A.ERLEDIGT = 'J')");
    z << QStringLiteral("order by A.TERMIN");
    a.Sql = z.join(QLatin1Char('\n'));
    return a;
}

} // namespace auftragaktionen
