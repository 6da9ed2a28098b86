// The tasks of one document and the colour of their due times.
#include "core/launcher/belegaufgaben.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

#include "core/launcher/bereichszugriff.h"

// Builds the task query of one document and rates due times against today as colours. The query
// function runs nothing: it returns the SQL together with the values for its placeholders, adding
// the conditions for login and status only when asked for, so each placeholder in the text has its
// entry in Werte. The colour and the module lookup work independently of it.
TBelegAufgabenAbfrage _Beleg_Aufgaben_Abfrage(int BetreffKz, int Belegnummer, bool NurEigene,
                                              const QString& Anmeldename, TAufgabenStatus Status)
{
    TBelegAufgabenAbfrage a;
    // the document's own number only: 7 does not list the tasks of 17, 70 or 777
    QStringList z{QStringLiteral("select A.* "), QStringLiteral("from AUFGABEN A"),
                  QStringLiteral("where A.BETREFF_KZ = :BETREFF_KZ"),
                  QStringLiteral("and A.BETREFF_TEXT = :BETREFF_TEXT")};
    a.Werte.insert(QStringLiteral("BETREFF_KZ"), BetreffKz);
    a.Werte.insert(QStringLiteral("BETREFF_TEXT"), QString::number(Belegnummer));
    if (NurEigene) {
        z << QStringLiteral("and ((A.EMPFAENGER = :ANMELDENAME) or (A.EMPFAENGERVERTRETER = :ANMELDENAME))");
        // Bound once although the condition names it twice, for recipient and deputy.
        a.Werte.insert(QStringLiteral("ANMELDENAME"), Anmeldename);
    }
    // Alle matches neither branch and so adds no condition.
    if (Status == TAufgabenStatus::Erledigt)
        z << QStringLiteral("and A.ERLEDIGT = 'J'");
    else if (Status == TAufgabenStatus::Unerledigt)
        z << QStringLiteral("and A.ERLEDIGT = 'N'");
    z << QStringLiteral("order by A.TERMIN");
    a.Sql = z.join(QLatin1Char('\n'));
    return a;
}

QColor _Aufgabe_Terminfarbe(const QDateTime& Termin, const QDate& Heute, TTerminVergleich Vergleich)
{
    // 1 is later, 0 due, -1 past. Today at 10:00 gives 0 and yellow by day, but 1 and green
    // against the start of today.
    int vergleich = 0;
    if (Vergleich == TTerminVergleich::Tag) {
        const QDate tag = Termin.date();
        vergleich = tag > Heute ? 1 : tag == Heute ? 0 : -1;
    } else {
        const QDateTime heute = Heute.startOfDay();
        vergleich = Termin > heute ? 1 : Termin == heute ? 0 : -1;
    }
    if (vergleich > 0)
        return QColor(128, 255, 128);
    if (vergleich == 0)
        return QColor(255, 255, 128);
    return QColor(255, 128, 128);
}

QObject* _Aufgabenmodul()
{
    return _Bereichsmodul(QStringLiteral("T_dataAufg"));
}
