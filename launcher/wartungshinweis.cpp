/*
 * Turns the maintenance flags into a state and finished notice lines for the caller to show. A
 * running maintenance is tested first and returns at once, so the announcement is considered only
 * for other values. Whatever matches neither case leaves the default Keine with an empty list.
 */
#include "launcher/wartungshinweis.h"

TLauncherWartung _Launcher_Wartung(const QString& wartung, const QString& beginnStatus,
                                   const QString& beginnZeitpunkt, const QString& ende, bool anmeldungSichtbar)
{
    TLauncherWartung w;
    if (wartung == QLatin1String("J")) {
        w.zustand = TLauncherWartung::Zustand::Laeuft;
        w.Zeilen << QStringLiteral("Wartung:") << QString() << QStringLiteral("Bitte beachten Sie:")
                 << QStringLiteral("Zur Zeit wird Moltrevo gewartet. Eine Anmeldung ist jetzt nicht möglich.")
                 << QString() << QStringLiteral("Bitte haben Sie etwas Geduld.")
                 << QStringLiteral("Die Wartung endet voraussichtlich um ") + ende + QLatin1Char('.');
        return w;
    }
    // The explicit "N" matters: beginnStatus "J" with an empty wartung gives no notice.
    if (beginnStatus == QLatin1String("J") && wartung == QLatin1String("N")) {
        w.zustand = TLauncherWartung::Zustand::Angekuendigt;
        // + binds tighter than <<, so the sentence around beginnZeitpunkt becomes one list entry.
        w.Zeilen << QStringLiteral("Wartung:") << QString() << QStringLiteral("Bitte beachten Sie:")
                 << QStringLiteral("In Kürze (") + beginnZeitpunkt + QStringLiteral(") beginnt die Wartung an Moltrevo.")
                 << QString()
                 << (anmeldungSichtbar ? QStringLiteral("Moltrevo wird nun gestartet ...")
                                       : QStringLiteral("Sie werden nun zur Anmeldung weitergeleitet."));
    }
    return w;
}
