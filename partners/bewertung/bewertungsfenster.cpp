/*
 * Turns named filter texts into a range and asks the evaluation service to show it for viewing.
 * Registration of the window class is checked first, so the service is not asked for when the
 * window is absent.
 */
#include "partners/bewertung/bewertungsfenster.h"

#include "core/launcher/formularregister.h"
#include "core/schnittstellen/lieferantenbewertungen.h"
#include "core/schnittstellen/schnittstellen.h"

namespace stammdaten {

TErgebnis<> bewertungenZeigen(const QList<QPair<QString, QString>>& felder, const QString& kennzeichen)
{
    const QString klasse = QStringLiteral("TFLiefBewert");
    if (!Formularregister().vorhanden(klasse))
        return TErgebnis<>::Abgelehnt(_Nicht_Enthalten_Text(klasse));
    TBewertungsbereich bereich;
    bereich.Kennzeichen = kennzeichen;
    bereich.NurAnsehen = true;
    // Maps field names to the members of bereich they fill; the pointers stay valid because
    // bereich outlives the loop.
    const QList<QPair<const char*, QString*>> namen = {{"edt_LiefNr", &bereich.LiefNr},
                                                       {"edt_BestNr", &bereich.BestNr},
                                                       {"edt_BestPos", &bereich.BestPos},
                                                       {"edt_LieferschPos", &bereich.LieferschPos},
                                                       {"edt_Teilenummer", &bereich.Teilenummer}};
    // A name outside the table is ignored, and if a name comes twice the later text wins.
    for (const auto& [name, text] : felder)
        for (const auto& [feld, wert] : namen)
            if (name == QLatin1String(feld))
                *wert = text;
    if (!Schnittstelle<ILieferantenbewertungen>().Bewertungen_Zeigen(bereich))
        return TErgebnis<>::Abgebrochen();
    return {};
}

} // namespace stammdaten
