// Header and footer texts of an order and the display of its tasks.
#include "orders/aktionen/auftragstexte.h"

#include <memory>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace auftragaktionen {

// Reading the standard text and writing it to the order share one transaction. Both selects name
// their column TEXT, so only the statements and the parameter name depend on Nachspann.
TErgebnis<bool> _Kopftext_Uebernehmen(int AuftragNr, int TextNr, bool Nachspann)
{
    bool gefunden = false;
    std::unique_ptr<mv::db::Transaction> t(neueTransaktion(nullptr, QStringLiteral("ta_Kopftext")));
    const TErgebnis<> ok = _Transaktion_Ausfuehren(
        t.get(), QStringLiteral("Problem beim Übernehmen des Textes."), [&] {
            // The parameter name has to switch together with the statement, since each select has
            // its own placeholder.
            auto q = abfrage(t.get(),
                             Nachspann ? QStringLiteral("select NUMMER, NACHSPANNTEXT as TEXT from NACHSPAN where NUMMER = "
                                                        ":iNachspannNummer")
                                       : QStringLiteral("select NUMMER, VORSPANNTEXT as TEXT from VORSPANN where NUMMER = "
                                                        ":iVorspannNummer"),
                             {{Nachspann ? QStringLiteral("iNachspannNummer") : QStringLiteral("iVorspannNummer"), TextNr}});
            q->open();
            // Leaving the lambda here is no error: gefunden stays false and the order is not
            // touched.
            if (q->isEmpty())
                return;
            const QString text = q->fieldByName(QStringLiteral("TEXT")).asString();
            q->close();
            // Decided by the number of changed rows, so an existing text with an unknown AuftragNr
            // also gives false.
            gefunden = ausfuehren(t.get(),
                                  Nachspann ? QStringLiteral("update AUFSTAMM set AUFBESTNACHSPANN = :t where AUFTRAGNR = :nr")
                                            : QStringLiteral("update AUFSTAMM set AUFBESTVORSPANN = :t where AUFTRAGNR = :nr"),
                                  {{QStringLiteral("t"), text}, {QStringLiteral("nr"), AuftragNr}})
                > 0;
        });
    if (!ok)
        return ok;
    return gefunden;
}

// The table counts from 0 and the codes from 1: code 4 reads texte[3], "Prüfen", while 0 or 8 come
// back as digits. The bounds check must follow the table's length when texts are added.
QString _Aufgabe_Kennzeichen_Text(int Kennzeichen)
{
    static const char* const texte[] = {"Erinnerung", "Nachfragen", "Bearbeiten", "Prüfen",
                                        "Überwachen", "Sonstiges",  "Rücksprache"};
    if (Kennzeichen >= 1 && Kennzeichen <= 7)
        return QString::fromUtf8(texte[Kennzeichen - 1]);
    return QString::number(Kennzeichen);
}

// The comparison is exact, including case. "Aufgabe" needs no test of its own because it shares
// index 2 with the fallback.
int _Aufgabe_Art_Index(const QString& Art)
{
    if (Art == QLatin1String("Telefon"))
        return 0;
    if (Art == QLatin1String("Besuch"))
        return 1;
    if (Art == QLatin1String("Wiedervorlage"))
        return 3;
    return 2;
}

} // namespace auftragaktionen
