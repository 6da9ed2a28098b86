/*
 * Reads the time unit from the settings row and switches it between minutes and seconds together
 * with the stored times. Umrechnen does the conversion without posting or committing, and
 * Umstellen wraps it with the post in one guarded transaction. Unit and times must change
 * together, because the unit text alone tells how EZEIT is to be read.
 */
#include "admin/settings/zeiteinheit.h"

#include "core/data/transaktionswaechter.h"
#include "platform/db/dataset.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace Zeiteinheit {

TEinheit Einheit(const QString& Text)
{
    const QString t = Text.trimmed().toUpper();
    if (t == QLatin1String("MINUTEN"))
        return TEinheit::Minuten;
    if (t == QLatin1String("SEKUNDEN"))
        return TEinheit::Sekunden;
    return TEinheit::Unbekannt;
}

// The caption names the target, so it is the opposite of the unit passed in.
QString Knopftext(TEinheit Einheit)
{
    switch (Einheit) {
    case TEinheit::Minuten: return QStringLiteral("Zeiteinheit in Sekunden einstellen");
    case TEinheit::Sekunden: return QStringLiteral("Zeiteinheit in Minuten einstellen");
    default: return QStringLiteral("Unbekannte Ausgangs-Zeiteinheit");
    }
}

bool Umrechnen(mv::db::DataSet& System, mv::db::Transaction* t)
{
    mv::db::Field& feld = System.fieldByName(QStringLiteral("VORKALK_FZEIT_EINHEIT"));
    // The old unit is read before the field is overwritten below, as it decides the direction. An
    // unknown text returns before edit(), so neither row nor times are touched.
    const TEinheit von = Einheit(feld.asString());
    if (von == TEinheit::Unbekannt)
        return false;
    if (!System.isEditing())
        System.edit();
    mv::db::Statement sql(t->defaultDatabase(), t);
    if (von == TEinheit::Minuten) {
        feld.setAsString(QStringLiteral("Sekunden"));
        // No where clause: each run converts the whole table, 5 minutes to 300 seconds and back to
        // 5 by the other branch.
        sql.setSql(QStringLiteral("update vkarbeit set Ezeit=(Ezeit*60) "));
    } else {
        feld.setAsString(QStringLiteral("Minuten"));
        sql.setSql(QStringLiteral("update vkarbeit set Ezeit=(Ezeit/60) "));
    }
    if (!t->active())
        t->start();
    sql.execQuery();
    return true;
}

TErgebnis<> Umstellen(mv::db::DataSet& System, mv::db::Transaction* t)
{
    // Tested here because the lambda below ignores the result of Umrechnen; without this an
    // unknown unit would go on to the post.
    if (Einheit(System.fieldByName(QStringLiteral("VORKALK_FZEIT_EINHEIT")).asString()) == TEinheit::Unbekannt)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Die derzeitige Zeiteinheit ist im System nicht hinterlegt. Eine "
                                                     "Umrechnung ist derzeit nicht möglich. Wenden Sie sich bitte "
                                                     "umgehend an den Support."));
    return _Transaktion_Ausfuehren(
        t, QStringLiteral("Es ist Fehler aufgetreten, der Vorgang wird zurückgesetzt. Zeiteinheit umgerechnet."),
        [&] {
            Umrechnen(System, t);
            System.post();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Fortsetzen);
}

} // namespace Zeiteinheit
